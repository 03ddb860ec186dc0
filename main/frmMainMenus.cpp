// The menu tree of the main window as it is designed: names, text ids (loaded with the
// window's other texts), shortcuts, hidden items, and the procedure each item runs.
#include "Commands.h"
#include "ProjectCommands.h"
#include "frmMain.h"

#include <QMenu>
#include <QMenuBar>

namespace {
constexpr int kAddressItems = 31; // item 0 is the empty placeholder
constexpr int kRecentItems = 4;
} // namespace

QAction *frmMain::addItem(QMenu *menu, const QString &name, int textId,
    const QKeySequence &shortcut, std::function<void()> handler)
{
    auto *item = new QAction(textId ? QString::number(textId) : QString(), menu);
    item->setObjectName(name);
    item->setShortcut(shortcut);
    menu->addAction(item);
    m_menuItems.insert(name, item);
    if (handler) {
        m_handlers.insert(name, handler);
        connect(item, &QAction::triggered, this, [this, name] { clickMenuItem(name); });
    }
    return item;
}

QAction *frmMain::addSeparator(QMenu *menu, const QString &name)
{
    QAction *separator = menu->addSeparator();
    separator->setObjectName(name);
    m_menuItems.insert(name, separator);
    return separator;
}

QMenu *frmMain::addMenu(QMenu *parentMenu, const QString &name, int textId)
{
    auto *menu = parentMenu ? new QMenu(QString::number(textId), parentMenu)
                            : new QMenu(QString::number(textId), menuBar());
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    if (parentMenu)
        parentMenu->addMenu(menu);
    else
        menuBar()->addMenu(menu);
    m_menuItems.insert(name, menu->menuAction());
    return menu;
}

