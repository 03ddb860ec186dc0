#include "frmLumeno.h"

#include "LumenoLogging.h"
#include "common/WindowHelpers.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

QRect twips(int left, int top, int width, int height)
{
    return {twipsToPixels(left), twipsToPixels(top, Qt::Vertical), twipsToPixels(width),
        twipsToPixels(height, Qt::Vertical)};
}

// intRun / highest × 100 in single precision, as a whole number with halves rounded away
// from zero, then " %". The lowest value plays no part: of 1..30, step 1 is 3 %. A highest
// value of 0 has no percentage; it shows 0 %.
QString percentageText(int intRun, int highest)
{
    if (highest == 0)
        return QStringLiteral("0 %");
    const float percentage = float(intRun) / float(highest) * 100.0f;
    return QString::number(std::lround(percentage)) + QStringLiteral(" %");
}

} // namespace

frmLumeno::frmLumeno()
    : QWidget(nullptr,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | Qt::MSWindowsFixedSizeDialogHint)
    , prgLumeno(new QProgressBar(this))
    , lblPercentage(new QLabel(this))
{
    setObjectName(QStringLiteral("frmLumeno"));
    setFixedSize(twipsToPixels(3495), twipsToPixels(555, Qt::Vertical));
    // The operation goes on behind the window; closing it must never end the program.
    setAttribute(Qt::WA_QuitOnClose, false);

    prgLumeno->setObjectName(QStringLiteral("prgLumeno"));
    prgLumeno->setGeometry(twips(120, 240, 3252, 228));
    prgLumeno->setRange(0, 100);
    prgLumeno->setValue(0);
    prgLumeno->setTextVisible(false);

    lblPercentage->setObjectName(QStringLiteral("lblPercentage"));
    lblPercentage->setGeometry(twips(1260, 0, 876, 252));
    lblPercentage->setAlignment(Qt::AlignCenter);

    LoadFormIcon(this);

    m_heldPaint.setSingleShot(true);
    connect(&m_heldPaint, &QTimer::timeout, this, &frmLumeno::paintHeldPosition);
}

bool frmLumeno::setRange(int intMin, int intMax)
{
    if (intMin > intMax)
        return false;
    // The bar would move a value outside the new range to "no value"; the position stays
    // shown at the nearest end instead, as the label keeps its last percentage.
    const int value = std::clamp(prgLumeno->value(), intMin, intMax);
    prgLumeno->setRange(intMin, intMax);
    prgLumeno->setValue(value);
    m_paintNextStep = true;
    return true;
}

int frmLumeno::lowest() const
{
    return prgLumeno->minimum();
}

void frmLumeno::showPosition(int intRun)
{
    const int position = std::clamp(intRun, prgLumeno->minimum(), prgLumeno->maximum());
    if (position != intRun)
        qCWarning(lcLumeno) << "step" << intRun << "is outside" << prgLumeno->minimum() << ".."
                            << prgLumeno->maximum() << "- showing" << position;
    // The first step of a range and its end are painted at once.
    if (std::exchange(m_paintNextStep, false) || position == prgLumeno->maximum())
        m_sincePaint.invalidate();
    // The label first: the bar may paint the window at once when its value moves.
    lblPercentage->setText(percentageText(position, prgLumeno->maximum()));
    prgLumeno->setValue(position);
}

bool frmLumeno::event(QEvent *event)
{
    // Every paint of the window's changes comes through here, asked at once (the bar's own
    // repaint) or with the next events (the label). One that comes too soon is held: what
    // changed stays to be painted when its turn comes.
    if (event->type() == QEvent::UpdateRequest) {
        if (m_sincePaint.isValid() && m_sincePaint.elapsed() < kPaintInterval) {
            if (!m_heldPaint.isActive())
                m_heldPaint.start(int(kPaintInterval - m_sincePaint.elapsed()));
            return true;
        }
        m_heldPaint.stop();
        m_sincePaint.start();
    }
    return QWidget::event(event);
}

void frmLumeno::paintHeldPosition()
{
    m_sincePaint.invalidate();
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(this, &request);
}

void frmLumeno::unload()
{
    m_unloading = true;
    WipeFormInPlace(this);
    close();
}

void frmLumeno::closeEvent(QCloseEvent *event)
{
    // The user cannot stop an operation by closing its progress window.
    if (m_unloading)
        event->accept();
    else
        event->ignore();
}
