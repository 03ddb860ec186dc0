/*
 * Puts the texts of the current language on the main window's menus, buttons and panels, and
 * builds the panels of the drive and project-name bars. Constant tables pair a menu item or panel
 * key with a text id; the setters walk them and fetch each text through languageText, so running
 * them again after a language change replaces the texts in place. Tool tips reach a panel by its
 * key, so the panels have to be created before their tool tips are set.
 */
#include "MainWindowTexts.h"

#include "MainLogging.h"
#include "ToolBar.h"
#include "common/DriveModels.h"
#include "common/KeyedPanelBar.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "frmMain.h"
#include "main/TextIds.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QIcon>

namespace {

// One menu item and its text. Several items may share an id, as mnuLanguage and mnuLanguage1 do,
// so a changed text can show in more than one place.
struct Caption
{
    const char *item;
    int id;
};

// Every menu item whose caption the language sets, in menu order.
constexpr Caption kCaptions[] = {
    {"mnuProject", texts::Project},
    {"mnuNew", texts::New},
    {"mnuOpen", texts::Open},
    {"mnuClose", texts::Close},
    {"mnuSave", texts::Save},
    {"mnuSaveAs", texts::SaveAs},
    {"mnuRemove", texts::Remove},
    {"mnuPageSetup", texts::PageSetup},
    {"mnuPrintPreview", texts::PrintPreview},
    {"mnuPrint", texts::Print},
    {"mnuExit", texts::Exit},
    {"mnuView", texts::View},
    {"mnuToolBar", texts::ToolBar},
    {"mnuDriveBar", texts::DriveBar},
    {"mnuStatusBar", texts::StatusBar},
    {"mnuEdit", texts::Offline},
    {"mnuParameters", texts::Parameters},
    {"mnuApplication", texts::ApplicationData},
    {"mnuCustomer", texts::CustomerData},
    {"mnuEndUser", texts::EndUserData},
    {"mnuDrive", texts::DriveData},
    {"mnuMotor", texts::MotorData},
    {"mnuCommunicate", texts::Online},
    {"mnuSelectDrive", texts::SelectDriveAddress},
    {"mnuReadFromDrive", texts::ReadParameters},
    {"mnuWriteToDrive", texts::WriteParameters},
    {"mnuCopyHMI", texts::KeypadCopyFunction},
    {"mnuMonitorParameters", texts::MonitorParameters},
    {"mnuDigitalHMI", texts::MonitorUsingKeypad},
    {"mnuMonitorParametersusingModem", texts::MonitorParametersUsingModem},
    {"mnuChangeDriveAddress", texts::ChangeDriveAddress},
    {"mnuAcquireParameter", texts::AcquireParameter},
    {"mnuViewChart", texts::ViewChart},
    {"mnuIdentifyDrives", texts::IdentifyDrives},
    {"mnuIdentifyDriveUsingHMI", texts::IdentifyDriveUsingKeypad},
    {"mnuCommSettings", texts::CommunicationSettings},
    {"mnuBasicApplication", texts::BasicApplication},
    {"mnuAlwaysLocalCommand", texts::AlwaysLocalCommand},
    {"mnuAlwaysRemoteCommand", texts::AlwaysRemoteCommand},
    {"mnuMultispeed", texts::Multispeed},
    {"mnuLocalRemoteCommand", texts::LocalRemoteCommand},
    {"mnuLocalCommand", texts::LocalCommand},
    {"mnuTools", texts::Tools},
    {"mnuDrivesNetwork", texts::DrivesNetwork},
    {"mnuParameterConversion", texts::ParameterConversion},
    {"mnuUpdateCommunicationDrivers", texts::UpdateCommunicationDrivers},
    {"mnuCreateRemoteInformationFile", texts::CreateRemoteInformationFile},
    {"mnuLanguage", texts::Language},
    {"mnuOptions", texts::Options},
    {"mnuHelp", texts::Help},
    {"mnuTopics", texts::Topics},
    {"mnuTechnicalSupport", texts::TechnicalSupport},
    {"mnuWarning", texts::Warning},
    {"mnuLicense", texts::License},
    {"mnuAbout", texts::About},
    {"mnuPopUp", texts::Options},
    {"mnuGeneralOptions", texts::GeneralConfigurations},
    {"mnuBackColor", texts::BackgroundColor},
    {"mnuSetAsDefault", texts::SetAsDefault},
    {"mnuLanguage1", texts::Language},
    {"mnuCommSettings1", texts::CommunicationSettings},
    {"mnuDrive1", texts::DriveData},
};

// The address items' texts "01".."30" follow one another in the table.
static_assert(texts::Address30 - texts::Address01 == kLastDriveAddress - kFirstDriveAddress);

// One panel of a bar. The key is also what later calls use to set the panel's text and tool tip,
// so renaming it here means renaming it there. The picture is a file name without folder or
// extension; it stays null for the status panels, which get only tool tips from this table.
struct PanelText
{
    const char *key;
    int toolTipId;
    const char *picture = nullptr;
};

// The row order is the order in which the panels are added to the bar. Every row needs a picture
// name, because CreateDriveBarPanels builds a file path from it.
constexpr PanelText kDrivePanels[] = {
    {"Tag", texts::Tag, "Tag"},
    {"Address", texts::Address, "Address"},
    {"Type", texts::Type, "Type"},
    {"Firmware Version", texts::FirmwareVersion, "Version"},
    {"Nominal Voltage", texts::NominalVoltage, "Voltage"},
    {"Nominal Current", texts::NominalCurrent, "Current"},
    {"Com XX", texts::SerialPort, "ComXX"},
};

// Used for tool tips only; no function below adds these panels to the status bar.
constexpr PanelText kStatusPanels[] = {
    {"Status", texts::Status},
    {"Caps", texts::CapsLock},
    {"Num", texts::NumLock},
    {"Ins", texts::InsertKey},
    {"Scrl", texts::ScrollLock},
    {"Date", texts::Date},
    {"Time", texts::Time},
};

// A twip is 1/1440 inch, so at 96 dots per inch 850 twips come to about 57 pixels.
constexpr double kPanelMinimumWidthTwips = 850;

} // namespace

