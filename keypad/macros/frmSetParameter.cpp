/*
 * Shows a small dialog with one entry box and hands the typed text to SendFactoryDefault. Each
 * change of the text first runs the number check, which may empty the box, and then sets whether
 * Send is enabled. The click handler relies on that order and does no checking of its own.
 */
#include "frmSetParameter.h"

#include "FactorySettings.h"
#include "SetupWindow.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "drivecomm/ValueEntry.h"
#include "keypad/TextIds.h"
#include "keypad/macros/TextIds.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kHelpContext = 1;

} // namespace

frmSetParameter::frmSetParameter(const CommissioningWizards &wizards, QWidget *parent)
    : SetupDialog(QStringLiteral("frmSetParameter"), parent)
    , m_wizards(wizards)
{
    auto *layout = new QGridLayout(this);
    auto *Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    auto *inner = new QGridLayout(Shape1);
    lblMsg = new QLabel(Shape1);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setProperty("tag", QString());
    inner->addWidget(lblMsg, 0, 0, 1, 2);
    auto *lblP204 = new QLabel(QStringLiteral("P204"), Shape1);
    lblP204->setObjectName(QStringLiteral("lblP204"));
    inner->addWidget(lblP204, 1, 0);
    txtP204Value = new QLineEdit(Shape1);
    txtP204Value->setObjectName(QStringLiteral("txtP204Value"));
    inner->addWidget(txtP204Value, 1, 1);
    layout->addWidget(Shape1, 0, 0, 1, 2);
    cmdSendP204 = makeSetupButton(this, "cmdSendP204", texts::Send, texts::SendTip);
    cmdOK = makeSetupButton(this, "cmdOK", texts::Ok, texts::OkTip);
    layout->addWidget(cmdSendP204, 1, 0);
    layout->addWidget(cmdOK, 1, 1);

    // Form_Load.
    LoadResStrings(this);
    // The box starts empty and its change signal is not connected yet, so the disabled state has
    // to be set by hand here.
    cmdSendP204->setEnabled(false);
    lblMsg->setText(languageText(texts::P204Loads60Hz) + QStringLiteral("\r\n\r\n")
        + languageText(texts::P204Loads50Hz));
    finishLoading(kHelpContext);
    Cursor_Initialize();
    Cursor_SetCommandButton(cmdOK);

    connect(txtP204Value, &QLineEdit::textChanged, this, &frmSetParameter::txtP204Value_Change);
    connect(cmdSendP204, &QPushButton::clicked, this, &frmSetParameter::cmdSendP204_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmSetParameter::cmdOK_Click);
}

void frmSetParameter::txtP204Value_Change()
{
    // Emptying a filled box emits textChanged and enters this handler once more; clearing an
    // already empty box emits nothing, so the nesting ends there.
    if (!ValidateNumeric(txtP204Value->text()))
        txtP204Value->clear();
    EnableSendButton();
}

void frmSetParameter::EnableSendButton()
{
    // Tests only for presence, because the change handler has already removed text that fails the
    // number check.
    cmdSendP204->setEnabled(!txtP204Value->text().isEmpty());
}

void frmSetParameter::cmdSendP204_Click()
{
    SendFactoryDefault(txtP204Value->text(), m_wizards);
}

void frmSetParameter::cmdOK_Click()
{
    closeWithClick();
}
