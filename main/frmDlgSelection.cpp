/*
 * Asks the user to pick one entry from a drop-down list and keeps the answer for the caller to
 * read after exec(). The layout is worked out in SetDlgSize() from the sizes of the texts, in
 * twips, with px() and pxDown() converting to pixels and tw() and twDown() converting back. Texts
 * set later are not measured until it runs again. The constructor notes whether the hourglass was
 * shown and switches to the arrow; the destructor brings the hourglass back, so it returns when
 * the object is destroyed, not when the dialog closes.
 */
#include "frmDlgSelection.h"

#include "common/MousePointer.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "main/TextIds.h"
#include "platform/Help.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

namespace {

int px(double twips)
{
    return twipsToPixels(twips);
}

// Vertical distances have their own conversion because the two axes may have different scales; use
// this for tops and heights, px() for lefts and widths.
int pxDown(double twips)
{
    return twipsToPixels(twips, Qt::Vertical);
}

double tw(int pixels)
{
    return pixelsToTwips(pixels);
}

double twDown(int pixels)
{
    return pixelsToTwips(pixels, Qt::Vertical);
}

} // namespace

frmDlgSelection::frmDlgSelection(QWidget *parent)
    : QDialog(parent)
    , m_lblMessage(new QLabel(this))
    , m_lblInfo(new QLabel(this))
    , m_cboSelection(new QComboBox(this))
    , m_cmdOK(new QPushButton(QString::number(texts::ButtonOk), this))
    , m_cmdCancel(new QPushButton(QString::number(texts::ButtonCancel), this))
    , m_hourglassBefore(isHourglassShown())
{
    setObjectName(QStringLiteral("frmDlgSelection"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
        | Qt::WindowCloseButtonHint);
    m_lblMessage->setObjectName(QStringLiteral("lblMessage"));
    m_lblInfo->setObjectName(QStringLiteral("lblInfo"));
    m_cboSelection->setObjectName(QStringLiteral("cboSelection"));
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cmdOK->setToolTip(QString::number(texts::ButtonOkToolTip));
    m_cmdCancel->setToolTip(QString::number(texts::ButtonCancelToolTip));
    m_cmdOK->setDefault(true);
    m_cmdOK->setAutoDefault(true);
    // Keeps OK as the button Enter presses, even while Cancel has the focus.
    m_cmdCancel->setAutoDefault(false);

    m_lblMessage->move(px(120), pxDown(240));
    // The top of 0 is provisional: SetDlgSize() puts this label under the message.
    m_lblInfo->move(px(120), 0);
    m_cboSelection->setFixedSize(px(1335), pxDown(315));
    m_cmdOK->setFixedSize(px(1215), pxDown(375));
    m_cmdCancel->setFixedSize(px(1215), pxDown(375));

    connect(m_cmdOK, &QPushButton::clicked, this, [this] {
        // Set before accept(), whose call to done() leaves the state as it is.
        m_state = true;
        accept();
    });
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] {
        m_state = false;
        reject();
    });

    LoadResStrings(this);
    LoadFormIcon(this);
    Cursor_Initialize();
    Cursor_SetCommandButton(m_cmdOK);
    Cursor_SetCommandButton(m_cmdCancel);
    // The dialog shows the arrow even while its caller shows the hourglass.
    showDefaultPointer();
}

frmDlgSelection::~frmDlgSelection()
{
    if (m_hourglassBefore)
        showHourglass();
}

void frmDlgSelection::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && m_helpContextId != 0) {
        platform::showHelp(currentHelpFile(), m_helpContextId);
        return;
    }
    QDialog::keyPressEvent(event);
}

// Esc and the close box end the dialog as Cancel does.
void frmDlgSelection::done(int result)
{
    // Also resets the state when the same object is shown again: an earlier OK does not survive a
    // later dismissal.
    if (result != QDialog::Accepted)
        m_state = false;
    QDialog::done(result);
}

void frmDlgSelection::SetDlgSize()
{
    // Both labels must take the size of their texts before anything is measured below.
    m_lblMessage->adjustSize();
    m_lblInfo->adjustSize();
    const double messageLeft = tw(m_lblMessage->x());
    const double messageTop = twDown(m_lblMessage->y());
    const double messageWidth = tw(m_lblMessage->width());
    const double messageHeight = twDown(m_lblMessage->height());
    const double infoLeft = tw(m_lblInfo->x());
    const double infoWidth = tw(m_lblInfo->width());
    const double infoHeight = twDown(m_lblInfo->height());
    const double listWidth = tw(m_cboSelection->width());
    const double okWidth = tw(m_cmdOK->width());
    const double okHeight = twDown(m_cmdOK->height());
    const double cancelWidth = tw(m_cmdCancel->width());

    const double infoTop = messageTop + messageHeight;
    m_lblInfo->move(m_lblInfo->x(), pxDown(infoTop));
    m_cboSelection->move(px(infoLeft + infoWidth + 200), pxDown(infoTop));
    // With the message at 240 and both labels 255 high, infoTop is 495, the buttons start at 495 +
    // 255 + 600 = 1350 and the window is 1350 + 375 + 585 = 2310 high.
    const double buttonTop = infoTop + infoHeight + 600;
    const double windowHeight = buttonTop + okHeight + 585;
    // The widest row decides. With an info label 900 wide and a message 3000 wide, the list row
    // ends at 120 + 900 + 200 + 1335 = 2555 and the message at 3120, so the content is 3240. The
    // buttons need 1215 + 1215 + 352 = 2782, so the window becomes 3240 + 90 = 3330.
    const double contentWidth
        = std::max(infoLeft + infoWidth + 200 + listWidth, messageLeft + messageWidth) + 120;
    const double windowWidth = std::max(contentWidth, okWidth + cancelWidth + 352) + 90;

    setFixedSize(px(windowWidth), pxDown(windowHeight));
    const double innerWidth = windowWidth;
    // The buttons sit 56 twips either side of the middle: for a width of 3330, OK runs from 394 to
    // 1609 and Cancel starts at 1721.
    m_cmdOK->move(px(innerWidth / 2 - 56 - okWidth), pxDown(buttonTop));
    m_cmdCancel->move(px(innerWidth / 2 + 56), pxDown(buttonTop));

    // Uses the full size of the primary screen, not just its work area. Without a screen the
    // window stays where it is.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move((area.width() - width()) / 2, (area.height() - height()) / 2);
    }
}

QString frmDlgSelection::ReturnSelection() const
{
    // With nothing chosen the index is -1 and the text comes back empty.
    return m_cboSelection->itemText(m_cboSelection->currentIndex());
}

int frmDlgSelection::ReturnSelectionIndex() const
{
    return m_cboSelection->currentIndex();
}

QString frmDlgSelection::ReturnSelectionText() const
{
    return m_cboSelection->currentText();
}

void frmDlgSelection::SetMessage(const QString &message)
{
    m_lblMessage->setText(message);
}

void frmDlgSelection::SetTitle(const QString &title)
{
    setWindowTitle(title);
}

void frmDlgSelection::SetLabel(const QString &label)
{
    m_lblInfo->setText(label);
}

void frmDlgSelection::SetItems(const QStringList &items)
{
    m_cboSelection->clear();
    // Adding items to an empty combo box makes the first one current, so the index has to be reset
    // after this call, not before it.
    m_cboSelection->addItems(items);
    // Nothing is chosen until the caller preselects an item.
    m_cboSelection->setCurrentIndex(-1);
}
