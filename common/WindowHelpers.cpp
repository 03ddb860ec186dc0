/*
 * Styles, sizes and closes Qt windows, and translates twips and BGR colour numbers into Qt's
 * pixels and colours. Cursor_Initialize fills one shared cursor that the three cursor setters
 * read, so it belongs ahead of the windows that use them. A closing window passes through
 * unloadWindow, which stores its place first and then shrinks it through WipeFormInPlace and
 * WipeForm, the position going to twips and back on the way. setEnterButton differs from the rest:
 * it leaves an event filter on the window that keeps working after the call returns.
 */
#include "common/WindowHelpers.h"

#include "common/Logging.h"
#include "common/Settings.h"
#include "common/Sounds.h"
#include "common/WindowPlacement.h"
#include "platform/WindowFrame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLinearGradient>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtEndian>
#include <algorithm>

std::optional<QCursor> gpicSelectCursor;

namespace {

// A widget keeps its own copy of the cursor it is given, so a control set up before
// Cursor_Initialize has run stays with the system's hand afterwards.
QCursor selectCursor()
{
    return gpicSelectCursor.value_or(QCursor(Qt::PointingHandCursor));
}

// A cursor file keeps its hot spot in the directory entry of its first image.
QPoint hotSpotOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {-1, -1};
    // The file header takes 6 bytes and the hot spot lies 4 bytes into the entry that follows, so
    // x is at offset 10 and y at 12, two bytes each; 14 bytes cover both.
    const QByteArray header = file.read(14);
    if (header.size() < 14)
        return {-1, -1};
    const auto *bytes = reinterpret_cast<const uchar *>(header.constData());
    return {qFromLittleEndian<quint16>(bytes + 10), qFromLittleEndian<quint16>(bytes + 12)};
}

double logicalDpi(Qt::Orientation orientation)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 96.0;
    return orientation == Qt::Horizontal ? screen->logicalDotsPerInchX()
                                         : screen->logicalDotsPerInchY();
}

void paint(QLabel *label, const QColor &background, const QColor &text)
{
    // Starting from the label's own palette keeps its other colour roles; the fill must be
    // switched on as well, since a label does not paint its Window colour by itself.
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    label->setPalette(palette);
    label->setAutoFillBackground(true);
}

} // namespace

void Cursor_Initialize()
{
    const QString path = MyTarvenhold.strGraphics + QStringLiteral("/Cursor/Select.cur");
    const QPixmap picture(path, "cur");
    if (picture.isNull()) {
        qCWarning(lcCommon) << "no cursor picture" << path << "- using the system's hand";
        gpicSelectCursor = QCursor(Qt::PointingHandCursor);
        return;
    }
    const QPoint hotSpot = hotSpotOf(path);
    // When the header could not be read the hot spot is (-1, -1), and QCursor takes negative
    // coordinates to mean the centre of the picture.
    gpicSelectCursor = QCursor(picture, hotSpot.x(), hotSpot.y());
}

void Cursor_SetCommandButton(QAbstractButton *btButton)
{
    btButton->setCursor(selectCursor());
}

void Cursor_SetLabel(QLabel *lblLabel)
{
    lblLabel->setCursor(selectCursor());
}

void Cursor_SetImage(QLabel *image)
{
    image->setCursor(selectCursor());
}

void DisplayMode(QLabel *label, const QString &mode)
{
    label->setText(mode);
    // The comparison is exact, case included: "online" would get the cyan of the last branch.
    if (mode == u"Online")
        paint(label, colorFromBgr(65280), colorFromBgr(0));
    else if (mode == u"Offline")
        paint(label, colorFromBgr(255), colorFromBgr(0xFFFFFF));
    else
        paint(label, colorFromBgr(0xFFFF00), colorFromBgr(0));
}

void LoadFormIcon(QWidget *window)
{
    const QString path = MyTarvenhold.strGraphics + QStringLiteral("/Icon/General/Tarvenhold.ico");
    // QIcon reports no error for a missing file, so the check has to come before the icon is
    // replaced.
    if (!QFileInfo(path).isFile()) {
        qCWarning(lcCommon) << "no window icon" << path;
        return;
    }
    window->setWindowIcon(QIcon(path));
}

