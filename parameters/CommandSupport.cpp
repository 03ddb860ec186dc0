/*
 * Gives the commands a scoped serial link and two warning boxes. OpenLink ties
 * SerialPortInitialize and SerialPortKill to one object's lifetime, so an early return in a
 * command still ends the link. Both messages join a translated text with the file or drive
 * concerned.
 */
#include "CommandSupport.h"

#include "common/Messages.h"
#include "common/Paths.h"
#include "common/Records.h"
#include "common/Texts.h"
#include "drivecomm/LinkAccess.h"
#include "parameters/TextIds.h"
#include "platform/MessageBox.h"

OpenLink::OpenLink()
{
    SerialPortInitialize();
}

OpenLink::~OpenLink()
{
    SerialPortKill();
}

void ShowNoDriverMessage(int address, std::optional<int> helpContext)
{
    QString driver;
    // Only the name filled in through the second argument matters here; the returned path is
    // ignored.
    ConcFileName_CommunicationDriver(address, driver);
    if (driver.isEmpty())
        driver = guDrive[std::size_t(address)].strType;
    QDMsg(languageText(texts::NoDriver) + driver, platform::MessageStyle::Exclamation,
        currentHelpFile(), helpContext);
}

void ShowFileNotWrittenMessage(const QString &path, std::optional<int> helpContext)
{
    QDMsg(languageText(texts::FileNotWritten) + path, platform::MessageStyle::Exclamation,
        currentHelpFile(), helpContext);
}
