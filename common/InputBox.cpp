/*
 * Asks the user for one line of text and waits for the answer. inputBox prepares the surroundings,
 * runs a frmInputBox modally, puts the current folder and the pointer back, and only then reads
 * answer(). The dialog's result decides whether the typed text or an empty one is returned.
 */
#include "common/InputBox.h"

#include "common/MousePointer.h"
#include "common/Settings.h"
#include "common/TextIds.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "platform/Help.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmInputBox::frmInputBox(const QString &strPrompt, const QString &strTitle,
    const QString &strDefault, int helpContext, QWidget *parent)
    : QDialog(parent)
    , m_lblPrompt(new QLabel(strPrompt, this))
    , m_txtInput(new QLineEdit(strDefault, this))
    , m_cmdOK(new QPushButton(QString::number(texts::InputBoxOk), this))
    , m_cmdCancel(new QPushButton(QString::number(texts::InputBoxCancel), this))
    , m_cmdHelp(new QPushButton(QString::number(texts::InputBoxHelp), this))
    , m_helpContext(helpContext)
{
    setObjectName(QStringLiteral("frmInputBox"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
        | Qt::WindowCloseButtonHint);
    m_lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    m_lblPrompt->setWordWrap(true);
    m_lblPrompt->setProperty("tag", QString());
    m_txtInput->setObjectName(QStringLiteral("txtInput"));
    m_txtInput->selectAll();
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    setEnterButton(this, m_cmdOK);
    // Context 0 means that the question has no help; keyPressEvent makes the same test for F1.
    m_cmdHelp->setVisible(helpContext != 0);

    const int buttonWidth = twipsToPixels(1215);
    for (QPushButton *button : {m_cmdOK, m_cmdCancel, m_cmdHelp})
        button->setFixedWidth(buttonWidth);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(m_cmdCancel);
    buttons->addWidget(m_cmdHelp);
    buttons->addStretch();
    auto *layout = new QGridLayout(this);
    layout->addWidget(m_lblPrompt, 0, 0, Qt::AlignTop);
    layout->addLayout(buttons, 0, 1);
    layout->addWidget(m_txtInput, 1, 0, 1, 2);
    layout->setColumnMinimumWidth(0, twipsToPixels(3600));

    connect(m_cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_cmdHelp, &QPushButton::clicked, this, &frmInputBox::showHelp);

    // The buttons were created with text ids as captions, so the texts are loaded before the
    // widths are fitted to them.
    LoadResStrings(this);
    for (QPushButton *button : {m_cmdOK, m_cmdCancel, m_cmdHelp})
        growToContent(button);
    setWindowTitle(strTitle);
    LoadFormIcon(this);
    // The size has to be settled before the centred position is worked out from it.
    adjustSize();
    move(centredOnScreen(this));
    m_txtInput->setFocus();
}

// An empty text confirmed with OK gives the same result as Cancel, so a caller cannot tell the two
// apart.
QString frmInputBox::answer() const
{
    return result() == QDialog::Accepted ? m_txtInput->text() : QString();
}

void frmInputBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && m_helpContext != 0) {
        showHelp();
        return;
    }
    // The other keys go to QDialog, which handles Enter and Esc; so does F1 when there is no help
    // context.
    QDialog::keyPressEvent(event);
}

void frmInputBox::showHelp()
{
    platform::showHelp(currentHelpFile(), m_helpContext);
}

QString inputBox(const QString &strPrompt, const QString &strTitle, const QString &strDefault,
    int helpContext, QWidget *parent)
{
    // Remembered before the change, as the current folder belongs to the whole process and the
    // caller's relative paths depend on it.
    const QString previousFolder = QDir::currentPath();
    QDir::setCurrent(MyTarvenhold.strHelps);
    // The box shows the arrow even while the command shows the hourglass.
    const bool hourglass = isHourglassShown();
    showDefaultPointer();
    frmInputBox box(strPrompt, strTitle, strDefault, helpContext,
        parent ? parent : QApplication::activeWindow());
    box.exec();
    // The hourglass comes back only if it was showing before the question.
    if (hourglass)
        showHourglass();
    QDir::setCurrent(previousFolder);
    // The box is a local object and outlives exec(), so its text can still be read here.
    return box.answer();
}
