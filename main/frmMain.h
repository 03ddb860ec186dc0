#pragma once

#include <QHash>
#include <QMainWindow>
#include <functional>

class ComponentLibraries;
class KeyedPanelBar;
class QComboBox;
class QMdiArea;
class QMenu;
class QToolBar;

// The main window: menu bar, toolbar with the drive-address selector, project-name bar,
// drive bar, status bar and the area the program's windows open in. Every menu item runs
// one command procedure; a toolbar button runs the menu item of its key. Unloading it
// ends the program. The commands its items run say which records they touch
// (Commands.h, ProjectCommands.h); closing stores the bar and maximised options of MyConf.
class frmMain : public QMainWindow
{
    Q_OBJECT
public:
    // The libraries every command hands its work to.
    explicit frmMain(ComponentLibraries &libraries, QWidget *parent = nullptr);
    ~frmMain() override;

    ComponentLibraries &libraries() const { return m_libraries; }

    QToolBar *tbToolBar() const { return m_tbToolBar; }
    QComboBox *cboDriveAddress() const { return m_cboDriveAddress; }
    KeyedPanelBar *sbProjectName() const { return m_sbProjectName; }
    KeyedPanelBar *sbDriveBar() const { return m_sbDriveBar; }
    KeyedPanelBar *sbStatusBar() const { return m_sbStatusBar; }
    QMdiArea *clientArea() const { return m_clientArea; }
    QMenu *mnuPopUp() const { return m_mnuPopUp; }

    // A menu item, menu heading or separator by its name ("mnuNew", "mnuProject",
    // "mnuProjectBar1"); the item arrays by name and index.
    QAction *menuItem(const QString &name) const;
    QAction *mnuAddress(int index) const;
    QAction *mnuMRU(int index) const;
    // A toolbar button by its key ("New", "SelectDrive"), and every key in toolbar order.
    QAction *toolButton(const QString &key) const;
    QStringList toolButtonKeys() const;

    // The help context F1 opens; the end of every command sets it to 1.
    int helpContextId() const { return m_helpContextId; }
    void setHelpContextId(int contextId) { m_helpContextId = contextId; }

    // Runs once when the start-up loads the window: texts, toolbar, bars, icon, bar
    // options, background colour and placement.
    // Records: reads MyConf.
    void Form_Load();

    // Public operations, also the handlers of their menu items.
    // Records: reads MyConf, guDrive; writes MyProject.intSelectedDrive.
    void cboDriveAddress_Click();
    void mnuCommSettings_Click();
    void mnuAbout_Click();
    void mnuOptions_Click();
    void mnuWarning_Click();

    // Handlers of the window's own items and controls.
    // Records: reads MyConf, guDrive; writes MyProject.intSelectedDrive.
    void mnuAddress_Click(int index);
    // Records: reads MyConf; writes MyProject, guDrive (emptied).
    void mnuClose_Click();
    void mnuExit_Click();
    // Records: writes MyConf.strToolBar.
    void mnuToolBar_Click();
    // Records: writes MyConf.strDriveBar.
    void mnuDriveBar_Click();
    // Records: writes MyConf.strStatusBar.
    void mnuStatusBar_Click();
    void mnuParameterConversion_Click();
    void mnuChangeDriveAddress_Click();
    void tbToolBar_ButtonClick(const QString &key);
    void sbDriveBar_PanelDblClick(const QString &key);

    // Runs the click of a menu item by name, as a click on it would (enabled or not).
    void clickMenuItem(const QString &name);
    // Puts an address entry of the selector in place and applies it, as a user's choice.
    // Records: reads MyConf, guDrive; writes MyProject.intSelectedDrive.
    void selectAddressEntry(int listIndex);

    // The normal-state placement in section "frmMain" (twips).
    void storePlacement();
    void applyStoredPlacement(
        double defaultWidth, double defaultHeight, double defaultLeft, double defaultTop);
    // One stored placement value (twips), or the default when missing or not a number.
    static double storedPlacementValue(const QString &key, double defaultValue);
    // Sizes and moves the normal-state window (twips); a minimised window is left alone.
    void placeWindow(double width, double height, double left, double top);
    // The work area's size in twips: the default size of the window.
    static QSizeF workAreaTwips();
    // Records: reads MyConf.lngMainBackColor.
    void applyBackColor();

    // Runs a command procedure. A failure inside it has already ended the command (its
    // state and end step are applied on the way out); here it is logged and shown.
    void runCommand(const QString &procedure, const std::function<void()> &command);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildMenus();
    QAction *addItem(QMenu *menu, const QString &name, int textId,
        const QKeySequence &shortcut = {}, std::function<void()> handler = {});
    QAction *addSeparator(QMenu *menu, const QString &name);
    QMenu *addMenu(QMenu *parentMenu, const QString &name, int textId);
    void setViewItem(const QString &itemName, QWidget *bar, const QString &option);
    void toggleBar(const QString &itemName, QWidget *bar, QString &option);
    int windowStateNumber() const;
    void Form_Unload();
    // The date and time panels of the status bar.
    void showDateAndTime();

    ComponentLibraries &m_libraries;
    QToolBar *m_tbToolBar;
    QComboBox *m_cboDriveAddress;
    KeyedPanelBar *m_sbProjectName;
    KeyedPanelBar *m_sbDriveBar;
    KeyedPanelBar *m_sbStatusBar;
    QMdiArea *m_clientArea;
    QMenu *m_mnuPopUp = nullptr;
    QHash<QString, QAction *> m_menuItems;
    QHash<QString, std::function<void()>> m_handlers;
    QList<QAction *> m_addressItems;
    QList<QAction *> m_mruItems;
    int m_helpContextId = 1;
    int m_rememberedState = 0; // 0 normal, 1 minimised, 2 maximised
    bool m_placing = false;
};

// The main window, from its creation at start-up until it unloads.
extern frmMain *gfrmMain;
