/*
 * Runs the program's main window: it sets up the bars and menus, turns clicks into commands, and
 * carries the window's placement and view options between sessions. Tool buttons become menu item
 * names, clickMenuItem() looks up the handler for a name, and runCommand() runs it and logs a
 * failure. The constructor creates the widgets, Form_Load() then applies the texts and settings,
 * and Form_Unload() writes the settings back once closing is confirmed. m_rememberedState and
 * m_placing let changeEvent() tell a user's change of window state from one the code makes itself.
 */
#include "frmMain.h"

#include "CommandFrame.h"
#include "CommandStates.h"
#include "Commands.h"
#include "MainLogging.h"
#include "MainWindowReset.h"
#include "MainWindowTexts.h"
#include "ProjectCommands.h"
#include "ProjectConversion.h"
#include "ToolBar.h"
#include "common/DriveModels.h"
#include "common/ErrorLog.h"
#include "common/Formatting.h"
#include "common/KeyedPanelBar.h"
#include "common/Messages.h"
#include "common/Settings.h"
#include "common/Sounds.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "main/TextIds.h"
#include "platform/Help.h"
#include "platform/SettingsStore.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenu>
#include <QScreen>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

// Becomes null in Form_Unload(), before the window object is gone, so code that uses it has to
// test it first.
frmMain *gfrmMain = nullptr;

namespace {

const QString kPlacementSection = QStringLiteral("frmMain");
// The drive bar panels whose double click runs CmdDrive().
const QStringList kDriveKeys = {QStringLiteral("Tag"), QStringLiteral("Address"),
    QStringLiteral("Type"), QStringLiteral("Firmware Version"), QStringLiteral("Nominal Voltage"),
    QStringLiteral("Nominal Current")};

QString yesNo(bool yes)
{
    return yes ? QStringLiteral("Yes") : QStringLiteral("No");
}

// The value is cut to single precision and written with six significant digits: 12345.678 becomes
// "12345.7".
QString twipsText(double twips)
{
    return QString::number(double(float(twips)));
}

} // namespace

frmMain::frmMain(ComponentLibraries &libraries, QWidget *parent)
    : QMainWindow(parent)
    , m_libraries(libraries)
    , m_tbToolBar(new QToolBar(this))
    , m_cboDriveAddress(new QComboBox(this))
    , m_sbProjectName(new KeyedPanelBar(this))
    , m_sbDriveBar(new KeyedPanelBar(this))
    , m_sbStatusBar(new KeyedPanelBar(this))
    , m_clientArea(new QMdiArea(this))
{
    setObjectName(QStringLiteral("frmMain"));
    // An accepted close deletes the object, so the window has to be created with new and not used
    // after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    // Qt's own context menu for a main window can hide tool bars, which would bypass the menu mark
    // and the stored option that toggleBar() keeps in step.
    setContextMenuPolicy(Qt::PreventContextMenu);

    m_tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    m_tbToolBar->setMovable(false);
    m_tbToolBar->setFloatable(false);
    m_tbToolBar->setIconSize(QSize(18, 18));
    addToolBar(Qt::TopToolBarArea, m_tbToolBar);

    m_cboDriveAddress->setObjectName(QStringLiteral("cboDriveAddress"));
    // activated is sent for a choice by the user, even of the entry already current, but not for
    // setCurrentIndex(). Code that changes the entry itself has to call the handler, as
    // selectAddressEntry() does.
    connect(m_cboDriveAddress, &QComboBox::activated, this, [this] {
        runCommand(QStringLiteral("cboDriveAddress_Click"), [this] { cboDriveAddress_Click(); });
    });

    m_sbProjectName->setObjectName(QStringLiteral("sbProjectName"));
    m_sbDriveBar->setObjectName(QStringLiteral("sbDriveBar"));
    connect(m_sbDriveBar, &KeyedPanelBar::panelDoubleClicked, this, [this](const QString &key) {
        runCommand(QStringLiteral("sbDriveBar_PanelDblClick"),
            [this, key] { sbDriveBar_PanelDblClick(key); });
    });
    m_clientArea->setObjectName(QStringLiteral("clientArea"));

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_sbProjectName);
    layout->addWidget(m_sbDriveBar);
    layout->addWidget(m_clientArea, 1);
    setCentralWidget(central);

    // The status bar's designed panels: the status text, the keyboard states, date, time.
    m_sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    setStatusBar(m_sbStatusBar);
    m_sbStatusBar->addPanel(QStringLiteral("Status"), KeyedPanel::Bevel::Inset, 100, true)
        ->setObjectName(QStringLiteral("Status"));
    const std::pair<const char *, const char *> indicators[]
        = {{"Caps", "CAPS"}, {"Num", "NUM"}, {"Ins", "INS"}, {"Scrl", "SCRL"}};
    for (const auto &[key, text] : indicators)
        m_sbStatusBar->addPanel(QString::fromLatin1(key), KeyedPanel::Bevel::Inset, 40)
            ->setText(QString::fromLatin1(text));
    m_sbStatusBar->addPanel(QStringLiteral("Date"), KeyedPanel::Bevel::Inset, 80);
    m_sbStatusBar->addPanel(QStringLiteral("Time"), KeyedPanel::Bevel::Inset, 60);
    auto *clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, &frmMain::showDateAndTime);
    // The time is shown in minutes, but a tick each second keeps it at most about a second behind.
    // The first display comes from Form_Load(), not from this timer.
    clock->start(1000);

    buildMenus();
}

