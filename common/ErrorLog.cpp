/*
 * Turns a caught fault into labelled lines, appends them to the log under MyTarvenhold.strBin and
 * then shows them in a box. The write comes first so that the box can tell how it went.
 */
#include "common/ErrorLog.h"

#include "common/Formatting.h"
#include "common/Logging.h"
#include "common/Messages.h"
#include "common/Settings.h"
#include "common/TextFile.h"
#include "common/TextIds.h"
#include "common/Texts.h"
#include "platform/MessageBox.h"

#include <QDate>
#include <QDir>
#include <QTime>

RunTimeError RunTimeError::fromException(const std::exception &error, const QString &source)
{
    // A std::exception carries no error number, so 0 stands in the entry.
    return {0, QString::fromLocal8Bit(error.what()), source};
}

void EscreveArquivoLogTarvenhold(const QString &strSubrotina, const RunTimeError &error)
{
    const QString crlf = QStringLiteral("\r\n");
    const QString entry = QStringLiteral("<<Run-Time Error>>") + crlf //
        + QStringLiteral("Data = ") + regionalDate(QDate::currentDate()) + crlf //
        + QStringLiteral("Hora = ") + regionalTime(QTime::currentTime()) + crlf //
        + QStringLiteral("Sub/Function = ") + strSubrotina + crlf //
        + QStringLiteral("Err.Number = ") + QString::number(error.number) + crlf //
        + QStringLiteral("Err.Description = ") + error.description + crlf //
        + QStringLiteral("Err.Source = ") + error.source + crlf;

    const QString logFile = MyTarvenhold.strBin + QStringLiteral("/Tarvenhold.log");
    // An empty strBin would give "/Tarvenhold.log", which passes as absolute, so it is tested
    // separately. The extra line end separates entries in the file and is left out of the box.
    const bool written = !MyTarvenhold.strBin.isEmpty() && QDir::isAbsolutePath(logFile)
        && appendTextFile(logFile, entry + crlf);

    QString text = entry;
    if (!written) {
        qCWarning(lcCommon) << "could not write the error log" << logFile;
        text
            += crlf + languageText(texts::LogNotWritten) + u' ' + QDir::toNativeSeparators(logFile);
    }
    platform::showMessageBox(
        {text, platform::MessageStyle::Ok, QString::fromLatin1(kProgramTitle), QString(), 0});
}
