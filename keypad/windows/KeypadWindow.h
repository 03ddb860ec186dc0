#pragma once

#include "ParameterBrowsing.h"

#include <QDateTime>
#include <QDialog>
#include <QFrame>
#include <QPixmap>
#include <QString>

class KeyedPanelBar;
class QAbstractButton;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QTimer;
class ValueEntryEdit;
struct tParameter;

// A lamp of a keypad window: a round shape whose fill colour says off (the button face),
// green or red.
class KeypadLamp : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor)
public:
    KeypadLamp(const QColor &fill, QWidget *parent);

    QColor fillColor() const { return m_fill; }
    void setFillColor(const QColor &fill);

    static QColor off(); // the button-face system colour (&H8000000F)
    static QColor green(); // 65280
    static QColor red(); // 255
    static QColor grey(); // the grey-text system colour (&H80000011)
    static QColor yellow(); // &HFFFF, a key frame while the key is held

    // A lamp is round; a key frame or an input lamp is a rectangle.
    void setRectangular(bool rectangular);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_fill;
    bool m_rectangular = false;
};

// What the on-screen keypads share: a dialog with a polling timer `tmrHMI`, the
// elapsed-time timer `tmrElapsedTime` and the reset-hint timer `tmrReset`, the window's
// view of the keyboard before its controls (key preview), its placement in the section
// named after the window followed by "Advanced", its indicator bar and its unloading.
//
// Esc and Enter belong to the entry boxes: the window neither closes on Esc nor presses a
// button on Enter. The poll never runs inside itself, and it is stopped while a message
// box is up (PollPause); a poll that lasts longer than the interval delays the next one.
// Works on the drive at gintDriveAddress.
//
// guDrive: read (the model and firmware at gintDriveAddress).
// guParameter: read (the table of gintDriveAddress).
// MyConf: read (the language, the sounds, the closing effect).
class KeypadWindow : public QDialog
{
    Q_OBJECT
public:
    ~KeypadWindow() override;

    // The launcher's part once the window is loaded: caption "HMI", the "Type" and
    // "DriveAddress" panels, the timers switched on, the default pointer, then the window
    // modally until the user closes it. A window that closed itself while it loaded is not
    // shown.
    void showFromLauncher();

    // The timers' handlers; tmrHMI_Timer is also run once while the window loads.
    void runPoll();
    void tmrElapsedTime_Timer();
    virtual void tmrReset_Timer() = 0;

    QTimer *pollTimer() const { return m_tmrHMI; }
    QTimer *resetTimer() const { return m_tmrReset; }

    // Stops the poll while it lives (a message box or a long step is up) and starts it
    // again afterwards, unless it was off or the window has unloaded meanwhile.
    class PollPause
    {
    public:
        explicit PollPause(KeypadWindow *window);
        ~PollPause();
        PollPause(const PollPause &) = delete;
        PollPause &operator=(const PollPause &) = delete;

    private:
        KeypadWindow *m_window;
        bool m_wasPolling;
    };

    // Key codes of the window's key handler.
    static constexpr int kKeyI = 73;
    static constexpr int kKeyO = 79;
    static constexpr int kKeyP = 80;
    static constexpr int kKeyAdd = 107; // plus of the numeric keypad
    static constexpr int kKeySubtract = 109; // minus of the numeric keypad
    static constexpr int kHelpContext = 66;

protected:
    KeypadWindow(const QString &name, int pollIntervalMs, QWidget *parent = nullptr);

    // One poll; never called inside another (runPoll guards it).
    virtual void tmrHMI_Timer() = 0;
    // The key handler that sees every key before the control with the focus.
    virtual void Form_KeyDown(int keyCode) = 0;
    // What the window's unloading adds before the common steps.
    virtual void Form_Unload() { }
    // The bar with the "OnOffLine", "ElapsedTime", "Type" and "DriveAddress" panels.
    virtual KeyedPanelBar *indicatorBar() const = 0;

    // Design helpers: controls placed in twips on the window (or on a frame).
    void placeTwips(QWidget *widget, int left, int top, int width, int height);
    QPushButton *addKey(const QString &name, const QString &caption, int left, int top, int width,
        int height, QWidget *parent = nullptr);
    QLabel *addLabel(const QString &name, const QString &caption, int left, int top, int width,
        int height, QWidget *parent = nullptr);
    QTextEdit *addTextBox(
        const QString &name, int left, int top, int width, int height, QWidget *parent = nullptr);
    ValueEntryEdit *addEntry(const QString &name, int left, int top, int width, int height);
    KeypadLamp *addLamp(
        const QString &name, const QColor &fill, int left, int top, int width, int height);
    // A bar across the window at `top` (twips): its panels on one line, or, given a number of
    // columns, in rows of that many, the bar as tall as the rows.
    KeyedPanelBar *addBar(const QString &name, int top, const QStringList &keys, int columns = 0);

    // The end of loading: the key preview over every control, the icon, the placement from
    // the settings, the start of the elapsed time.
    void finishLoading();

    // "NIMClick.wav" without waiting.
    static void clickSound();
    // A text id as the caption or tooltip LoadResStrings replaces.
    static QString idText(int textId) { return QString::number(textId); }
    // One step of a content key in the value box: the stepped value, or one warning beep at
    // the limit (ParameterBrowsing's steppedContent for parameter n of the table). True when
    // the box took a new value.
    bool stepValueBox(QLineEdit *box, int n, Browse direction, ZeroMaximum zeroMaximum) const;

    bool isUnloaded() const { return m_unloaded; }
    QString model() const;
    tParameter &table() const;

    QDateTime dtmStart;
    int intBlinkState = 0;

    // The key preview; a window that watches more of its controls calls this for the rest.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void keyPressEvent(QKeyEvent *event) override;
    void done(int result) override;

    QString m_name;
    QTimer *m_tmrHMI;
    QTimer *m_tmrElapsedTime;
    QTimer *m_tmrReset;
    bool m_inPoll = false;
    bool m_unloaded = false;
};

// The pictures of the keypads' image list: "Locked", "Unlocked" and "Refresh", drawn
// at the size of a status-bar panel; a null picture for any other key.
QPixmap keypadPicture(const QString &key);

// Puts the text into the box unless it already shows it (a poll rewrites its boxes every
// tick; laying out the same text again costs the processor for nothing).
void showText(QTextEdit *box, const QString &text);

// The key code the window's key handler sees for a key: letters and digits by their
// upper-case character, the plus and minus of the numeric keypad as 107 and 109; 0 for
// any other key.
int keyCodeOf(const QKeyEvent *event);