void Dither(QWidget *vForm, qint32 intColor)
{
    // Which channels run from 255 at the top down to black at the bottom.
    bool red = false;
    bool green = false;
    bool blue = false;
    // The numbers hold blue in the high byte and red in the low one: 0xFF0000 is blue, and 65535
    // (0x00FFFF) is red plus green, yellow.
    switch (intColor) {
    case 0xFF0000:
        blue = true;
        break;
    case 255:
        red = true;
        break;
    case 65280:
        green = true;
        break;
    case 65535:
        red = green = true;
        break;
    case 0xFF00FF:
        red = blue = true;
        break;
    case 0xFFFF00:
        green = blue = true;
        break;
    default:
        return;
    }
    QLinearGradient gradient(0, 0, 0, 1);
    // In object mode 0 to 1 spans the height of whatever is painted, so the fade follows the
    // window when it is resized.
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0, QColor(red ? 255 : 0, green ? 255 : 0, blue ? 255 : 0));
    gradient.setColorAt(1, Qt::black);
    QPalette palette = vForm->palette();
    palette.setBrush(QPalette::Window, QBrush(gradient));
    vForm->setPalette(palette);
    vForm->setAutoFillBackground(true);
}

void WipeForm(int intLeft, int intTop, QWidget *window)
{
    const int steps = MyConf.intShrinkEffect;
    // The zero test also protects the two divisions by steps below.
    if (MyConf.strShrinkEffect == u"No" || steps == 0)
        return;
    // A layout that dictates the window's size would hold it against the shrinking, so its
    // constraint goes before the window's own limits are lifted.
    if (window->layout())
        window->layout()->setSizeConstraint(QLayout::SetNoConstraint);
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const double widthStep = window->width() / double(steps);
    const double heightStep = window->height() / double(steps);
    const QPoint topLeft(
        twipsToPixels(intLeft, Qt::Horizontal), twipsToPixels(intTop, Qt::Vertical));
    // The running size stays fractional so that rounding does not add up. With 10 steps a window
    // 400 wide loses 40 each time and, after 9 passes, ends 40 wide, not at zero.
    double width = window->width();
    double height = window->height();
    for (int k = 1; k < steps; ++k) {
        width -= widthStep;
        height -= heightStep;
        window->move(topLeft);
        window->resize(qRound(width), qRound(height));
    }
}

void WipeFormInPlace(QWidget *window)
{
    // WipeForm expects twips. At 96 dpi a pixel is 15 twips, so x = 100 becomes 1500 and converts
    // back to 100.
    WipeForm(qRound(pixelsToTwips(window->x())), qRound(pixelsToTwips(window->y(), Qt::Vertical)),
        window);
}

namespace {

const QString kEnterButtonRule = QStringLiteral("EnterButtonRule");

// Return, or Enter of the keypad, with no other modifier: the keys a dialog gives to its
// default button.
bool isEnterKey(const QKeyEvent &key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    return (key.key() == Qt::Key_Return && modifiers == Qt::NoModifier)
        || (key.key() == Qt::Key_Enter
            && (modifiers == Qt::NoModifier || modifiers == Qt::KeypadModifier));
}

// The window's Enter rule, kept with the window: applied when set and at every showing,
// before a dialog would pick an auto-default button of its own. Taking auto-default away
// also takes Enter from a push button: the key would pass on to the window, and a dialog
// would press its default button. The rule watches each button and presses the one that
// gets Enter itself.
class EnterButtonRule : public QObject
{
public:
    explicit EnterButtonRule(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        setObjectName(kEnterButtonRule);
        window->installEventFilter(this);
    }

    void setButton(QPushButton *button)
    {
        m_button = button;
        apply();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window) {
            if (event->type() == QEvent::Show)
                apply();
            // The window's own events are only observed; returning false lets the showing go on as
            // usual.
            return false;
        }
        // Enter on a push button presses it, as Space does, and no other.
        auto *button = qobject_cast<QPushButton *>(watched);
        if (button && event->type() == QEvent::KeyPress
            && isEnterKey(*static_cast<QKeyEvent *>(event)) && button->isEnabled()) {
            button->click();
            return true;
        }
        return false;
    }

private:
    void apply()
    {
        for (QPushButton *button : m_window->findChildren<QPushButton *>()) {
            // findChildren also descends into dialogs parented to this window; their buttons
            // report another window() and are left alone. For the same reason m_window must be a
            // top-level window, or no button would match.
            if (button->window() != m_window)
                continue;
            button->setAutoDefault(false);
            button->setDefault(button == m_button);
            button->installEventFilter(this); // once: a second install replaces the first
        }
    }

