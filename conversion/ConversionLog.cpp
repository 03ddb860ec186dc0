/*
 * Appends time-stamped lines to the log in the open project's folder, or empties it. A failed
 * write is reported to the log category and to the caller, never thrown from here.
 */
#include "conversion/ConversionLog.h"

#include "common/Formatting.h"
#include "common/Settings.h"
#include "common/TextFile.h"
#include "conversion/ConversionLogging.h"
#include "conversion/ConversionTypes.h"

#include <QDateTime>
#include <QDir>

QString conversionLogPath()
{
    if (MyProject.strFolder.isEmpty())
        return QString(); // no project open: no log to write
    return MyProject.strFolder + u'/' + QLatin1String(kConversionLogName);
}

bool LogFileClear(const QString &strFileName)
{
    // Without an open project the path is "", which is not absolute, so no stray file appears in
    // the working directory.
    if (!QDir::isAbsolutePath(strFileName) || !writeTextFileLines(strFileName, {})) {
        qCWarning(lcConversion) << "could not empty the conversion log" << strFileName;
        return false;
    }
    return true;
}

bool LogFileWrite(const QString &strMessage, const QString &strFileName)
{
    // Date and time come from one reading, so a line written at midnight cannot mix two days.
    const QDateTime now = QDateTime::currentDateTime();
    const QString line = regionalDate(now.date()) + u' ' + regionalTime(now.time())
        + QStringLiteral(" >> ") + strMessage + QStringLiteral("\r\n");
    if (!QDir::isAbsolutePath(strFileName) || !appendTextFile(strFileName, line)) {
        qCWarning(lcConversion) << "could not write to the conversion log" << strFileName;
        return false;
    }
    return true;
}

bool logConversion(const QString &strMessage)
{
    return LogFileWrite(strMessage, conversionLogPath());
}