frmMain::~frmMain()
{
    // The test keeps a window that is not the current main window from clearing the pointer to the
    // one that is.
    if (gfrmMain == this)
        gfrmMain = nullptr;
}

QAction *frmMain::menuItem(const QString &name) const
{
    // An unknown name gives a null pointer; the address and recent-project lookups below treat an
    // unknown index the same way.
    return m_menuItems.value(name);
}

QAction *frmMain::mnuAddress(int index) const
{
    return m_addressItems.value(index);
}

QAction *frmMain::mnuMRU(int index) const
{
    return m_mruItems.value(index);
}

// The key is a dynamic property on the action. Actions without one read as an empty key, so asking
// for "" would find the first of those; toolButtonKeys() leaves them out.
QAction *frmMain::toolButton(const QString &key) const
{
    for (QAction *button : m_tbToolBar->actions()) {
        if (button->property("key").toString() == key)
            return button;
    }
    return nullptr;
}

QStringList frmMain::toolButtonKeys() const
{
    QStringList keys;
    for (const QAction *button : m_tbToolBar->actions()) {
        const QString key = button->property("key").toString();
        if (!key.isEmpty())
            keys << key;
    }
    return keys;
}

void frmMain::showDateAndTime()
{
    m_sbStatusBar->setPanelText(QStringLiteral("Date"), regionalDate(QDate::currentDate()));
    m_sbStatusBar->setPanelText(
        QStringLiteral("Time"), QTime::currentTime().toString(QStringLiteral("HH:mm")));
}

void frmMain::Form_Load()
{
    LoadResStrings(this);
    showDateAndTime();
    setWindowTitle(QString::fromLatin1(kProgramTitle));
    // The bars get their contents before SetMainWindowTexts() runs and before the view options
    // show or hide them.
    BuildToolBar();
    CreateDriveBarPanels();
    CreateProjectNamePanel();
    SetMainWindowTexts();
    LoadFormIcon(this);

    setViewItem(QStringLiteral("mnuToolBar"), m_tbToolBar, MyConf.strToolBar);
    setViewItem(QStringLiteral("mnuDriveBar"), m_sbDriveBar, MyConf.strDriveBar);
    setViewItem(QStringLiteral("mnuStatusBar"), m_sbStatusBar, MyConf.strStatusBar);

    applyBackColor();

    if (MyConf.strMaximizedfrmMain != u"Yes") {
        // The remembered state is set ahead of setWindowState(), because that call can reach
        // changeEvent(), which must not take the start for a return from the maximised state.
        m_rememberedState = 0;
        setWindowState(Qt::WindowNoState);
        const QSizeF workArea = workAreaTwips();
        // Entries missing from the store default to the whole work area, placed at 0, 0.
        applyStoredPlacement(workArea.width(), workArea.height(), 0, 0);
    } else {
        // No placement is applied here. The stored normal one is used when the user leaves the
        // maximised state and changeEvent() sees 2 turn into 0.
        m_rememberedState = 2;
        setWindowState(Qt::WindowMaximized);
    }
}

