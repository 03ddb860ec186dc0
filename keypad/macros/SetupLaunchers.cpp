#include "SetupLaunchers.h"

#include "common/MousePointer.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "drivecomm/DriverReader.h"
#include "drivecomm/ParameterTable.h"
#include "frmBasicApplication.h"
#include "frmControlScheme.h"
#include "keypad/macros/TextIds.h"
#include "keypad/windows/KeypadLogging.h"

namespace {

// Reads go to gintDriveAddress, sends to the project's selected drive: the main program
// passes the selected drive, so the two agree; should they not, the windows still work
// as they were told, and the log says so.
void noteAddresses()
{
    if (gintDriveAddress != MyProject.intSelectedDrive)
        qCWarning(lcKeypad) << "set-up window opened for address" << gintDriveAddress
                            << "while the project's selected drive is" << MyProject.intSelectedDrive
                            << "; sends go to the selected drive";
}

// Without its description no value of the window converts: the user learns which file was
// looked for, and the window does not open.
bool loadDescription()
{
    noteAddresses();
    if (!ReadFile_Driver(gintDriveAddress, MissingDriver::TellUser)) {
        qCWarning(lcKeypad) << "no communication driver for address" << gintDriveAddress
                            << "; the set-up window does not open";
        showDefaultPointer();
        return false;
    }
    guParameterBackup[std::size_t(gintDriveAddress)] = guParameter[std::size_t(gintDriveAddress)];
    return true;
}

// Shows a loaded window modally, unless its loading found no description (it has told the
// user).
void showLoaded(SetupDialog &window)
{
    showDefaultPointer();
    if (window.opens())
        window.exec();
}

// A control-scheme window, captioned with its title.
void openControlScheme(SchemeKind kind, const CommissioningWizards &wizards)
{
    if (!loadDescription())
        return;
    frmControlScheme window(kind, wizards);
    window.setWindowTitle(languageText(SchemeDefinition(kind).titleId));
    showLoaded(window);
}

} // namespace

void OpenfrmBasicApplication(const CommissioningWizards &wizards)
{
    if (!loadDescription())
        return;
    frmBasicApplication window(wizards);
    window.setWindowTitle(languageText(texts::BasicApplication));
    showLoaded(window);
}

void OpenfrmAlwaysRemoteCommand(const CommissioningWizards &wizards)
{
    openControlScheme(SchemeKind::AlwaysRemote, wizards);
}

void OpenfrmAlwaysLocalCommand(const CommissioningWizards &wizards)
{
    openControlScheme(SchemeKind::AlwaysLocal, wizards);
}

void OpenfrmMultispeed(const CommissioningWizards &wizards)
{
    openControlScheme(SchemeKind::Multispeed, wizards);
}

void OpenfrmLocalRemoteCommand(const CommissioningWizards &wizards)
{
    openControlScheme(SchemeKind::LocalRemote, wizards);
}

void OpenfrmLocalCommand(const CommissioningWizards &wizards)
{
    openControlScheme(SchemeKind::Local, wizards);
}
