/*
 * Builds the main window's toolbar from one table, kButtons, whose row order is the toolbar order.
 * BuildToolBar loads the pictures, then turns each row into an action, except that the row without
 * a group becomes the drive-address selector; a click passes the button's key to the window's
 * tbToolBar_ButtonClick. The key list and the tooltip lookup read the same table, so a new button
 * needs only a new row here. The main window and the folders in MyTarvenhold must exist before the
 * toolbar is built.
 */
#include "ToolBar.h"

#include "MainLogging.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "frmMain.h"
#include "main/TextIds.h"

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

// Rows of one group must stand together, because a separator is made wherever the group changes
// between neighbours. Keys must be unique: the pictures are stored by key, and toolBarToolTipId
// stops at the first match.
constexpr Button kButtons[] = {
    {"Project", "New", texts::New},
    {"Project", "Open", texts::Open},
    {"Project", "Close", texts::Close},
    {"Project", "SaveAs", texts::SaveAs},
    {"Project", "Remove", texts::Remove},
    {"Project", "PageSetup", texts::PageSetup},
    {"Project", "Print", texts::Print},
    {"Project", "Exit", texts::Exit},
    {"View", "ToolBar", texts::ToolBar},
    {"View", "DriveBar", texts::DriveBar},
    {"View", "StatusBar", texts::StatusBar},
    {"Edit", "Parameters", texts::Parameters},
    {"Edit", "Application", texts::ApplicationData},
    {"Edit", "Customer", texts::CustomerData},
    {"Edit", "EndUser", texts::EndUserData},
    {"Edit", "Drive", texts::DriveData},
    {"Edit", "Motor", texts::MotorData},
    {nullptr, "SelectDrive", texts::SelectDriveAddress},
    {"Communicate", "ReadFromDrive", texts::ReadParameters},
    {"Communicate", "WriteToDrive", texts::WriteParameters},
    {"Communicate", "CopyHMI", texts::KeypadCopyFunction},
    {"Communicate", "MonitorParameters", texts::MonitorParameters},
    {"Communicate", "DigitalHMI", texts::MonitorUsingKeypad},
    {"Communicate", "MonitorParametersusingModem", texts::MonitorParametersUsingModem},
    {"Communicate", "AcquireParameter", texts::AcquireParameter},
    {"Communicate", "ViewChart", texts::ViewChart},
    {"Communicate", "IdentifyDrives", texts::IdentifyDrives},
    {"Communicate", "IdentifyDriveUsingHMI", texts::IdentifyDriveUsingKeypad},
    {"Communicate", "CommSettings", texts::CommunicationSettings},
    {"Macros", "BasicApplication", texts::BasicApplication},
    {"Macros", "AlwaysLocalCommand", texts::AlwaysLocalCommand, "AlwaysLocal"},
    {"Macros", "AlwaysRemoteCommand", texts::AlwaysRemoteCommand, "AlwaysRemote"},
    {"Macros", "Multispeed", texts::Multispeed},
    {"Macros", "LocalRemoteCommand", texts::LocalRemoteCommand, "LocalRemote"},
    {"Macros", "LocalCommand", texts::LocalCommand, "Local"},
    {"Tools", "DrivesNetwork", texts::DrivesNetwork, "DrivesNet"},
    {"Tools", "ParameterConversion", texts::ParameterConversionToolTip},
    {"Tools", "UpdateCommunicationDrivers", texts::UpdateCommunicationDrivers},
    {"Tools", "CreateRemoteInformationFile", texts::CreateRemoteInformationFile},
    {"Tools", "Language", texts::Language},
    {"Tools", "Options", texts::Options},
    {"Help", "Topics", texts::Topics},
    {"Help", "TechnicalSupport", texts::TechnicalSupport},
    {"Help", "Warning", texts::Warning},
    {"Help", "License", texts::License},
    {"Help", "About", texts::About},
};

// 576 twips are 0.4 inch, or 38.4 pixels at 96 dpi.
constexpr double kPlaceholderWidthTwips = 576;

// Graphics/Icon/ToolBar/<group>/<picture>.svg
QString picturePath(const Button &button)
{
    // "AlwaysRemoteCommand" has a picture name of its own and gives Macros/AlwaysRemote.svg;
    // "Multispeed" has none and gives Macros/Multispeed.svg. The row must have a group, so
    // BuildToolBar skips the placeholder before it asks for a path.
    const char *name = button.picture ? button.picture : button.key;
    return MyTarvenhold.strGraphics + QStringLiteral("/Icon/ToolBar/")
        + QString::fromLatin1(button.group) + u'/' + QString::fromLatin1(name)
        + QStringLiteral(".svg");
}

} // namespace

const QStringList &toolBarKeys()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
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
        // A missing picture is only logged; the button is still made and can be clicked.
        if (!QFileInfo(path).isFile())
            qCWarning(lcMain) << "no toolbar picture" << path;
        pictures.insert(QString::fromLatin1(button.key), QIcon(path));
    }

    QToolBar *toolBar = gfrmMain->tbToolBar();
    // Starting with the first row's group keeps a separator from appearing before the first
    // button.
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
            selector->setToolTip(languageText(texts::AddressSelectorToolTip));
            // With no current group the next button, "ReadFromDrive", gets no separator, so the
            // selector stands directly beside the Communicate buttons.
            group = nullptr;
            continue;
        }
        // Compares the text, not the pointers: equal string literals need not share one address.
        if (group && qstrcmp(group, button.group) != 0)
            toolBar->addSeparator();
        group = button.group;
        QAction *action = toolBar->addAction(pictures.value(key), QString());
        action->setProperty("key", key);
        action->setObjectName(QStringLiteral("tb") + key);
        action->setToolTip(languageText(button.toolTipId));
        // The lambda captures this local copy, so a click goes to the window the toolbar was built
        // for. As the connection's context object, the window also ends the connection when it is
        // destroyed.
        frmMain *window = gfrmMain;
        QObject::connect(action, &QAction::triggered, window,
            [window, key] { window->tbToolBar_ButtonClick(key); });
        // The action is made in every run and merely hidden outside a development run, so the
        // toolbar has the same keys in both. gblnDevelopmentRun must therefore be set before the
        // toolbar is built.
        if (key == u"CreateRemoteInformationFile")
            action->setVisible(gblnDevelopmentRun);
    }
}