// "Yes" shows the bar with its mark, "No" hides it without; another value keeps the
// design (shown, marked).
void frmMain::setViewItem(const QString &itemName, QWidget *bar, const QString &option)
{
    QAction *item = menuItem(itemName);
    if (option == u"Yes") {
        bar->setVisible(true);
        item->setChecked(true);
    } else if (option == u"No") {
        bar->setVisible(false);
        item->setChecked(false);
    }
}

// The menu mark decides, not the bar's visibility. A marked item hides its bar, loses the mark and
// sets the option to "No"; the option is a reference into MyConf, which Form_Unload() saves.
void frmMain::toggleBar(const QString &itemName, QWidget *bar, QString &option)
{
    QAction *item = menuItem(itemName);
    const bool marked = item->isChecked();
    bar->setVisible(!marked);
    item->setChecked(!marked);
    option = yesNo(!marked);
}

void frmMain::mnuToolBar_Click()
{
    toggleBar(QStringLiteral("mnuToolBar"), m_tbToolBar, MyConf.strToolBar);
}

void frmMain::mnuDriveBar_Click()
{
    toggleBar(QStringLiteral("mnuDriveBar"), m_sbDriveBar, MyConf.strDriveBar);
}

void frmMain::mnuStatusBar_Click()
{
    toggleBar(QStringLiteral("mnuStatusBar"), m_sbStatusBar, MyConf.strStatusBar);
}

void frmMain::cboDriveAddress_Click()
{
    const int listIndex = m_cboDriveAddress->currentIndex();
    // The index is -1 while no entry is chosen, and the selected drive then stays as it was.
    if (listIndex < 0)
        return;
    const int address = m_cboDriveAddress->itemText(listIndex).toInt();
    MyProject.intSelectedDrive = address;
    // Clears all the marks before setting one, so a single address is marked at most. Every
    // address in this range must have a menu item, since the pointer is used without a test; the
    // chosen address is looked up with one.
    for (int index = kFirstDriveAddress; index <= kLastDriveAddress; ++index)
        mnuAddress(index)->setChecked(false);
    if (QAction *item = mnuAddress(address))
        item->setChecked(true);
    saveSelectedAddress(MyProject.strName, FormatXX(address));
    UpdateDriveBar(address);
    ApplyCommandState();
}

void frmMain::selectAddressEntry(int listIndex)
{
    // Moving the entry in code sends no activated signal, so the click handler is called by hand.
    m_cboDriveAddress->setCurrentIndex(listIndex);
    cboDriveAddress_Click();
}

// Entries are compared as numbers, so an entry "05" matches index 5. An address that is not in the
// selector changes nothing.
void frmMain::mnuAddress_Click(int index)
{
    for (int entry = 0; entry < m_cboDriveAddress->count(); ++entry) {
        if (m_cboDriveAddress->itemText(entry).toInt() == index) {
            selectAddressEntry(entry);
            return;
        }
    }
}

void frmMain::mnuCommSettings_Click()
{
    runCommand(QStringLiteral("CmdCommSettings"), CmdCommSettings);
}

void frmMain::mnuAbout_Click()
{
    runCommand(QStringLiteral("CmdAbout"), CmdAbout);
}

void frmMain::mnuOptions_Click()
{
    runCommand(QStringLiteral("CmdOptions"), CmdOptions);
}

void frmMain::mnuWarning_Click()
{
    runCommand(QStringLiteral("CmdWarning"), CmdWarning);
}

void frmMain::mnuClose_Click()
{
    if (ConfirmAction(texts::CloseProjectQuestion))
        CloseProject();
}

void frmMain::mnuExit_Click()
{
    // Goes through closeEvent(), so leaving by the menu meets the same running-command test and
    // question as the close box.
    close();
}

void frmMain::mnuChangeDriveAddress_Click()
{
    CheckSerialPort(MyConf.intSerialPort);
}

// The scope object spans the whole conversion. If the conversion throws, applyState() and end()
// are skipped and the scope's destructor is all that still runs for it.
void frmMain::mnuParameterConversion_Click()
{
    CommandScope command;
    command.busy();
    command.events();
    command.publish();
    ConvertProjectParameters();
    command.applyState();
    command.end();
}