    QWidget *m_window;
    // Turns null if the button is deleted, after which apply makes no button the default instead
    // of comparing with a dangling pointer.
    QPointer<QPushButton> m_button;
};

} // namespace

void setEnterButton(QWidget *window, QPushButton *enterButton)
{
    // Only this routine names an object so.
    auto *rule = static_cast<EnterButtonRule *>(
        window->findChild<QObject *>(kEnterButtonRule, Qt::FindDirectChildrenOnly));
    // The window becomes the rule's parent and deletes it, so nothing here has to free it.
    if (!rule)
        rule = new EnterButtonRule(window);
    rule->setButton(enterButton);
}

void unloadWindow(QWidget *window, const QString &section)
{
    // Storing comes first, so the place saved is the one the user left, before the closing effect
    // moves or resizes the window.
    storeWindowPlacement(window, section);
    Sound_CloseWindow();
    WipeFormInPlace(window);
}

void WaitForEventsToFinish(int NbrTimes)
{
    // Handlers run inside this loop, so slots may change or close windows before the caller
    // continues. With nothing pending a pass returns at once; zero or less does nothing.
    for (int i = 0; i < NbrTimes; ++i)
        QCoreApplication::processEvents();
}

QPoint centredOnScreen(QWidget *window)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return window->pos();
    // Asking for the id forces the native window into being; before that windowHandle() may be
    // null and no frame could be measured.
    window->winId();
    const QWindow *handle = window->windowHandle();
    const QSize outer
        = handle ? window->size().grownBy(platform::frameMargins(*handle)) : window->size();
    const QRect area = screen->availableGeometry();
    // An area of 1920 x 1040 at (0, 0) and an outer size of 800 x 600 give (560, 220). A window
    // larger than the area gets a corner outside it.
    return {area.x() + (area.width() - outer.width()) / 2,
        area.y() + (area.height() - outer.height()) / 2};
}

int twipsToPixels(double twips, Qt::Orientation orientation)
{
    // An inch has 1440 twips, so at 96 dpi, also the fallback without a screen, 1500 twips make
    // 100 pixels.
    return qRound(twips * logicalDpi(orientation) / 1440.0);
}

double pixelsToTwips(int pixels, Qt::Orientation orientation)
{
    return pixels * 1440.0 / logicalDpi(orientation);
}

int twipsWidthForContent(const QWidget *control, double widthTwips)
{
    return std::max(twipsToPixels(widthTwips), control->sizeHint().width());
}

void growToContent(QWidget *control)
{
    const QSize size = control->size().expandedTo(control->sizeHint());
    // Equal limits mark a fixed width. They must move before the resize, which is held within
    // them: a control fixed at 100 with a hint of 130 would otherwise stay at 100.
    if (control->minimumWidth() == control->maximumWidth())
        control->setFixedWidth(size.width());
    if (control->minimumHeight() == control->maximumHeight())
        control->setFixedHeight(size.height());
    control->resize(size);
}

QColor colorFromBgr(qint64 color)
{
    // The 64-bit argument lets the test work for 0x8000000F given as a positive number or as a
    // negative 32-bit one. Only the low byte then picks the colour: 15, the button face.
    if (color & 0x80000000) {
        const QPalette palette = QApplication::palette();
        switch (color & 0xFF) {
        case 5: // window background
            return palette.color(QPalette::Base);
        case 8: // window text
            return palette.color(QPalette::Text);
        case 12: // application workspace
            return palette.color(QPalette::Dark);
        case 15: // button face
            return palette.color(QPalette::Button);
        case 17: // grey (disabled) text
            return palette.color(QPalette::Disabled, QPalette::WindowText);
        default:
            return palette.color(QPalette::Window);
        }
    }
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

qint32 bgrFromColor(const QColor &color)
{
    // Alpha is dropped. Red 255, green 128, blue 0 give 255 + 32768 = 33023, which colorFromBgr
    // turns back into the same colour.
    return qint32(color.red() | (color.green() << 8) | (color.blue() << 16));
}
