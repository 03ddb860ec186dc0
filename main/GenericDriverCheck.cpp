#include "GenericDriverCheck.h"

#include "MainLogging.h"
#include "common/Files.h"
#include "common/Formatting.h"
#include "common/Messages.h"
#include "common/Paths.h"
#include "common/Settings.h"
#include "common/TextFile.h"
#include "common/Texts.h"
#include "platform/MessageBox.h"

namespace {

constexpr int kDriverNotFound = 1080;
constexpr int kAddress = 1144;
constexpr int kDefaultDriverUsed = 1175;
constexpr int kContactMaker = 1042;
constexpr int kOr = 1181;
constexpr int kDownloadDrivers = 1182;
constexpr int kHelpContext = 153;

QStringList genericDriverNames()
{
    QStringList names;
    const std::optional<QStringList> lines = readTextFileLines(ConcFileName_DriversPadrao());
    if (!lines) {
        qCInfo(lcMain) << "no generic-driver list" << ConcFileName_DriversPadrao();
        return names;
    }
    for (const QString &line : *lines) {
        const QString name = line.trimmed();
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

void warn(int address, const QString &exactDriver, const QString &usedDriver)
{
    const QString crlf = QStringLiteral("\r\n");
    const QString text = languageText(kDriverNotFound) + exactDriver + crlf + languageText(kAddress)
        + u' ' + FormatXX(address) + crlf + crlf + languageText(kDefaultDriverUsed) + usedDriver
        + crlf + crlf + languageText(kContactMaker) + crlf + languageText(kOr) + crlf
        + languageText(kDownloadDrivers);
    QDMsg(text, platform::MessageStyle::Exclamation, currentHelpFile(), kHelpContext);
}

} // namespace

void CheckGenericDrivers()
{
    const QStringList names = genericDriverNames();
    if (names.isEmpty())
        return;
    for (int address = 1; address <= 30; ++address) {
        if (!FileExists(MyProject.strDriveFile[address]))
            continue;
        QString exactDriver;
        const QString usedDriver = ConcFileName_CommunicationDriver(address, exactDriver);
        if (usedDriver.isEmpty())
            continue;
        for (const QString &name : names) {
            const QString listed = MyTarvenhold.strDrivers + u'/' + name;
            if (usedDriver.compare(listed, Qt::CaseInsensitive) == 0) {
                warn(address, exactDriver, usedDriver);
                break;
            }
        }
    }
}
