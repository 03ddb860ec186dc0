#include "MainWindowTexts.h"

#include "common/KeyedPanelBar.h"
#include "MainLogging.h"
#include "ToolBar.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "frmMain.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QIcon>

namespace {

struct Caption
{
    const char *item;
    int id;
};

// Every menu item whose caption the language sets, in menu order.
constexpr Caption kCaptions[] = {
    {"mnuProject", 1000},
    {"mnuNew", 1001},
    {"mnuOpen", 1003},
    {"mnuClose", 1005},
    {"mnuSave", 1009},
    {"mnuSaveAs", 1178},
    {"mnuRemove", 1007},
    {"mnuPageSetup", 1083},
    {"mnuPrintPreview", 1015},
    {"mnuPrint", 1017},
    {"mnuExit", 1019},
    {"mnuView", 1021},
    {"mnuToolBar", 1022},
    {"mnuDriveBar", 1025},
    {"mnuStatusBar", 1024},
    {"mnuEdit", 1069},
    {"mnuParameters", 1033},
    {"mnuApplication", 1028},
    {"mnuCustomer", 1030},
    {"mnuEndUser", 1032},
    {"mnuDrive", 1034},
    {"mnuMotor", 1036},
    {"mnuCommunicate", 1040},
    {"mnuSelectDrive", 1063},
    {"mnuReadFromDrive", 1041},
    {"mnuWriteToDrive", 1043},
    {"mnuCopyHMI", 1186},
    {"mnuMonitorParameters", 1047},
    {"mnuDigitalHMI", 1049},
    {"mnuMonitorParametersusingModem", 1191},
    {"mnuChangeDriveAddress", 1053},
    {"mnuAcquireParameter", 1158},
    {"mnuViewChart", 1159},
    {"mnuIdentifyDrives", 1051},
    {"mnuIdentifyDriveUsingHMI", 1183},
    {"mnuCommSettings", 1002},
    {"mnuBasicApplication", 1194},
    {"mnuAlwaysLocalCommand", 1195},
    {"mnuAlwaysRemoteCommand", 1196},
    {"mnuMultispeed", 1197},
    {"mnuLocalRemoteCommand", 1198},
    {"mnuLocalCommand", 1199},
    {"mnuTools", 1064},
    {"mnuDrivesNetwork", 1038},
    {"mnuParameterConversion", 1294},
    {"mnuUpdateCommunicationDrivers", 1176},
    {"mnuCreateRemoteInformationFile", 1180},
    {"mnuLanguage", 1066},
    {"mnuOptions", 1065},
    {"mnuHelp", 1067},
    {"mnuTopics", 1068},
    {"mnuTechnicalSupport", 1070},
    {"mnuWarning", 1072},
    {"mnuLicense", 1174},
    {"mnuAbout", 1074},
    {"mnuPopUp", 1065},
    {"mnuGeneralOptions", 1014},
    {"mnuBackColor", 1016},
    {"mnuSetAsDefault", 1004},
    {"mnuLanguage1", 1066},
    {"mnuCommSettings1", 1002},
    {"mnuDrive1", 1034},
};

constexpr int kAddressCaptions = 1100; // + the address: "01".."30"

struct PanelText
{
    const char *key;
    int toolTipId;
    const char *picture = nullptr;
};

constexpr PanelText kDrivePanels[] = {
    {"Tag", 1095, "Tag"},
    {"Address", 1132, "Address"},
    {"Type", 1098, "Type"},
    {"Firmware Version", 1099, "Version"},
    {"Nominal Voltage", 1100, "Voltage"},
    {"Nominal Current", 1097, "Current"},
    {"Com XX", 1076, "ComXX"},
};

constexpr PanelText kStatusPanels[] = {
    {"Status", 1093},
    {"Caps", 1154},
    {"Num", 1155},
    {"Ins", 1156},
    {"Scrl", 1157},
    {"Date", 1081},
    {"Time", 1082},
};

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
        if (!item) {
            qCWarning(lcMain) << "no menu item" << name;
            continue;
        }
        item->setText(languageText(caption.id));
        if (name == u"mnuCreateRemoteInformationFile")
            item->setVisible(gblnDevelopmentRun);
    }
    for (int address = 1; address <= 30; ++address)
        gfrmMain->mnuAddress(address)->setText(languageText(kAddressCaptions + address));
}

void SetToolBarToolTips()
{
    for (const QString &key : toolBarKeys()) {
        if (QAction *button = gfrmMain->toolButton(key))
            button->setToolTip(languageText(toolBarToolTipId(key)));
    }
    gfrmMain->cboDriveAddress()->setToolTip(languageText(kAddressSelectorToolTip));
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
    const QString folder = MyTarvenhold.strGraphics + QStringLiteral("/Icon/DriveBar");
    const int minimumWidth = twipsToPixels(kPanelMinimumWidthTwips);
    for (const PanelText &panel : kDrivePanels) {
        const QString path
            = folder + u'/' + QString::fromLatin1(panel.picture) + QStringLiteral(".svg");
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