void frmMain::buildMenus()
{
    QMenu *project = addMenu(nullptr, QStringLiteral("mnuProject"), 1000);
    addItem(
        project, QStringLiteral("mnuNew"), 1001, QKeySequence(QStringLiteral("Ctrl+N")), CmdNew);
    addItem(
        project, QStringLiteral("mnuOpen"), 1003, QKeySequence(QStringLiteral("Ctrl+O")), CmdOpen);
    addItem(project, QStringLiteral("mnuClose"), 1005, {}, [this] { mnuClose_Click(); });
    addSeparator(project, QStringLiteral("mnuProjectBar1"));
    addItem(project, QStringLiteral("mnuSave"), 1009, QKeySequence(QStringLiteral("Ctrl+S")))
        ->setVisible(false);
    addItem(project, QStringLiteral("mnuSaveAs"), 1178, {}, CmdSaveAs);
    addSeparator(project, QStringLiteral("mnuProjectBar2"));
    addItem(project, QStringLiteral("mnuRemove"), 1007, {}, CmdRemove);
    addSeparator(project, QStringLiteral("mnuProjectBar3"));
    addItem(project, QStringLiteral("mnuPageSetup"), 1083, {}, CmdPageSetup);
    QAction *preview = addItem(project, QStringLiteral("mnuPrintPreview"), 1015);
    preview->setVisible(false);
    preview->setEnabled(false);
    addItem(project, QStringLiteral("mnuPrint"), 1017, QKeySequence(QStringLiteral("Ctrl+P")),
        CmdPrint);
    addSeparator(project, QStringLiteral("mnuProjectBar4"));
    for (int index = 0; index < kRecentItems; ++index) {
        auto *item = new QAction(project);
        item->setObjectName(QStringLiteral("mnuMRU"));
        item->setProperty("index", index);
        item->setVisible(false);
        project->addAction(item);
        m_mruItems.append(item);
    }
    addSeparator(project, QStringLiteral("mnuProjectBar5"))->setVisible(false);
    addItem(project, QStringLiteral("mnuExit"), 1019, QKeySequence(QStringLiteral("Ctrl+E")),
        [this] { mnuExit_Click(); });

    QMenu *view = addMenu(nullptr, QStringLiteral("mnuView"), 1021);
    const std::pair<const char *, int> viewItems[]
        = {{"mnuToolBar", 1022}, {"mnuDriveBar", 1025}, {"mnuStatusBar", 1024}};
    for (const auto &[name, id] : viewItems) {
        const QString itemName = QString::fromLatin1(name);
        QAction *item = addItem(view, itemName, id);
        item->setCheckable(true);
        item->setChecked(true);
        // The handler decides by the mark as it was before the click.
        connect(item, &QAction::triggered, this, [this, item, itemName](bool checked) {
            item->setChecked(!checked);
            clickMenuItem(itemName);
        });
    }
    m_handlers.insert(QStringLiteral("mnuToolBar"), [this] { mnuToolBar_Click(); });
    m_handlers.insert(QStringLiteral("mnuDriveBar"), [this] { mnuDriveBar_Click(); });
    m_handlers.insert(QStringLiteral("mnuStatusBar"), [this] { mnuStatusBar_Click(); });

    QMenu *edit = addMenu(nullptr, QStringLiteral("mnuEdit"), 1069);
    addItem(edit, QStringLiteral("mnuParameters"), 1033, {}, CmdParameters);
    addSeparator(edit, QStringLiteral("mnuEditBar1"));
    addItem(edit, QStringLiteral("mnuApplication"), 1028, {}, CmdApplication);
    addSeparator(edit, QStringLiteral("mnuEditBar2"));
    addItem(edit, QStringLiteral("mnuCustomer"), 1030, {}, CmdCustomer);
    addItem(edit, QStringLiteral("mnuEndUser"), 1032, {}, CmdEndUser);
    addSeparator(edit, QStringLiteral("mnuEditBar3"));
    addItem(edit, QStringLiteral("mnuDrive"), 1034, {}, CmdDrive);
    addItem(edit, QStringLiteral("mnuMotor"), 1036, {}, CmdMotor);

    QMenu *communicate = addMenu(nullptr, QStringLiteral("mnuCommunicate"), 1040);
    QMenu *selectDrive = addMenu(communicate, QStringLiteral("mnuSelectDrive"), 1063);
    for (int index = 0; index < kAddressItems; ++index) {
        auto *item = new QAction(selectDrive);
        item->setObjectName(QStringLiteral("mnuAddress"));
        item->setProperty("index", index);
        if (index > 0) {
            item->setCheckable(true);
            item->setVisible(false);
            connect(item, &QAction::triggered, this, [this, item, index](bool checked) {
                // The mark follows the selection, not the click.
                item->setChecked(!checked);
                runCommand(
                    QStringLiteral("mnuAddress_Click"), [this, index] { mnuAddress_Click(index); });
            });
        }
        selectDrive->addAction(item);
        m_addressItems.append(item);
    }
    addSeparator(communicate, QStringLiteral("mnuCommunicateBar1"));
    addItem(communicate, QStringLiteral("mnuReadFromDrive"), 1041, {}, CmdReadFromDrive);
    addItem(communicate, QStringLiteral("mnuWriteToDrive"), 1043, {}, CmdWriteToDrive);
    addItem(communicate, QStringLiteral("mnuCopyHMI"), 1186, {}, CmdCopyHMI);
    addSeparator(communicate, QStringLiteral("mnuCommunicateBar2"));
    addItem(communicate, QStringLiteral("mnuMonitorParameters"), 1047, {}, CmdMonitorParameters);
    addItem(communicate, QStringLiteral("mnuDigitalHMI"), 1049, {}, CmdDigitalHMI);
    addItem(communicate, QStringLiteral("mnuMonitorParametersusingModem"), 1191, {},
        CmdMonitorParametersusingModem);
    QAction *changeAddress = addItem(communicate, QStringLiteral("mnuChangeDriveAddress"), 1053, {},
        [this] { mnuChangeDriveAddress_Click(); });
    changeAddress->setVisible(false);
    changeAddress->setEnabled(false);
    addSeparator(communicate, QStringLiteral("mnuCommunicateBar3"));
    addItem(communicate, QStringLiteral("mnuAcquireParameter"), 1158, {}, CmdAcquireParameter);
    addItem(communicate, QStringLiteral("mnuViewChart"), 1159, {}, CmdViewChart);
    addSeparator(communicate, QStringLiteral("mnuCommunicateBar4"));
    addItem(communicate, QStringLiteral("mnuIdentifyDrives"), 1051, {}, CmdIdentifyDrives);
    addItem(communicate, QStringLiteral("mnuIdentifyDriveUsingHMI"), 1183, {},
        CmdIdentifyDriveUsingHMI);
    addSeparator(communicate, QStringLiteral("mnuCommunicateBar5"));
    addItem(communicate, QStringLiteral("mnuCommSettings"), 1002, {}, CmdCommSettings);

    QMenu *macros = addMenu(nullptr, QStringLiteral("mnuMacros"), 1200);
    addItem(macros, QStringLiteral("mnuBasicApplication"), 1194, {}, CmdBasicApplication);
    addItem(macros, QStringLiteral("mnuAlwaysLocalCommand"), 1195, {}, CmdAlwaysLocalCommand);
    addItem(macros, QStringLiteral("mnuAlwaysRemoteCommand"), 1196, {}, CmdAlwaysRemoteCommand);
    addItem(macros, QStringLiteral("mnuMultispeed"), 1197, {}, CmdMultispeed);
    addItem(macros, QStringLiteral("mnuLocalRemoteCommand"), 1198, {}, CmdLocalRemoteCommand);
    addItem(macros, QStringLiteral("mnuLocalCommand"), 1199, {}, CmdLocalCommand);

    QMenu *tools = addMenu(nullptr, QStringLiteral("mnuTools"), 1064);
    addItem(tools, QStringLiteral("mnuDrivesNetwork"), 1038, {}, CmdDrivesNetwork);
    addItem(tools, QStringLiteral("mnuParameterConversion"), 1294, {},
        [this] { mnuParameterConversion_Click(); });
    addItem(tools, QStringLiteral("mnuUpdateCommunicationDrivers"), 1176, {},
        CmdUpdateCommunicationDrivers);
    addItem(tools, QStringLiteral("mnuCreateRemoteInformationFile"), 1180, {},
        CmdCreateRemoteInformationFile);
    addItem(tools, QStringLiteral("mnuLanguage"), 1066, {}, CmdLanguage);
    addItem(tools, QStringLiteral("mnuDebugSettings"), 1160)->setVisible(false);
    addItem(tools, QStringLiteral("mnuOptions"), 1065, {}, [this] { mnuOptions_Click(); });

    QMenu *help = addMenu(nullptr, QStringLiteral("mnuHelp"), 1067);
    addItem(help, QStringLiteral("mnuTopics"), 1068, {}, CmdTopics);
    addSeparator(help, QStringLiteral("mnuHelpBar1"));
    addItem(help, QStringLiteral("mnuTechnicalSupport"), 1070, {}, CmdTechnicalSupport);
    addItem(help, QStringLiteral("mnuWarning"), 1072, {}, [this] { mnuWarning_Click(); });
    addItem(help, QStringLiteral("mnuLicense"), 1174, {}, CmdLicense);
    addSeparator(help, QStringLiteral("mnuHelpBar2"));
    addItem(help, QStringLiteral("mnuAbout"), 1074, {}, [this] { mnuAbout_Click(); });

    // Designed hidden; nothing shows it.
    m_mnuPopUp = addMenu(nullptr, QStringLiteral("mnuPopUp"), 1065);
    m_mnuPopUp->menuAction()->setVisible(false);
    addItem(m_mnuPopUp, QStringLiteral("mnuGeneralOptions"), 1014, {}, CmdGeneralOptions);
    addItem(m_mnuPopUp, QStringLiteral("mnuBackColor"), 1016, {}, CmdBackColor);
    addItem(m_mnuPopUp, QStringLiteral("mnuSetAsDefault"), 1004, {}, CmdSetAsDefault);
    addSeparator(m_mnuPopUp, QStringLiteral("mnuPopupBar1"));
    addItem(m_mnuPopUp, QStringLiteral("mnuLanguage1"), 1066, {}, CmdLanguage);
    addSeparator(m_mnuPopUp, QStringLiteral("mnuPopupBar2"));
    addItem(m_mnuPopUp, QStringLiteral("mnuCommSettings1"), 1002, {}, CmdCommSettings);
    addSeparator(m_mnuPopUp, QStringLiteral("mnuPopupBar3"));
    addItem(m_mnuPopUp, QStringLiteral("mnuDrive1"), 1034, {}, CmdDrive);
}
