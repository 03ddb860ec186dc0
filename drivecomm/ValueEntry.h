#pragma once

#include <QDateTime>
#include <QLineEdit>
#include <QObject>
#include <QString>
#include <functional>

class QAbstractButton;
class QLabel;

// Values typed in place: a click on a value label lays a text box over it with an Enter
// and an Esc button underneath; Enter writes the typed value to the drive and shows what
// the drive then holds, Esc abandons the entry and sends nothing. Needs the deliverable's
// link open (SerialPortInitialize) and, for parameters, the address's description loaded.
//
// Records: TextBox_KeyPress reads guDrive and guParameter.

inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEsc = 27;

// Lays the text box over the label (same geometry), gives it the label's text, all of it
// selected, shows it in front with the focus, and hides the label.
void ExchangeControl(QLabel *ctrSourceControl, QLineEdit *ctrDestinationControl);
// Places the Enter button directly under the control and the Esc button under Enter, each
// as wide and high as the control, and shows them in front.
void EnterEscVisible(QWidget *ctrControl, QAbstractButton *cmdEnter, QAbstractButton *cmdEsc);
// Esc (27): ends the entry, nothing written. Enter (13): writes the text box's text to the
// parameter (blnParameter) or basic variable `number` of the drive at `address`; when the
// drive accepted it the label shows the value read back (ConvertToUserValue), else a
// parameter's label keeps its caption and a basic variable's label is emptied; then ends
// the entry. A KVX-09 basic variable is scaled by P208: when P208 cannot be read nothing
// is written, the write error is shown and the label keeps its caption. No other key does
// anything.
void TextBox_KeyPress(int KeyAscii, int address, QLabel *label, QLineEdit *textBox,
    QAbstractButton *cmdEnter, QAbstractButton *cmdEsc, bool blnParameter, int number, int intUnit);

// True for a number in the user's notation and for what may still become one while it is
// typed: "", ".", ",", "-", "-." and "-,".
bool ValidateNumeric(const QString &strText);

// The time from dtmStart to dtmThisTime as "hh:mm:ss", starting again at "00:00:00" after
// each whole day.
QString ElapsedTime(const QDateTime &dtmStart, const QDateTime &dtmThisTime);
// Shows the text in the label and repaints it at once.
void DisplayElapsedTime(QLabel *lblElapsedTime, const QString &strElapsedTime);

// The text box of a value entry. Enter and Esc are reported as the key codes 13 and 27
// and go no further (a dialog neither presses its default button nor closes); any other
// typed character is reported by its code and then edited as usual.
class ValueEntryEdit : public QLineEdit
{
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

signals:
    void keyPressed(int keyAscii);
    void focusEntered();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
};

// Wires one value entry: a click on the label starts it (ExchangeControl) unless the label
// is disabled, the box's focus places the buttons (EnterEscVisible), and Enter and Esc,
// typed or clicked, go to TextBox_KeyPress. A window that refuses some entries before they
// are written sets a check; a refused Enter leaves the entry open.
class ValueEntryField : public QObject
{
    Q_OBJECT

public:
    struct Target
    {
        int address = 0; // 1..30
        bool blnParameter = true;
        int number = 0; // parameter or basic-variable number
        int intUnit = 7; // the unit of a basic variable
    };

    ValueEntryField(QLabel *label, ValueEntryEdit *edit, QAbstractButton *cmdEnter,
        QAbstractButton *cmdEsc, const Target &target, QObject *parent = nullptr);

    void setTarget(const Target &target) { m_target = target; }
    const Target &target() const { return m_target; }
    void setEnterCheck(std::function<bool(const QString &)> check) { m_check = std::move(check); }

    void begin();
    void press(int keyAscii);

signals:
    void started();
    void finished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_label;
    ValueEntryEdit *m_edit;
    QAbstractButton *m_enter;
    QAbstractButton *m_esc;
    Target m_target;
    std::function<bool(const QString &)> m_check;
};
