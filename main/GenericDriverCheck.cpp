/*
 * Compares the communication driver in use at each configured address with a list of generic
 * driver names and shows a warning for each match. The list is read once, before the loop, and an
 * empty result ends the check. ConcFileName_CommunicationDriver supplies both the driver in use
 * and the exact one, and the warning names both.
 */
#include "GenericDriverCheck.h"

#include "MainLogging.h"
#include "ProjectFiles.h"
#include "common/DriveModels.h"
#include "common/Files.h"
#include "common/Formatting.h"
#include "common/Messages.h"
#include "common/Paths.h"
#include "common/Settings.h"
#include "common/TextFile.h"
#include "common/Texts.h"
#include "main/TextIds.h"
#include "platform/MessageBox.h"

namespace {

constexpr int kGenericDriverHelpContext = 153;

// The names the list holds, as many as it counts, in file order.
QStringList genericDriverNames()
{
    const QString list = ConcFileName_DriversPadrao();
    const int count = CountFileLines(list);
    QStringList names;
    if (count == 0) {
        qCInfo(lcMain) << "no generic-driver names in" << list;
        return names;
    }
    names.reserve(count);
    // An unreadable file counts as an empty list. Blank lines are skipped and do not use up the
    // count, which caps how many names are taken.
    for (const QString &line : readTextFileLines(list).value_or(QStringList())) {
        const QString name = trimBlanks(line);
        if (!name.isEmpty() && names.size() < count)
            names << name;
    }
    return names;
}

void warn(int address, const QString &exactDriver, const QString &usedDriver)
{
    const QString crlf = QStringLiteral("\r\n");
    const QString text = languageText(texts::DriverNotFound) + exactDriver + crlf
        + languageText(texts::AddressLabel) + u' ' + FormatXX(address) + crlf + crlf
        + languageText(texts::DefaultDriverUsed) + usedDriver + crlf + crlf
        + languageText(texts::ContactMaker) + crlf + languageText(texts::Or) + crlf
        + languageText(texts::DownloadDrivers);
    QDMsg(text, platform::MessageStyle::Exclamation, currentHelpFile(), kGenericDriverHelpContext);
}

} // namespace

void CheckGenericDrivers()
{
    const QStringList names = genericDriverNames();
    if (names.isEmpty())
        return;
    for (int address = kFirstDriveAddress; address <= kLastDriveAddress; ++address) {
        // An address without a drive file is not configured and is passed over.
        if (!FileExists(MyProject.strDriveFile[address]))
            continue;
        QString exactDriver;
        // exactDriver is filled in by this call, so it has to run before warn uses it.
        const QString usedDriver = ConcFileName_CommunicationDriver(address, exactDriver);
        if (usedDriver.isEmpty())
            continue;
        for (const QString &name : names) {
            const QString listed = MyTarvenhold.strDrivers + u'/' + name;
            // Full paths are compared without regard to case, so a name matches only in the
            // drivers folder. The break limits each address to one warning, even if the list
            // repeats a name.
            if (usedDriver.compare(listed, Qt::CaseInsensitive) == 0) {
                warn(address, exactDriver, usedDriver);
                break;
            }
        }
    }
}
