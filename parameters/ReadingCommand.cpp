#include "ReadingCommand.h"

#include "CommandSupport.h"
#include "CommunicateLogging.h"
#include "ReadAll.h"
#include "common/DriveModels.h"
#include "common/Messages.h"
#include "common/MousePointer.h"
#include "common/Paths.h"
#include "common/Records.h"
#include "common/Texts.h"
#include "drivecomm/DriverReader.h"
#include "drivecomm/LinkAccess.h"
#include "frmErr.h"
#include "parameters/TextIds.h"
#include "platform/MessageBox.h"

#include <QFile>

namespace {

void showReadErrors(const QString &path)
{
    frmErr window;
    window.setWindowTitle(languageText(texts::Errors));
    window.LoadFileIntoTextbox(path);
    window.exec();
}

} // namespace

void ShowReadingCommand(int intDriveAddress)
{
    if (!isDriveAddress(intDriveAddress)) {
        qCCritical(lcCommunicate) << "ShowReading called with address" << intDriveAddress;
        return;
    }
    gintDriveAddress = intDriveAddress;
    const OpenLink link;
    // Without its description nothing would be read, and an empty parameter file would
    // replace the project's.
    if (!ReadFile_Driver(intDriveAddress)) {
        ShowNoDriverMessage(intDriveAddress);
        return;
    }
    if (!IsDriveStatusOk(intDriveAddress))
        return;

    showHourglass();
    const ReadAllResult result = ReadAllPXXX(intDriveAddress);
    showDefaultPointer();
    // A list the read could not write (or an older one it could not delete) is not shown
    // as this read's; the user has been told.
    if (result == ReadAllResult::NotRun || result == ReadAllResult::ErrorsNotRecorded)
        return;
    const QString readErrors = ConcFileName_ReadErr(intDriveAddress);
    if (QFile::exists(readErrors))
        showReadErrors(readErrors);
    else if (result == ReadAllResult::Read)
        QDMsg(languageText(texts::ParametersRead), platform::MessageStyle::Information,
            currentHelpFile());
}
