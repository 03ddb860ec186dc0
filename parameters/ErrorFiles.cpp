/*
 * Turns link result codes into messages and appends failed reads and writes to the error files.
 * Both append functions only compose their line; appendLine adds the line ending, writes it and
 * logs a failure. A caller therefore passes the message without a line break and can act on the
 * returned bool.
 */
#include "ErrorFiles.h"

#include "CommunicateLogging.h"
#include "common/Formatting.h"
#include "common/TextFile.h"
#include "common/Texts.h"
#include "parameters/TextIds.h"

namespace {

constexpr int kPaddedValueLength = 6;

bool appendLine(const QString &path, const QString &line)
{
    if (appendTextFile(path, line + QStringLiteral("\r\n")))
        return true;
    qCWarning(lcCommunicate) << "could not append an error line to" << path;
    return false;
}

} // namespace

QString ErrorCodeIntoErrorMsg(int intErrorCode)
{
    // Code 0 returns an empty string without a text lookup, so an empty result means there is no
    // error to report.
    switch (intErrorCode) {
    case 0:
        return {};
    case 1:
        return languageText(texts::NotWrittenInParameter);
    case 2:
        return languageText(texts::NotNumeric);
    case 3:
        return languageText(texts::ValueOutOfRange);
    case 4:
        return languageText(texts::NotRead);
    default:
        return languageText(texts::UnknownError);
    }
}

bool AppendReadingErrorInFile(
    const QString &strFileName, int intParameter, const QString &strMessage)
{
    return appendLine(strFileName, FormatPXXX(intParameter) + QStringLiteral(" - ") + strMessage);
}

bool AppendWritingErrorInFile(const QString &strFileName, int intParameter,
    const QString &strContent, const QString &strMessage)
{
    // The value is padded inside the quotation marks, so short values line up: 12.5 is written as
    // "  12.5" with two leading blanks.
    return appendLine(strFileName,
        FormatPXXX(intParameter) + QStringLiteral(" = \"")
            + FormatStringVal(strContent, kPaddedValueLength, QStringLiteral(" "))
            + QStringLiteral("\" - ") + strMessage);
}
