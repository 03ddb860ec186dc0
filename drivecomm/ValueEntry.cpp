/*
 * Lets the user replace a value shown in a label by typing into a box laid over it, and sends the
 * result to the drive. A left click on the label makes ValueEntryField swap label and box and
 * place the Enter and Esc buttons; keys and button clicks then meet in press, which calls
 * TextBox_KeyPress. Enter writes a parameter or a basic variable and shows what the drive reads
 * back, Esc drops the text, and either one brings the label back. The helpers work on plain
 * widgets and can be used without the class.
 */
#include "drivecomm/ValueEntry.h"

#include "CurrentDrive.h"
#include "common/DriveModels.h"
#include "common/Formatting.h"
#include "common/Records.h"
#include "drivecomm/DriveTypes.h"
#include "drivecomm/LinkAccess.h"
#include "drivecomm/Logging.h"
#include "drivecomm/ParameterTable.h"
#include "drivecomm/StatusDecoding.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace {

constexpr int kSecondsPerDay = 24 * 60 * 60;

// The label's text is not touched here, so after Esc the old value reappears.
void endEntry(QLabel *label, QLineEdit *textBox, QAbstractButton *cmdEnter, QAbstractButton *cmdEsc)
{
    textBox->hide();
    cmdEnter->hide();
    cmdEsc->hide();
    label->show();
}

QString modelAt(int address)
{
    return isDriveAddress(address) ? guDrive[std::size_t(address)].strType : QString();
}

// When the write fails the label keeps its old text. After a successful write the value is read
// back, so the label shows what the drive holds rather than what was typed.
void enterParameter(int address, QLabel *label, const QString &text, int number)
{
    if (Parameter_Send(address, number, text) != PellorClass::kWritten)
        return;
    const tCommResult readBack = Parameter_Receive(address, number);
    label->setText(ConvertToUserValue(number, readBack.strValue, modelAt(address)));
}

// The 13-bit speed units of a KVX-09 scale by P208, which the link must hold first.
bool handOverP208(int address, const QString &id)
{
    const int unit = guParameter[std::size_t(address)].intUnit[208];
    if (gobjPellor->ReadParameter(address, id, 208, unit) != PellorClass::kReadOk)
        return false;
    // The link must receive P208 before the basic variable is written, so this runs first and a
    // failed read stops the entry.
    gobjPellor->WriteP208Content(toDriveInteger(gobjPellor->ReaddblValue()));
    return true;
}

// Talks to gobjPellor directly, hence the check of address and link up front. Unlike the parameter
// entry, a failed write or read-back clears the label, so no value is shown that the drive did not
// confirm.
void enterBasicVariable(int address, QLabel *label, const QString &text, int number, int unit)
{
    if (!isDriveAddress(address) || !gobjPellor) {
        qCCritical(lcDriveComm) << "value entry without a link or at address" << address;
        label->clear();
        return;
    }
    const QString model = modelAt(address);
    const QString id = Convert_DriveNameToDriveId(model);
    if (model == model::KVX09 && !handOverP208(address, id)) {
        // Without the rated speed the value would be scaled wrongly: nothing is sent.
        CommBasicVariableError(PellorClass::kNotWritten, number);
        return;
    }
    if (gobjPellor->WriteBasicVariable(address, id, number, unit, text) != PellorClass::kWritten) {
        label->clear();
        return;
    }
    if (gobjPellor->ReadBasicVariable(address, id, number, unit) == PellorClass::kReadOk)
        label->setText(ConvertToUserValue(number, gobjPellor->ReadstrValue(), model));
    else
        label->clear();
}

} // namespace

// The geometry is copied unchanged, so label and box need the same parent widget. The whole text
// is selected, so the first key typed replaces the old value.
void ExchangeControl(QLabel *ctrSourceControl, QLineEdit *ctrDestinationControl)
{
    ctrDestinationControl->setGeometry(ctrSourceControl->geometry());
    ctrDestinationControl->setText(ctrSourceControl->text());
    ctrDestinationControl->setSelection(0, int(ctrDestinationControl->text().size()));
    ctrDestinationControl->show();
    ctrDestinationControl->raise();
    ctrDestinationControl->setFocus();
    ctrSourceControl->hide();
}

// Stacks the buttons under the control at its own size: for a box at y 100 with height 20, Enter
// lies at 120 and Esc at 140. The position of Esc is taken from Enter, so Enter has to be placed
// first.
void EnterEscVisible(QWidget *ctrControl, QAbstractButton *cmdEnter, QAbstractButton *cmdEsc)
{
    const QRect control = ctrControl->geometry();
    cmdEnter->setGeometry(
        control.x(), control.y() + control.height(), control.width(), control.height());
    cmdEnter->show();
    cmdEnter->raise();
    cmdEsc->setGeometry(
        control.x(), cmdEnter->y() + cmdEnter->height(), control.width(), control.height());
    cmdEsc->show();
    cmdEsc->raise();
}

