// The menu tree of the main window as it is designed: names, text ids (loaded with the
// window's other texts), shortcuts, hidden items, and the procedure each item runs.
#include "Commands.h"
#include "ProjectCommands.h"
#include "common/DriveModels.h"
#include "frmMain.h"
#include "main/TextIds.h"

#include <QMenu>
#include <QMenuBar>

namespace {
// Taken from the drive table's size so the two cannot drift apart. The items that can be chosen
// run from 1 to kDriveTableSize - 1, because buildMenus leaves index 0 without a click handler.
constexpr int kAddressItems = kDriveTableSize; // item 0 is the empty placeholder
constexpr int kRecentItems = 4;
} // namespace

// Creates an item and files it in m_menuItems under its name. Until the window's texts are loaded
// the caption is just the text id in digits; an id of 0 gives an empty caption. Names must be
// unique over the whole tree: a second insert under the same name replaces the first entry and its
// handler, and clicks on both items would then ask for the same one.
QAction *frmMain::addItem(QMenu *menu, const QString &name, int textId,
    const QKeySequence &shortcut, std::function<void()> handler)
{
    auto *item = new QAction(textId ? QString::number(textId) : QString(), menu);
    item->setObjectName(name);
    item->setShortcut(shortcut);
    menu->addAction(item);
    m_menuItems.insert(name, item);
    // An item without a handler can still be found by name, but its click is not connected here.
    // The View items depend on this, since they make their own connection.
    if (handler) {
        m_handlers.insert(name, handler);
        // The click passes on the name instead of calling the handler, so it takes the same route
        // as a clickMenuItem call from elsewhere. The lambda holds its own copy of the name,
        // because the reference parameter may not outlive this call.
        connect(item, &QAction::triggered, this, [this, name] { clickMenuItem(name); });
    }
    return item;
}

// Separators are filed by name as well, so menuItem can find one and hide it together with the
// group it divides.
QAction *frmMain::addSeparator(QMenu *menu, const QString &name)
{
    QAction *separator = menu->addSeparator();
    separator->setObjectName(name);
    m_menuItems.insert(name, separator);
    return separator;
}

// Builds a menu titled with its text id in digits. A null parentMenu puts it on the menu bar, any
// other value makes it a submenu of that menu.
QMenu *frmMain::addMenu(QMenu *parentMenu, const QString &name, int textId)
{
    auto *menu = parentMenu ? new QMenu(QString::number(textId), parentMenu)
                            : new QMenu(QString::number(textId), menuBar());
    menu->setObjectName(name);
    // The menu and its action both get the name. What m_menuItems holds is the action, and hiding
    // or disabling that action affects the heading itself.
    menu->menuAction()->setObjectName(name);
    // The parent given to the constructor only settles ownership; without addMenu the new menu
    // would exist but appear nowhere.
    if (parentMenu)
        parentMenu->addMenu(menu);
    else
        menuBar()->addMenu(menu);
    m_menuItems.insert(name, menu->menuAction());
    return menu;
}

