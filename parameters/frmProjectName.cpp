/*
 * Asks the user for one line of text in a modal dialog and hands it back as a string.
 * askProjectName builds the dialog on the stack, runs it and reads the answer afterwards, when the
 * dialog's result tells OK from every other way of closing. The Help button and F1 both lead to
 * the same help topic and leave the dialog open.
 */
#include "frmProjectName.h"

#include "common/Messages.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "parameters/TextIds.h"
#include "platform/Help.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QString askProjectName(
    const QString &strPrompt, const QString &strTitle, const QString &strDefault, int helpContext)
{
    frmProjectName box(strPrompt, strTitle, strDefault, helpContext);
    box.exec();
    return box.answer();
}

frmProjectName::frmProjectName(const QString &strPrompt, const QString &strTitle,
    const QString &strDefault, int helpContext, QWidget *parent)
    : QDialog(parent,
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
            | Qt::WindowCloseButtonHint)
    , m_txtInput(new QLineEdit(strDefault, this))
    , m_cmdOK(new QPushButton(QString::number(texts::Ok), this))
    , m_cmdCancel(new QPushButton(QString::number(texts::Cancel), this))
    , m_cmdHelp(new QPushButton(QString::number(texts::HelpButton), this))
    , m_helpContext(helpContext)
{
    setObjectName(QStringLiteral("frmProjectName"));
    auto *prompt = new QLabel(strPrompt, this);
    prompt->setProperty("tag", QString());
    prompt->setWordWrap(true);
    m_txtInput->setObjectName(QStringLiteral("txtInput"));
    // The proposal is selected so that typing replaces it at once.
    m_txtInput->selectAll();
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    m_cmdOK->setDefault(true);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(m_cmdOK, QDialogButtonBox::AcceptRole);
    buttons->addButton(m_cmdCancel, QDialogButtonBox::RejectRole);
    buttons->addButton(m_cmdHelp, QDialogButtonBox::HelpRole);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(m_txtInput);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, &frmProjectName::showHelp);

    // The buttons were created with text numbers as captions, which are replaced here, once all
    // the controls exist. The caller's title is set after that so it stands, and the size is
    // settled before the window is centred by it.
    LoadResStrings(this);
    setWindowTitle(strTitle);
    LoadFormIcon(this);
    adjustSize();
    move(centredOnScreen(this));
    m_txtInput->setFocus();
}

QString frmProjectName::answer() const
{
    // An empty box confirmed with OK also gives an empty string, so the caller cannot tell it from
    // Cancel.
    return result() == QDialog::Accepted ? m_txtInput->text() : QString();
}

void frmProjectName::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        showHelp();
        return;
    }
    // Enter and Esc get their usual dialog meaning here.
    QDialog::keyPressEvent(event);
}

void frmProjectName::showHelp()
{
    platform::showHelp(currentHelpFile(), m_helpContext);
}
