/*
 * Lists the folders under the projects folder and lets the user pick one. The result is the list's
 * selection itself, which chosenName() still reads after the dialog has been hidden; OK leaves it
 * alone, while Cancel, Esc and the close box clear it. The OK button is enabled and disabled along
 * with the selection. Hiding and unloading are separate steps: unload() may be reached from the
 * caller, closeEvent() or the destructor, and a flag lets the first call alone do the work.
 */
#include "frmDir.h"

#include "common/MousePointer.h"
#include "common/Settings.h"
#include "common/Sounds.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "common/WindowPlacement.h"
#include "main/TextIds.h"
#include "platform/Help.h"

#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {
const QString kPlacementSection = QStringLiteral("frmDir");
} // namespace

frmDir::frmDir(QWidget *parent)
    : QDialog(parent)
    , m_lblMessage(new QLabel(QString::number(texts::ProjectsLabel), this))
    , m_lstProjects(new QListWidget(this))
    , m_cmdOK(new QPushButton(QString::number(texts::ButtonOk), this))
    , m_cmdCancel(new QPushButton(QString::number(texts::ButtonCancel), this))
{
    setObjectName(QStringLiteral("frmDir"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
        | Qt::WindowCloseButtonHint);
    m_lblMessage->setObjectName(QStringLiteral("lblMessage"));
    m_lstProjects->setObjectName(QStringLiteral("lstProjects"));
    m_lstProjects->setToolTip(QString::number(texts::ProjectListToolTip));
    // The list sorts items as FillProjectList() adds them, so the order the folder is read in does
    // not matter.
    m_lstProjects->setSortingEnabled(true);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setToolTip(QString::number(texts::ButtonOkToolTip));
    m_cmdOK->setDefault(true);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cmdCancel->setToolTip(QString::number(texts::ButtonCancelToolTip));
    // With auto-default off, Enter pressed while Cancel has the focus goes to the default button,
    // OK.
    m_cmdCancel->setAutoDefault(false);

    setFixedSize(twipsToPixels(4380), twipsToPixels(3645, Qt::Vertical));
    m_lblMessage->setGeometry(twipsToPixels(120), twipsToPixels(120, Qt::Vertical),
        twipsToPixels(2655), twipsToPixels(255, Qt::Vertical));
    m_lstProjects->setGeometry(twipsToPixels(120), twipsToPixels(420, Qt::Vertical),
        twipsToPixels(2655), twipsToPixels(2700, Qt::Vertical));
    m_cmdOK->setGeometry(twipsToPixels(2955), twipsToPixels(420, Qt::Vertical), twipsToPixels(1215),
        twipsToPixels(375, Qt::Vertical));
    m_cmdCancel->setGeometry(twipsToPixels(2955), twipsToPixels(900, Qt::Vertical),
        twipsToPixels(1215), twipsToPixels(375, Qt::Vertical));

    connect(m_lstProjects, &QListWidget::itemClicked, this, [this] { m_cmdOK->setEnabled(true); });
    // The arrow keys select a project as a click does.
    connect(m_lstProjects, &QListWidget::itemSelectionChanged, this,
        [this] { m_cmdOK->setEnabled(!m_lstProjects->selectedItems().isEmpty()); });
    // A double click runs the OK handler directly rather than through the button's clicked signal.
    connect(m_lstProjects, &QListWidget::itemDoubleClicked, this, [this] {
        m_cmdOK->setEnabled(true);
        cmdOK_Click();
    });
    connect(m_cmdOK, &QPushButton::clicked, this, &frmDir::cmdOK_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmDir::cmdCancel_Click);

    LoadResStrings(this);
    // Comes after LoadResStrings() because the buttons are created with text id numbers as
    // captions, and the width has to suit the real text.
    growToContent(m_cmdOK);
    growToContent(m_cmdCancel);
    LoadFormIcon(this);
    FillProjectList();
    // Nothing chosen yet, and the keyboard starts in the list: the first arrow key selects
    // the first project.
    m_lstProjects->setCurrentRow(-1);
    m_lstProjects->setFocus();
    // Needed as a separate step: clearing a selection that is already empty sends no
    // itemSelectionChanged, so the handler above would leave the button enabled.
    m_cmdOK->setEnabled(false);
    restoreWindowPlacement(this, kPlacementSection);
    Cursor_Initialize();
    Cursor_SetCommandButton(m_cmdOK);
    Cursor_SetCommandButton(m_cmdCancel);
    showDefaultPointer();
}

frmDir::~frmDir()
{
    // Covers a caller that deletes the dialog without unloading it; after an earlier unload() this
    // does nothing.
    unload();
}

// Hidden and system folders are listed too. The names are changed to upper case here, so
// chosenName() returns that form and not the spelling on disk. A missing projects folder gives an
// empty list.
void frmDir::FillProjectList()
{
    QDir::setCurrent(MyTarvenhold.strProjects);
    const QDir projects(MyTarvenhold.strProjects);
    for (const QString &name :
        projects.entryList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        m_lstProjects->addItem(name.toUpper());
}

QString frmDir::chosenName() const
{
    const QList<QListWidgetItem *> selected = m_lstProjects->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void frmDir::cmdOK_Click()
{
    RunWaveFileIfPossible(QStringLiteral("NIMClick.wav"), true);
    accept();
}

void frmDir::cmdCancel_Click()
{
    RunWaveFileIfPossible(QStringLiteral("NIMClick.wav"), true);
    // Must be cleared, since a hidden dialog keeps its selection and the caller would read it as a
    // choice.
    m_lstProjects->clearSelection();
    reject();
}

void frmDir::keyPressEvent(QKeyEvent *event)
{
    // A help context of 0 counts as none, and F1 then goes on to QDialog.
    if (event->key() == Qt::Key_F1 && m_helpContextId != 0) {
        platform::showHelp(currentHelpFile(), m_helpContextId);
        return;
    }
    // Esc is the Cancel button; Enter presses OK only while it is enabled.
    if (event->key() == Qt::Key_Escape) {
        cmdCancel_Click();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !m_cmdOK->isEnabled())
        return;
    QDialog::keyPressEvent(event);
}

// The close box unloads the window at once; the caller finds no choice.
void frmDir::closeEvent(QCloseEvent *event)
{
    m_lstProjects->clearSelection();
    unload();
    QDialog::closeEvent(event);
}

void frmDir::unload()
{
    if (m_unloaded)
        return;
    // Set before the work starts, so a second call arriving during the closing effect returns at
    // once.
    m_unloaded = true;
    unloadWindow(this, kPlacementSection);
}