void frmMain::tbToolBar_ButtonClick(const QString &key)
{
    RunWaveFileIfPossible(QStringLiteral("NIMClick.wav"), true);
    // Pending events are handled after the click sound and before the key is examined.
    WaitForEventsToFinish(1);
    // The placeholder under the address selector runs nothing.
    if (key == u"SelectDrive" || !toolBarKeys().contains(key))
        return;
    // The key is the menu item's name without its prefix: "Options" leads to the handler of
    // "mnuOptions".
    clickMenuItem(QStringLiteral("mnu") + key);
}

void frmMain::sbDriveBar_PanelDblClick(const QString &key)
{
    if (kDriveKeys.contains(key)) {
        // A selected drive of 0 means there is none, and the double click is then ignored.
        if (MyProject.intSelectedDrive != 0)
            CmdDrive();
    } else if (key == u"Com XX") {
        CmdCommSettings();
    }
}

// Looks the handler up under the full item name and logs a warning if there is none. The name used
// for failures is derived from it: "mnuOptions" loses three characters, gains "Cmd" and becomes
// "CmdOptions".
void frmMain::clickMenuItem(const QString &name)
{
    const auto handler = m_handlers.constFind(name);
    if (handler == m_handlers.cend()) {
        qCWarning(lcMain) << "no handler for" << name;
        return;
    }
    // A failure names the procedure the item runs.
    const QString procedure = name.startsWith(u"mnu") ? QStringLiteral("Cmd") + name.mid(3) : name;
    runCommand(procedure, *handler);
}

// Stops exceptions here because Qt does not support them passing out of a signal handler into its
// event loop. Types not derived from std::exception are not caught. Calls may nest: the inner one
// logs the failure and returns normally, so the outer one does not log it again.
void frmMain::runCommand(const QString &procedure, const std::function<void()> &command)
{
    try {
        command();
    } catch (const std::exception &error) {
        qCCritical(lcMain) << procedure << "failed:" << error.what();
        EscreveArquivoLogTarvenhold(
            procedure, RunTimeError::fromException(error, QStringLiteral("Tarvenhold")));
    }
}

QSizeF frmMain::workAreaTwips()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a screen an area of 800 by 600 pixels stands in, so callers get a usable size.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    return {
        pixelsToTwips(area.width(), Qt::Horizontal), pixelsToTwips(area.height(), Qt::Vertical)};
}

// x() and y() include the window frame while width() and height() leave it out. move() and
// resize() in placeWindow() take the same measures, so a stored placement comes back without
// drifting.
void frmMain::storePlacement()
{
    platform::SettingsStore store;
    store.save(kPlacementSection, QStringLiteral("Left"), twipsText(pixelsToTwips(x())));
    store.save(
        kPlacementSection, QStringLiteral("Top"), twipsText(pixelsToTwips(y(), Qt::Vertical)));
    store.save(kPlacementSection, QStringLiteral("Width"), twipsText(pixelsToTwips(width())));
    store.save(kPlacementSection, QStringLiteral("Height"),
        twipsText(pixelsToTwips(height(), Qt::Vertical)));
}

double frmMain::storedPlacementValue(const QString &key, double defaultValue)
{
    const platform::SettingsStore store;
    // An entry that is missing or not a number gives the default for that value alone; the other
    // three still come from the store.
    return parseNumber(store.get(kPlacementSection, key)).value_or(defaultValue);
}

void frmMain::placeWindow(double width, double height, double left, double top)
{
    // A minimised window cannot be placed; the placement waits for the next change.
    if (isMinimized())
        return;
    // Resizing or moving can itself cause a window state change. While the flag is set,
    // changeEvent() ignores it, which prevents a second placement from starting inside this one.
    m_placing = true;
    resize(twipsToPixels(width), twipsToPixels(height, Qt::Vertical));
    move(twipsToPixels(left), twipsToPixels(top, Qt::Vertical));
    m_placing = false;
}

