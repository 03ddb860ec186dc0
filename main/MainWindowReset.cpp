/*
 * Brings the main window's address selector, address menu, panel bars and status text in line with
 * the open project, or with none. The functions hold no state of their own: they write into the
 * widgets reached through gfrmMain and take their values from guDrive, MyConf and MyProject. The
 * panels show those records as they stand at the call, so a later change to a record shows only
 * after another call.
 */
#include "MainWindowReset.h"

#include "common/DriveModels.h"
#include "common/Formatting.h"
#include "common/KeyedPanelBar.h"
#include "common/MousePointer.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "frmMain.h"
#include "main/TextIds.h"

#include <QAction>
#include <QComboBox>

void ResetMainWindow()
{
    ClearAddressCombo();
    ResetAddressMenu();
    ClearDriveBar();
    Reset_guDrive();
    WinReg_DeleteMyProject();
}

void ClearAddressCombo()
{
    QComboBox *selector = gfrmMain->cboDriveAddress();
    selector->setEnabled(false);
    if (selector->count() > 0)
        selector->clear();
}

void ResetAddressMenu()
{
    // The placeholder is shown before the address items are hidden, so the menu keeps a visible
    // item throughout.
    gfrmMain->mnuAddress(0)->setVisible(true);
    for (int index = kFirstDriveAddress; index <= kLastDriveAddress; ++index) {
        QAction *item = gfrmMain->mnuAddress(index);
        item->setChecked(false);
        item->setVisible(false);
    }
}

void ClearDriveBar()
{
    KeyedPanelBar *bar = gfrmMain->sbDriveBar();
    // These keys must match the ones CreateDriveBarPanels adds the panels under. "Com XX" is not
    // in the list because it gets a value below instead of an empty text.
    for (const char *key :
        {"Address", "Type", "Firmware Version", "Nominal Voltage", "Nominal Current", "Tag"})
        bar->setPanelText(QString::fromLatin1(key), QString());
    bar->setPanelText(QStringLiteral("Com XX"), FormatXX(MyConf.intSerialPort));
    SetProjectNamePanel(QString());
}

void ClearStatus()
{
    // Without a main window only the panel is skipped; the pointer is restored either way.
    if (gfrmMain)
        gfrmMain->sbStatusBar()->setPanelText(QStringLiteral("Status"), QString());
    showDefaultPointer();
}

void ClearDriveFilePaths()
{
    for (int address = kFirstDriveAddress; address <= kLastDriveAddress; ++address)
        MyProject.strDriveFile[address].clear();
}

void SetProjectNamePanel(const QString &strName)
{
    const QString name = strName.isEmpty() ? QStringLiteral("-") : strName;
    gfrmMain->sbProjectName()->setPanelText(QStringLiteral("ProjectName"),
        languageText(texts::ProjectCaption) + QStringLiteral(" [ ") + name + QStringLiteral(" ]"));
}

void UpdateDriveBar(int intAddress)
{
    KeyedPanelBar *bar = gfrmMain->sbDriveBar();
    // An address outside the drive range is never used as an index into guDrive: a default record
    // stands in for it, while the port and the project name are still shown.
    const bool shown = isDriveAddress(intAddress);
    const tDrive drive = shown ? guDrive[intAddress] : tDrive{};
    bar->setPanelText(QStringLiteral("Address"), drive.strAddress);
    bar->setPanelText(QStringLiteral("Type"), drive.strType);
    bar->setPanelText(QStringLiteral("Firmware Version"), drive.strFirmwareVersion);
    bar->setPanelText(QStringLiteral("Nominal Voltage"), drive.strNominalVoltage);
    bar->setPanelText(QStringLiteral("Nominal Current"), drive.strNominalCurrent);
    bar->setPanelText(QStringLiteral("Tag"), drive.strTag);
    bar->setPanelText(QStringLiteral("Com XX"), FormatXX(MyConf.intSerialPort));
    SetProjectNamePanel(MyProject.strName);
}

// Text and hourglass stay until they are taken back; ClearStatus undoes both together.
void ShowStatusWait()
{
    gfrmMain->sbStatusBar()->setPanelText(QStringLiteral("Status"), languageText(texts::Wait));
    showHourglass();
}