void TextBox_KeyPress(int KeyAscii, int address, QLabel *label, QLineEdit *textBox,
    QAbstractButton *cmdEnter, QAbstractButton *cmdEsc, bool blnParameter, int number, int intUnit)
{
    if (KeyAscii == kKeyEsc) {
        endEntry(label, textBox, cmdEnter, cmdEsc);
        return;
    }
    if (KeyAscii != kKeyEnter)
        return;
    if (blnParameter)
        enterParameter(address, label, textBox->text(), number);
    else
        enterBasicVariable(address, label, textBox->text(), number, intUnit);
    // The entry ends after Enter whether or not the drive took the value; other keys returned
    // above and leave it open.
    endEntry(label, textBox, cmdEnter, cmdEsc);
}

// Accepts the beginnings of a number as well, since "-" has to pass before "-5" can be typed. A
// true result therefore does not mean that the text can be converted.
bool ValidateNumeric(const QString &strText)
{
    static const QStringList unfinished{QString(), QStringLiteral("."), QStringLiteral(","),
        QStringLiteral("-"), QStringLiteral("-."), QStringLiteral("-,")};
    return unfinished.contains(strText) || isNumeric(strText);
}

QString ElapsedTime(const QDateTime &dtmStart, const QDateTime &dtmThisTime)
{
    // Whole days drop out, so 25 hours show as "01:00:00". The remainder keeps the sign of the
    // difference: from 23:59:50 to 00:00:10 of the same date is -86380 seconds, and adding a day
    // gives "00:00:20".
    qint64 seconds = dtmStart.secsTo(dtmThisTime) % kSecondsPerDay;
    if (seconds < 0)
        seconds += kSecondsPerDay;
    return QTime(0, 0).addSecs(int(seconds)).toString(QStringLiteral("hh:mm:ss"));
}

void DisplayElapsedTime(QLabel *lblElapsedTime, const QString &strElapsedTime)
{
    lblElapsedTime->setText(strElapsedTime);
    // Draws at once, so the time also advances while the caller keeps the event loop from running.
    lblElapsedTime->repaint();
}

void ValueEntryEdit::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter and Esc are accepted and not passed to the base class, so they do not travel on to
        // the parent window, where a dialog would react to them.
        event->accept();
        emit keyPressed(kKeyEnter);
        return;
    case Qt::Key_Escape:
        event->accept();
        emit keyPressed(kKeyEsc);
        return;
    default:
        // The signal goes out before the box handles the key, so a listener still sees the text
        // without the new character. Keys that produce no text, such as the arrows, send no
        // signal.
        if (!event->text().isEmpty())
            emit keyPressed(event->text().at(0).unicode());
        QLineEdit::keyPressEvent(event);
    }
}

void ValueEntryEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    emit focusEntered();
}

// The widgets are only pointed to and must outlive their use here. With this object as context,
// the connections end when it is destroyed.
ValueEntryField::ValueEntryField(QLabel *label, ValueEntryEdit *edit, QAbstractButton *cmdEnter,
    QAbstractButton *cmdEsc, const Target &target, QObject *parent)
    : QObject(parent)
    , m_label(label)
    , m_edit(edit)
    , m_enter(cmdEnter)
    , m_esc(cmdEsc)
    , m_target(target)
{
    m_label->installEventFilter(this);
    connect(m_edit, &ValueEntryEdit::keyPressed, this, &ValueEntryField::press);
    connect(m_edit, &ValueEntryEdit::focusEntered, this,
        [this] { EnterEscVisible(m_edit, m_enter, m_esc); });
    connect(m_enter, &QAbstractButton::clicked, this, [this] { press(kKeyEnter); });
    connect(m_esc, &QAbstractButton::clicked, this, [this] { press(kKeyEsc); });
}

void ValueEntryField::begin()
{
    ExchangeControl(m_label, m_edit);
    // The buttons belong under the box even when the window has no focus to give it.
    EnterEscVisible(m_edit, m_enter, m_esc);
    emit started();
}

void ValueEntryField::press(int keyAscii)
{
    if (keyAscii != kKeyEnter && keyAscii != kKeyEsc)
        return;
    // The optional check can refuse Enter, which leaves the box open for correction and sends no
    // finished signal; Esc is never checked, so the user can always leave.
    if (keyAscii == kKeyEnter && m_check && !m_check(m_edit->text()))
        return;
    TextBox_KeyPress(keyAscii, m_target.address, m_label, m_edit, m_enter, m_esc,
        m_target.blnParameter, m_target.number, m_target.intUnit);
    emit finished();
}

bool ValueEntryField::eventFilter(QObject *watched, QEvent *event)
{
    // A disabled label offers no entry (the value behind it cannot be written).
    if (watched == m_label && m_label->isEnabled() && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        begin();
        // Returning true consumes the click; other events go on to the label as usual.
        return true;
    }
    return QObject::eventFilter(watched, event);
}