void SetMainWindowTexts()
{
    SetMenuCaptions();
    SetToolBarToolTips();
    SetDriveBarToolTips();
    SetStatusBarToolTips();
}

void SetMenuCaptions()
{
    for (const Caption &caption : kCaptions) {
        const QString name = QString::fromLatin1(caption.item);
        QAction *item = gfrmMain->menuItem(name);
        // A table row without a matching item on the window is logged and passed over, so the rows
        // after it still get their texts.
        if (!item) {
            qCWarning(lcMain) << "no menu item" << name;
            continue;
        }
        item->setText(languageText(caption.id));
        if (name == u"mnuCreateRemoteInformationFile")
            item->setVisible(gblnDevelopmentRun);
    }
    // The ids run in step with the addresses: address 7 takes Address01 + 7 - 1, the id of "07".
    // The static_assert above checks that the first and last ids are as far apart as the
    // addresses, not the order of the ids between them.
    for (int address = kFirstDriveAddress; address <= kLastDriveAddress; ++address)
        gfrmMain->mnuAddress(address)->setText(
            languageText(texts::Address01 + address - kFirstDriveAddress));
}

void SetToolBarToolTips()
{
    for (const QString &key : toolBarKeys()) {
        // A key without a button is skipped without a warning, unlike a missing menu item.
        if (QAction *button = gfrmMain->toolButton(key))
            button->setToolTip(languageText(toolBarToolTipId(key)));
    }
    gfrmMain->cboDriveAddress()->setToolTip(languageText(texts::AddressSelectorToolTip));
}

void SetDriveBarToolTips()
{
    for (const PanelText &panel : kDrivePanels)
        gfrmMain->sbDriveBar()->setPanelToolTip(
            QString::fromLatin1(panel.key), languageText(panel.toolTipId));
}

void SetStatusBarToolTips()
{
    for (const PanelText &panel : kStatusPanels)
        gfrmMain->sbStatusBar()->setPanelToolTip(
            QString::fromLatin1(panel.key), languageText(panel.toolTipId));
}

void CreateDriveBarPanels()
{
    // The graphics folder comes from MyTarvenhold, which must be filled before this runs. The
    // "Firmware Version" panel, for example, takes Icon/DriveBar/Version.svg below that folder.
    const QString folder = MyTarvenhold.strGraphics + QStringLiteral("/Icon/DriveBar");
    const int minimumWidth = twipsToPixels(kPanelMinimumWidthTwips);
    for (const PanelText &panel : kDrivePanels) {
        const QString path
            = folder + u'/' + QString::fromLatin1(panel.picture) + QStringLiteral(".svg");
        // A missing picture is only logged. The panel is added all the same, so that the texts and
        // tool tips set by its key still have a panel to go to.
        if (!QFileInfo(path).isFile())
            qCWarning(lcMain) << "no drive-bar picture" << path;
        KeyedPanel *added = gfrmMain->sbDriveBar()->addPanel(
            QString::fromLatin1(panel.key), KeyedPanel::Bevel::Inset, minimumWidth);
        added->setPicture(QIcon(path).pixmap(16, 16));
    }
}

void CreateProjectNamePanel()
{
    gfrmMain->sbProjectName()->addPanel(QStringLiteral("ProjectName"), KeyedPanel::Bevel::Raised,
        twipsToPixels(kPanelMinimumWidthTwips), true);
}