// Appends to the menu bar, the hash tables and the two item lists without clearing them, so it
// must run once per window; a second call would double the menus and the list entries. It has to
// run before the texts are loaded, because the captions it sets are ids. The order of the calls is
// the order on screen.
void frmMain::buildMenus()
{
    QMenu *project = addMenu(nullptr, QStringLiteral("mnuProject"), texts::Project);
    // Commands that are free functions are passed by name, while the window's own procedures need
    // a lambda that captures this. Both kinds end up in m_handlers under the item's name.
    addItem(project, QStringLiteral("mnuNew"), texts::New, QKeySequence(QStringLiteral("Ctrl+N")),
        CmdNew);
    addItem(project, QStringLiteral("mnuOpen"), texts::Open, QKeySequence(QStringLiteral("Ctrl+O")),
        CmdOpen);
    addItem(project, QStringLiteral("mnuClose"), texts::Close, {}, [this] { mnuClose_Click(); });
    addSeparator(project, QStringLiteral("mnuProjectBar1"));
    addItem(project, QStringLiteral("mnuSave"), texts::Save, QKeySequence(QStringLiteral("Ctrl+S")))
        ->setVisible(false);
    addItem(project, QStringLiteral("mnuSaveAs"), texts::SaveAs, {}, CmdSaveAs);
    addSeparator(project, QStringLiteral("mnuProjectBar2"));
    addItem(project, QStringLiteral("mnuRemove"), texts::Remove, {}, CmdRemove);
    addSeparator(project, QStringLiteral("mnuProjectBar3"));
    addItem(project, QStringLiteral("mnuPageSetup"), texts::PageSetup, {}, CmdPageSetup);
    QAction *preview = addItem(project, QStringLiteral("mnuPrintPreview"), texts::PrintPreview);
    // Hiding and disabling are separate settings: because of the explicit disable, an item made
    // visible later would still be greyed.
    preview->setVisible(false);
    preview->setEnabled(false);
    addItem(project, QStringLiteral("mnuPrint"), texts::Print,
        QKeySequence(QStringLiteral("Ctrl+P")), CmdPrint);
    addSeparator(project, QStringLiteral("mnuProjectBar4"));
    // The recent-file slots all share one object name, so they are kept in m_mruItems by position
    // and told apart by the "index" property. Filing them in m_menuItems would leave only the last
    // one reachable.
    for (int index = 0; index < kRecentItems; ++index) {
        auto *item = new QAction(project);
        item->setObjectName(QStringLiteral("mnuMRU"));
        item->setProperty("index", index);
        item->setVisible(false);
        project->addAction(item);
        m_mruItems.append(item);
    }
    // Starts hidden like the slots above it, so that only mnuProjectBar4 divides the print items
    // from Exit while no recent file is shown.
    addSeparator(project, QStringLiteral("mnuProjectBar5"))->setVisible(false);
    addItem(project, QStringLiteral("mnuExit"), texts::Exit, QKeySequence(QStringLiteral("Ctrl+E")),
        [this] { mnuExit_Click(); });

    QMenu *view = addMenu(nullptr, QStringLiteral("mnuView"), texts::View);
    const std::pair<const char *, int> viewItems[] = {{"mnuToolBar", texts::ToolBar},
        {"mnuDriveBar", texts::DriveBar}, {"mnuStatusBar", texts::StatusBar}};
    for (const auto &[name, id] : viewItems) {
        // A copy that the lambda below can keep; the viewItems array is gone once buildMenus
        // returns.
        const QString itemName = QString::fromLatin1(name);
        // No handler is passed on purpose. With one, addItem would connect the click too, and each
        // click would run clickMenuItem twice.
        QAction *item = addItem(view, itemName, id);
        item->setCheckable(true);
        item->setChecked(true);
        // The handler decides by the mark as it was before the click.
        connect(item, &QAction::triggered, this, [this, item, itemName](bool checked) {
            // Qt flips the mark before it emits triggered, so this flips it back first. For a bar
            // that is shown, the mark is on, the click turns it off and checked arrives as false;
            // setChecked(true) restores it and the handler sees "on". setChecked emits toggled but
            // not triggered, so this does not call itself again.
            item->setChecked(!checked);
            clickMenuItem(itemName);
        });
    }
    // Filed by hand because addItem got no handler for these three. The names must match those in
    // viewItems exactly, since the click looks for its procedure by name.
    m_handlers.insert(QStringLiteral("mnuToolBar"), [this] { mnuToolBar_Click(); });
    m_handlers.insert(QStringLiteral("mnuDriveBar"), [this] { mnuDriveBar_Click(); });
    m_handlers.insert(QStringLiteral("mnuStatusBar"), [this] { mnuStatusBar_Click(); });

    // Name and title differ here: the menu found as "mnuEdit" shows the Offline text, and
    // "mnuCommunicate" below shows the Online text. Look menus up by name, not by what the user
    // reads.
    QMenu *edit = addMenu(nullptr, QStringLiteral("mnuEdit"), texts::Offline);
    addItem(edit, QStringLiteral("mnuParameters"), texts::Parameters, {}, CmdParameters);
    addSeparator(edit, QStringLiteral("mnuEditBar1"));
    addItem(edit, QStringLiteral("mnuApplication"), texts::ApplicationData, {}, CmdApplication);
    addSeparator(edit, QStringLiteral("mnuEditBar2"));
    addItem(edit, QStringLiteral("mnuCustomer"), texts::CustomerData, {}, CmdCustomer);
    addItem(edit, QStringLiteral("mnuEndUser"), texts::EndUserData, {}, CmdEndUser);
    addSeparator(edit, QStringLiteral("mnuEditBar3"));
    addItem(edit, QStringLiteral("mnuDrive"), texts::DriveData, {}, CmdDrive);
    addItem(edit, QStringLiteral("mnuMotor"), texts::MotorData, {}, CmdMotor);

    QMenu *communicate = addMenu(nullptr, QStringLiteral("mnuCommunicate"), texts::Online);
    QMenu *selectDrive
        = addMenu(communicate, QStringLiteral("mnuSelectDrive"), texts::SelectDriveAddress);
    // Counting from 0 keeps an item's position in m_addressItems equal to its "index" property. As
    // with the recent files, the shared name "mnuAddress" keeps these items out of m_menuItems.
    for (int index = 0; index < kAddressItems; ++index) {
        auto *item = new QAction(selectDrive);
        item->setObjectName(QStringLiteral("mnuAddress"));
        item->setProperty("index", index);
        // Item 0 gets no mark and no click. The others start hidden, so an address can be picked
        // only after other code has shown its item.
        if (index > 0) {
            item->setCheckable(true);
            item->setVisible(false);
            connect(item, &QAction::triggered, this, [this, item, index](bool checked) {
                // The mark follows the selection, not the click.
                item->setChecked(!checked);
                // These items have no entry in m_handlers, so the click goes straight to
                // runCommand, which gives it the same failure handling as other commands. Clicking
                // the item with index 3 restores its mark and then runs mnuAddress_Click(3), which
                // receives the index because the name alone would not tell the items apart.
                runCommand(
                    QStringLiteral("mnuAddress_Click"), [this, index] { mnuAddress_Click(index); });
            });
        }
        selectDrive->addAction(item);
        m_addressItems.append(item);
    }
    addSeparator(communicate, QStringLiteral("mnuCommunicateBar1"));
    addItem(communicate, QStringLiteral("mnuReadFromDrive"), texts::ReadParameters, {},
        CmdReadFromDrive);
    addItem(communicate, QStringLiteral("mnuWriteToDrive"), texts::WriteParameters, {},
        CmdWriteToDrive);
    addItem(communicate, QStringLiteral("mnuCopyHMI"), texts::KeypadCopyFunction, {}, CmdCopyHMI);
    addSeparator(communicate, QStringLiteral("mnuCommunicateBar2"));
    addItem(communicate, QStringLiteral("mnuMonitorParameters"), texts::MonitorParameters, {},
        CmdMonitorParameters);
    addItem(
        communicate, QStringLiteral("mnuDigitalHMI"), texts::MonitorUsingKeypad, {}, CmdDigitalHMI);
    addItem(communicate, QStringLiteral("mnuMonitorParametersusingModem"),
        texts::MonitorParametersUsingModem, {}, CmdMonitorParametersusingModem);
    QAction *changeAddress = addItem(communicate, QStringLiteral("mnuChangeDriveAddress"),
        texts::ChangeDriveAddress, {}, [this] { mnuChangeDriveAddress_Click(); });
    // Hidden and disabled separately, as with the print preview, although this item does have a
    // procedure that clickMenuItem can run by name.
    changeAddress->setVisible(false);
    changeAddress->setEnabled(false);
    addSeparator(communicate, QStringLiteral("mnuCommunicateBar3"));
    addItem(communicate, QStringLiteral("mnuAcquireParameter"), texts::AcquireParameter, {},
        CmdAcquireParameter);
    addItem(communicate, QStringLiteral("mnuViewChart"), texts::ViewChart, {}, CmdViewChart);
    addSeparator(communicate, QStringLiteral("mnuCommunicateBar4"));
    addItem(communicate, QStringLiteral("mnuIdentifyDrives"), texts::IdentifyDrives, {},
        CmdIdentifyDrives);
    addItem(communicate, QStringLiteral("mnuIdentifyDriveUsingHMI"),
        texts::IdentifyDriveUsingKeypad, {}, CmdIdentifyDriveUsingHMI);
    addSeparator(communicate, QStringLiteral("mnuCommunicateBar5"));
    addItem(communicate, QStringLiteral("mnuCommSettings"), texts::CommunicationSettings, {},
        CmdCommSettings);

    QMenu *macros = addMenu(nullptr, QStringLiteral("mnuMacros"), texts::Macros);
    addItem(macros, QStringLiteral("mnuBasicApplication"), texts::BasicApplication, {},
        CmdBasicApplication);
    addItem(macros, QStringLiteral("mnuAlwaysLocalCommand"), texts::AlwaysLocalCommand, {},
        CmdAlwaysLocalCommand);
    addItem(macros, QStringLiteral("mnuAlwaysRemoteCommand"), texts::AlwaysRemoteCommand, {},
        CmdAlwaysRemoteCommand);
    addItem(macros, QStringLiteral("mnuMultispeed"), texts::Multispeed, {}, CmdMultispeed);
    addItem(macros, QStringLiteral("mnuLocalRemoteCommand"), texts::LocalRemoteCommand, {},
        CmdLocalRemoteCommand);
    addItem(macros, QStringLiteral("mnuLocalCommand"), texts::LocalCommand, {}, CmdLocalCommand);

    QMenu *tools = addMenu(nullptr, QStringLiteral("mnuTools"), texts::Tools);
    addItem(tools, QStringLiteral("mnuDrivesNetwork"), texts::DrivesNetwork, {}, CmdDrivesNetwork);
    addItem(tools, QStringLiteral("mnuParameterConversion"), texts::ParameterConversion, {},
        [this] { mnuParameterConversion_Click(); });
    addItem(tools, QStringLiteral("mnuUpdateCommunicationDrivers"),
        texts::UpdateCommunicationDrivers, {}, CmdUpdateCommunicationDrivers);
    addItem(tools, QStringLiteral("mnuCreateRemoteInformationFile"),
        texts::CreateRemoteInformationFile, {}, CmdCreateRemoteInformationFile);
    addItem(tools, QStringLiteral("mnuLanguage"), texts::Language, {}, CmdLanguage);
    addItem(tools, QStringLiteral("mnuDebugSettings"), texts::Debug)->setVisible(false);
    addItem(
        tools, QStringLiteral("mnuOptions"), texts::Options, {}, [this] { mnuOptions_Click(); });

    QMenu *help = addMenu(nullptr, QStringLiteral("mnuHelp"), texts::Help);
    addItem(help, QStringLiteral("mnuTopics"), texts::Topics, {}, CmdTopics);
    addSeparator(help, QStringLiteral("mnuHelpBar1"));
    addItem(help, QStringLiteral("mnuTechnicalSupport"), texts::TechnicalSupport, {},
        CmdTechnicalSupport);
    addItem(help, QStringLiteral("mnuWarning"), texts::Warning, {}, [this] { mnuWarning_Click(); });
    addItem(help, QStringLiteral("mnuLicense"), texts::License, {}, CmdLicense);
    addSeparator(help, QStringLiteral("mnuHelpBar2"));
    addItem(help, QStringLiteral("mnuAbout"), texts::About, {}, [this] { mnuAbout_Click(); });

    // Designed hidden; nothing shows it.
    m_mnuPopUp = addMenu(nullptr, QStringLiteral("mnuPopUp"), texts::Options);
    // A null parent menu placed this one on the menu bar, so its heading has to be hidden through
    // the menu's action. The items in it are filed by name like all others.
    m_mnuPopUp->menuAction()->setVisible(false);
    addItem(m_mnuPopUp, QStringLiteral("mnuGeneralOptions"), texts::GeneralConfigurations, {},
        CmdGeneralOptions);
    addItem(m_mnuPopUp, QStringLiteral("mnuBackColor"), texts::BackgroundColor, {}, CmdBackColor);
    addItem(
        m_mnuPopUp, QStringLiteral("mnuSetAsDefault"), texts::SetAsDefault, {}, CmdSetAsDefault);
    addSeparator(m_mnuPopUp, QStringLiteral("mnuPopupBar1"));
    // Runs the same command as mnuLanguage in the Tools menu. The trailing 1 here, and in
    // mnuCommSettings1 and mnuDrive1 below, keeps the names apart; without it these entries would
    // replace those of the visible items in m_menuItems.
    addItem(m_mnuPopUp, QStringLiteral("mnuLanguage1"), texts::Language, {}, CmdLanguage);
    addSeparator(m_mnuPopUp, QStringLiteral("mnuPopupBar2"));
    addItem(m_mnuPopUp, QStringLiteral("mnuCommSettings1"), texts::CommunicationSettings, {},
        CmdCommSettings);
    addSeparator(m_mnuPopUp, QStringLiteral("mnuPopupBar3"));
    addItem(m_mnuPopUp, QStringLiteral("mnuDrive1"), texts::DriveData, {}, CmdDrive);
}