void frmMain::applyStoredPlacement(
    double defaultWidth, double defaultHeight, double defaultLeft, double defaultTop)
{
    const double width = storedPlacementValue(QStringLiteral("Width"), defaultWidth);
    const double height = storedPlacementValue(QStringLiteral("Height"), defaultHeight);
    const double left = storedPlacementValue(QStringLiteral("Left"), defaultLeft);
    const double top = storedPlacementValue(QStringLiteral("Top"), defaultTop);
    placeWindow(width, height, left, top);
}

void frmMain::applyBackColor()
{
    m_clientArea->setBackground(QBrush(colorFromBgr(MyConf.lngMainBackColor)));
}

// Numbers the states 0 for normal, 1 for minimised and 2 for maximised. Minimised is tested first
// because a window minimised from the maximised state carries both flags in Qt and has to count as
// 1.
int frmMain::windowStateNumber() const
{
    if (isMinimized())
        return 1;
    return isMaximized() ? 2 : 0;
}

void frmMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // State changes made by placeWindow() are skipped here, so they do not alter the remembered
    // state either.
    if (event->type() != QEvent::WindowStateChange || m_placing)
        return;
    const int state = windowStateNumber();
    // Leaving the maximised state brings back the stored normal placement.
    if (m_rememberedState == 2 && state == 0) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        const QSize size = screen ? screen->size() : QSize(800, 600);
        // The defaults leave a margin of 500 twips on each side of the full screen. At 15 twips to
        // a pixel, a screen 1920 pixels wide is 28800 twips, giving a width of 27800 with the left
        // edge at 500.
        applyStoredPlacement(pixelsToTwips(size.width()) - 1000,
            pixelsToTwips(size.height(), Qt::Vertical) - 1000, 500, 500);
    }
    // Updated after the comparison above, which needs the previous state. Going from minimised to
    // normal leaves 1 here beforehand, so it does not bring back the stored placement.
    m_rememberedState = state;
    m_tbToolBar->update();
}

void frmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    m_tbToolBar->update();
}

// F1 anywhere in the window opens the help at the window's context.
void frmMain::keyPressEvent(QKeyEvent *event)
{
    // F1 together with Shift, Ctrl or another modifier is left to QMainWindow.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        platform::showHelp(currentHelpFile(), m_helpContextId);
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // Every command is off while one runs, but the window's close box is not: the close
    // waits for the command's end.
    if (CommandScope::running()) {
        qCInfo(lcMain) << "close refused while a command runs";
        event->ignore();
        return;
    }
    if (!ConfirmAction(texts::QuitQuestion)) {
        event->ignore();
        return;
    }
    // Runs before the event is accepted, while the window still has the position, size and state
    // to be stored.
    Form_Unload();
    event->accept();
}

void frmMain::Form_Unload()
{
    ShowStatusWait();
    WaitForEventsToFinish(1);
    // The other windows close before the settings are written, so options they change in MyConf
    // while closing are among the values saved below.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window != this && window->isVisible())
            window->close();
    }

    platform::SettingsStore store;
    const QString maximizedKey = QStringLiteral("strMaximizedfrmMain");
    // The placement is written for a normal window alone. A minimised or maximised one keeps the
    // last normal placement in the store, since its present position and size are not what should
    // come back. Closing while minimised stores "No", so the next start opens the window in its
    // normal state.
    switch (windowStateNumber()) {
    case 0:
        storePlacement();
        MyConf.strMaximizedfrmMain = yesNo(false);
        break;
    case 1:
        MyConf.strMaximizedfrmMain = yesNo(false);
        break;
    default:
        MyConf.strMaximizedfrmMain = yesNo(true);
        break;
    }
    const QString conf = QStringLiteral("MyConf");
    store.save(conf, maximizedKey, MyConf.strMaximizedfrmMain);
    store.save(conf, QStringLiteral("strToolBar"), MyConf.strToolBar);
    store.save(conf, QStringLiteral("strDriveBar"), MyConf.strDriveBar);
    store.save(conf, QStringLiteral("strStatusBar"), MyConf.strStatusBar);

    Sound_CloseWindow();
    ClearStatus();
    // Cleared now because the object itself lives on until Qt deletes it after the close, and
    // other code should already find no main window.
    gfrmMain = nullptr;
    // The help pages open in the desktop's browser; there is no help window to close.
}
