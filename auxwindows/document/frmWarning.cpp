#include "frmWarning.h"

#include "auxwindows/document/TextIds.h"
#include "common/Messages.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <iterator>

namespace {

constexpr int kLines[] = {texts::WarningLine1, texts::WarningLine2, texts::WarningLine3,
    texts::WarningLine4, texts::WarningLine5, texts::WarningLine6};
constexpr int kLineCount = int(std::size(kLines));
constexpr double kLineTops[kLineCount] = {3.0, 3.8, 4.6, 5.4, 6.2, 7.0};

// The title is drawn four times, each copy a little further right and down, for a
// shadowed look: colour, offset added to the centred left edge, top edge (tenths of the
// window's inner width and height).
struct TitleCopy
{
    QColor colour;
    double offset;
    double top;
};
const TitleCopy kTitleCopies[] = {
    {Qt::black, 0.0, 0.8},
    {Qt::red, 0.05, 0.85},
    {Qt::white, 0.1, 0.9},
    {Qt::red, 0.15, 0.95},
};

// Draws text with its top edge at `top` (pixels), centred on the width, shifted right.
void drawCentred(QPainter &painter, const QString &text, double top, double shift)
{
    const QFontMetricsF metrics(painter.font(), painter.device());
    const double width = metrics.horizontalAdvance(text);
    const double left = (painter.device()->width() - width) / 2.0 + shift;
    painter.drawText(QPointF(left, top + metrics.ascent()), text);
}

// The font at its size, made smaller when the widest text would not fit across the room:
// where Arial is missing, its substitute may be wider.
QFont fittingFont(QFont font, const QStringList &texts, const QPaintDevice *device, double room)
{
    while (font.pointSizeF() > 4.0) {
        const QFontMetricsF metrics(font, device);
        double widest = 0.0;
        for (const QString &text : texts)
            widest = std::max(widest, metrics.horizontalAdvance(text));
        if (widest <= room)
            break;
        font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    return font;
}

} // namespace

frmWarning::frmWarning()
    : DocumentWindow(QStringLiteral("frmWarning"), 8400, 3915, texts::WarningTitle, 83)
    , tmrFlash(new QTimer(this))
{
    addPicture(QStringLiteral("imgWarning"), QStringLiteral("Document/Warning.svg"),
        twips(180, 360, 480, 480));
    QPushButton *cmdOK = addOkButton(twips(3533, 3360, 1335, 375));
    setEnterButton(this, cmdOK);
    setEscapeButton(cmdOK);

    loadTextsIconAndCursor();
    for (int line : kLines)
        m_lines << languageText(line);
    Dither(this, 255);
    placeWindow();

    tmrFlash->setObjectName(QStringLiteral("tmrFlash"));
    tmrFlash->setInterval(500);
    connect(tmrFlash, &QTimer::timeout, this, [this] { QApplication::alert(this); });
    tmrFlash->start();
}

QString frmWarning::drawnTitle() const
{
    return QString::fromLatin1(kProgramTitle);
}

void frmWarning::done(int result)
{
    tmrFlash->stop();
    DocumentWindow::done(result);
}

void frmWarning::paintEvent(QPaintEvent *)
{
    // The gradient is the window's background; the texts go over it.
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const double unitX = width() / 10.0;
    const double unitY = height() / 10.0;

    const double room = width() - 2.0 * twipsToPixels(120);

    painter.setFont(fittingFont(QFont(QStringLiteral("Arial"), 24, QFont::Bold, true),
        {drawnTitle()}, this, room - kTitleCopies[3].offset * unitX));
    for (const TitleCopy &copy : kTitleCopies) {
        painter.setPen(copy.colour);
        drawCentred(painter, drawnTitle(), copy.top * unitY, copy.offset * unitX);
    }

    painter.setFont(
        fittingFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold, false), m_lines, this, room));
    painter.setPen(colorFromBgr(16776960));
    for (int i = 0; i < m_lines.size(); ++i)
        drawCentred(painter, m_lines[i], kLineTops[i] * unitY, 0.0);
}
