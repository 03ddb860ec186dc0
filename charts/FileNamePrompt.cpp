/*
 * Asks for a file name in a small modal dialog and returns the text as typed, without checking it
 * or adding a path. ask() is the whole round trip: it shows the box, waits, restores the pointer
 * and reads answer(). OK, Cancel and Help are wired in the constructor, and F1 takes the same way
 * as the Help button.
 */
#include "FileNamePrompt.h"

#include "charts/TextIds.h"
#include "common/MousePointer.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "platform/Help.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kHelpContext = 31;
} // namespace

frmFileName::frmFileName(QWidget *parent)
    : QDialog(parent)
    , m_lblPrompt(new QLabel(QString::number(texts::EnterFileName), this))
    , m_txtInput(new QLineEdit(this))
    , m_cmdOK(new QPushButton(QString::number(texts::Ok), this))
    , m_cmdCancel(new QPushButton(QString::number(texts::Cancel), this))
    , m_cmdHelp(new QPushButton(QString::number(texts::Help), this))
{
    setObjectName(QStringLiteral("frmFileName"));
    setWindowTitle(QString::number(texts::ChartFile));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
        | Qt::WindowCloseButtonHint);
    m_lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    m_txtInput->setObjectName(QStringLiteral("txtInput"));
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    // Enter presses OK wherever the focus is in the text box, and the other two buttons give up
    // auto-default so they do not take over that role when focused.
    m_cmdOK->setDefault(true);
    m_cmdCancel->setAutoDefault(false);
    m_cmdHelp->setAutoDefault(false);

    auto *buttons = new QVBoxLayout;
    for (QPushButton *button : {m_cmdOK, m_cmdCancel, m_cmdHelp}) {
        button->setFixedWidth(twipsToPixels(1215));
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto *layout = new QGridLayout(this);
    layout->addWidget(m_lblPrompt, 0, 0, Qt::AlignTop);
    layout->addLayout(buttons, 0, 1);
    layout->addWidget(m_txtInput, 1, 0, 1, 2);
    layout->setColumnMinimumWidth(0, twipsToPixels(3600));

    connect(m_cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_cmdHelp, &QPushButton::clicked, this, &frmFileName::showHelp);

    // The widgets were created with text numbers as captions, so the texts are loaded before
    // adjustSize measures the box.
    LoadResStrings(this);
    LoadFormIcon(this);
    adjustSize();
    m_txtInput->setFocus();
}

QString frmFileName::ask(QWidget *parent)
{
    // The box shows the arrow even while the window shows the hourglass.
    const bool hourglass = isHourglassShown();
    showDefaultPointer();
    frmFileName box(parent);
    box.exec();
    if (hourglass)
        showHourglass();
    return box.answer();
}

// Empty both for a dismissed box and for OK with nothing typed, so callers cannot tell the two
// apart. Before the box has been accepted it is empty as well.
QString frmFileName::answer() const
{
    return result() == QDialog::Accepted ? m_txtInput->text() : QString();
}

void frmFileName::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        showHelp();
        return;
    }
    // The remaining keys must reach QDialog, which handles Enter and Esc.
    QDialog::keyPressEvent(event);
}

void frmFileName::showHelp()
{
    platform::showHelp(currentHelpFile(), kHelpContext);
}
