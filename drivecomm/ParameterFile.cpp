/*
 * Fills one drive address's contents in guParameter from a file of the open project. The reader
 * clears the old contents, picks a file name, publishes it in gstrParametersFile, and then stores
 * the value of each line whose key yields a parameter number. Descriptions are left as they are,
 * so the drive's model in guDrive and the blnExists entries must be in place beforehand for the
 * KVX-09 rules at the end of the loop to apply.
 */
#include "drivecomm/ParameterFile.h"

#include "common/DriveModels.h"
#include "common/Files.h"
#include "common/Formatting.h"
#include "common/Messages.h"
#include "common/Paths.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "common/TextFile.h"
#include "common/Texts.h"
#include "drivecomm/Logging.h"
#include "drivecomm/ParameterTable.h"
#include "drivecomm/texts/ParameterFileTextIds.h"
#include "platform/MessageBox.h"

#include <cmath>

QString gstrParametersFile;

namespace {

constexpr int kUserSetHelpContext = 51;

// A set whose file is missing is skipped without a question; No and Cancel both count as a
// refusal.
bool userWantsSet(const QString &path, int detectedId, int questionId)
{
    if (!FileExists(resolveFileName(path)))
        return false;
    using namespace platform::MessageStyle;
    const QString text = languageText(detectedId) + QStringLiteral("\r\n\r\n")
        + languageText(questionId) + QStringLiteral("\r\n");
    return QDMsg(text, YesNoCancel | Question, currentHelpFile(), kUserSetHelpContext)
        == platform::MessageAnswer::Yes;
}

// The sets are offered in turn: Yes to the first settles the choice without the second question,
// and two refusals lead to the address's own file. The name comes back unresolved; the caller
// resolves it.
QString chosenFile(int address, bool blnUser1User2)
{
    if (address == 1 && blnUser1User2) {
        if (userWantsSet(
                ConcFileName_XX_User1(address), texts::User1Detected, texts::User1Question))
            return ConcFileName_XX_User1(address);
        if (userWantsSet(
                ConcFileName_XX_User2(address), texts::User2Detected, texts::User2Question))
            return ConcFileName_XX_User2(address);
    }
    return ConcFileName_XX_par(address);
}

// The parameter number of a key such as "P100": the key without its first character,
// an integer 0..999.
std::optional<int> parameterOfKey(const QString &key)
{
    const std::optional<double> number = parseNumber(key.mid(1));
    // A fraction fails the floor test and "P1000" the upper bound, so the result can index the
    // parameter arrays directly.
    if (!number || *number != std::floor(*number) || *number < 0 || *number >= kParameterCount)
        return std::nullopt;
    return int(*number);
}

// The comparison is on the text: "1" becomes "RUN", while "01" or a name already stored stays as
// it is.
QString statusName(const QString &content)
{
    static const QStringList names{QStringLiteral("READY"), QStringLiteral("RUN"),
        QStringLiteral("SUB"), QStringLiteral("EXY")};
    for (int code = 0; code < names.size(); ++code) {
        if (content == QString::number(code))
            return names[code];
    }
    return content;
}

} // namespace

void ReadFile_ParametersXX(int address, bool blnUser1User2)
{
    if (!isDriveAddress(address)) {
        qCCritical(lcDriveComm) << "ReadFile_ParametersXX called with address" << address;
        return;
    }
    // Done ahead of the early returns, so that values of a previously open project cannot linger.
    Reset_guParameter_UsersSetting(address);
    if (MyProject.strFolder.isEmpty()) {
        gstrParametersFile = ConcFileName_XX_par(address);
        return; // no project open: no file of it to read
    }
    gstrParametersFile = resolveFileName(chosenFile(address, blnUser1User2));
    if (!FileExists(gstrParametersFile))
        return;
    const std::optional<QStringList> lines = readTextFileLines(gstrParametersFile);
    if (!lines) {
        qCWarning(lcDriveComm) << "could not read" << gstrParametersFile;
        return;
    }

    tParameter &table = guParameter[std::size_t(address)];
    const bool kvx09 = guDrive[std::size_t(address)].strType == model::KVX09;
    for (const QString &rawLine : *lines) {
        const QString line = trimBlanks(rawLine);
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        const std::optional<int> n = parameterOfKey(trimBlanks(line.left(equals)));
        if (!n)
            continue;
        const auto i = std::size_t(*n);
        // When a number occurs twice, the later line wins.
        table.strContent[i]
            = AtualizaPontoFlutuanteConformeLocalizacao(trimBlanks(line.mid(equals + 1)));
        if (!kvx09)
            continue;
        // The copies are made when the line of P136 or P169 is met, so a later line for 990 or 991
        // itself replaces them.
        if (*n == 6)
            table.strContent[i] = statusName(table.strContent[i]);
        else if (*n == 136 && table.blnExists[990])
            table.strContent[990] = table.strContent[i];
        else if (*n == 169 && table.blnExists[991])
            table.strContent[991] = table.strContent[i];
    }
}
