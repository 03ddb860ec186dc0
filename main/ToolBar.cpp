#include "ToolBar.h"

#include "MainLogging.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "frmMain.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QToolBar>

namespace {

struct Button
{
    const char *group; // picture folder; nullptr for the placeholder
    const char *key;
    int toolTipId;
    const char *picture = nullptr; // when it is not named after the key
};

constexpr Button kButtons[] = {
    {"Project", "New", 1001},
    {"Project", "Open", 1003},
    {"Project", "Close", 1005},
    {"Project", "SaveAs", 1178},
    {"Project", "Remove", 1007},
    {"Project", "PageSetup", 1083},
    {"Project", "Print", 1017},
    {"Project", "Exit", 1019},
    {"View", "ToolBar", 1022},
    {"View", "DriveBar", 1025},
    {"View", "StatusBar", 1024},
    {"Edit", "Parameters", 1033},
    {"Edit", "Application", 1028},
    {"Edit", "Customer", 1030},
    {"Edit", "EndUser", 1032},
    {"Edit", "Drive", 1034},
    {"Edit", "Motor", 1036},
    {nullptr, "SelectDrive", 1063},
    {"Communicate", "ReadFromDrive", 1041},
    {"Communicate", "WriteToDrive", 1043},
    {"Communicate", "CopyHMI", 1186},
    {"Communicate", "MonitorParameters", 1047},
    {"Communicate", "DigitalHMI", 1049},
    {"Communicate", "MonitorParametersusingModem", 1191},
    {"Communicate", "AcquireParameter", 1158},
    {"Communicate", "ViewChart", 1159},
    {"Communicate", "IdentifyDrives", 1051},
    {"Communicate", "IdentifyDriveUsingHMI", 1183},
    {"Communicate", "CommSettings", 1002},
    {"Macros", "BasicApplication", 1194},
    {"Macros", "AlwaysLocalCommand", 1195, "AlwaysLocal"},
    {"Macros", "AlwaysRemoteCommand", 1196, "AlwaysRemote"},
    {"Macros", "Multispeed", 1197},
    {"Macros", "LocalRemoteCommand", 1198, "LocalRemote"},
    {"Macros", "LocalCommand", 1199, "Local"},
    {"Tools", "DrivesNetwork", 1038, "DrivesNet"},
    {"Tools", "ParameterConversion", 1295},
    {"Tools", "UpdateCommunicationDrivers", 1176},
    {"Tools", "CreateRemoteInformationFile", 1180},
    {"Tools", "Language", 1066},
    {"Tools", "Options", 1065},
    {"Help", "Topics", 1068},
    {"Help", "TechnicalSupport", 1070},
    {"Help", "Warning", 1072},
    {"Help", "License", 1174},
    {"Help", "About", 1074},
};

constexpr double kPlaceholderWidthTwips = 576;

// Graphics/Icon/ToolBar/<group>/<picture>.svg
QString picturePath(const Button &button)
{
    const char *name = button.picture ? button.picture : button.key;
    return MyTarvenhold.strGraphics + QStringLiteral("/Icon/ToolBar/")
        + QString::fromLatin1(button.group) + u'/' + QString::fromLatin1(name)
        + QStringLiteral(".svg");
}

} // namespace

const QStringList &toolBarKeys()
{
    static const QStringList keys = [] {
        QStringList list;
        for (const Button &button : kButtons)
            list << QString::fromLatin1(button.key);
        return list;
    }();
    return keys;
}

int toolBarToolTipId(const QString &key)
{
    for (const Button &button : kButtons) {
        if (key == QLatin1String(button.key))
            return button.toolTipId;
    }
    return 0;
}

void BuildToolBar()
{
    // Every picture first, then the buttons.
    QHash<QString, QIcon> pictures;
    for (const Button &button : kButtons) {
        if (!button.group)
            continue;
        const QString path = picturePath(button);
        if (!QFileInfo(path).isFile())
            qCWarning(lcMain) << "no toolbar picture" << path;
        pictures.insert(QString::fromLatin1(button.key), QIcon(path));
    }

    QToolBar *toolBar = gfrmMain->tbToolBar();
    const char *group = kButtons[0].group;
    for (const Button &button : kButtons) {
        const QString key = QString::fromLatin1(button.key);
        if (!button.group) {
            // The address selector takes the placeholder's place and width.
            QComboBox *selector = gfrmMain->cboDriveAddress();
            toolBar->addSeparator();
            selector->setFixedWidth(twipsToPixels(kPlaceholderWidthTwips));
            QAction *placeholder = toolBar->addWidget(selector);
            placeholder->setProperty("key", key);
            placeholder->setObjectName(QStringLiteral("tb") + key);
            placeholder->setToolTip(languageText(button.toolTipId));
            selector->setToolTip(languageText(kAddressSelectorToolTip));
            group = nullptr;
            continue;
        }
        if (group && qstrcmp(group, button.group) != 0)
            toolBar->addSeparator();
        group = button.group;
        QAction *action = toolBar->addAction(pictures.value(key), QString());
        action->setProperty("key", key);
        action->setObjectName(QStringLiteral("tb") + key);
        action->setToolTip(languageText(button.toolTipId));
        frmMain *window = gfrmMain;
        QObject::connect(action, &QAction::triggered, window,
            [window, key] { window->tbToolBar_ButtonClick(key); });
        if (key == u"CreateRemoteInformationFile")
            action->setVisible(gblnDevelopmentRun);
    }
}
