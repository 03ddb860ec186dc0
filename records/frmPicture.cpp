/*
 * Decodes an image file and shows it in a modal window of fixed size, whose image and frame are
 * recomputed in twips whenever the width changes. showPicture decodes first, so the viewer is
 * built only for a readable picture. setPicture must run before the window is shown, since it sets
 * the natural size and the ratio from which updSize_Change derives heights. Closing goes through
 * done, which has unload store the chosen width and the place.
 */
#include "frmPicture.h"

#include "DataLogging.h"
#include "DataVariables.h"
#include "DataWindow.h"
#include "common/Files.h"
#include "common/Messages.h"
#include "common/MousePointer.h"
#include "common/Settings.h"
#include "common/Sounds.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "common/WindowPlacement.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "platform/SettingsStore.h"
#include "records/TextIds.h"

#include <QDir>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <cmath>

namespace {

const QString kSection = QStringLiteral("frmPicture");
constexpr int kHelpContext = 1;
constexpr int kImageLeft = 60; // twips
constexpr int kImageTop = 420;
constexpr int kExtraWidth = 240;
// With the image at 60 and 420, the totals leave 240 - 60 = 180 twips to its right and 774 - 420 =
// 354 below it.
constexpr int kExtraHeight = 324 + 90 + 360;
constexpr int kSmallestWidth = 1920;
constexpr int kWidthStep = 200;
constexpr int kScreenMargin = 400;
// Red is the low byte here, so this value is full blue and green without red; read as RRGGBB it
// would be yellow.
constexpr qint32 kCyan = 0xFFFF00; // &H00BBGGRR

QRect twipsRect(int left, int top, int width, int height)
{
    return {twipsToPixels(left), twipsToPixels(top, Qt::Vertical), twipsToPixels(width),
        twipsToPixels(height, Qt::Vertical)};
}

// Keeps the upper limit from falling below the lower one: without a screen, 0 - 400 = -400 gives
// way to 1920, and the range is the single value 1920.
int largestWidth()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen ? qRound(pixelsToTwips(screen->size().width())) : 0;
    return std::max(kSmallestWidth, screenWidth - kScreenMargin);
}

} // namespace

void showPicture(const QString &caption, const QString &path)
{
    QImage picture;
    if (!path.isEmpty()) {
        QImageReader reader(resolveFileName(path));
        picture = reader.read();
        if (picture.isNull())
            qCWarning(lcData) << "picture" << path << "not shown:" << reader.errorString();
    }
    // An empty path skips the reader and ends here too, with the message but without a log entry.
    if (picture.isNull()) {
        using namespace platform::MessageStyle;
        QDMsg(languageText(texts::PictureNotShown) + QStringLiteral("\r\n")
                + QDir::toNativeSeparators(path),
            Ok | Exclamation, currentHelpFile());
        return;
    }
    frmPicture viewer;
    viewer.setPicture(caption, picture);
    viewer.exec();
}

frmPicture::frmPicture()
    : QDialog(nullptr,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::WindowMinimizeButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , imgEquipment(new QLabel(this))
    , updSize(new QSpinBox(this))
    , cmdDefault(new QPushButton(QString::number(texts::Default), this))
{
    setObjectName(QStringLiteral("frmPicture"));
    imgEquipment->setObjectName(QStringLiteral("imgEquipment"));
    imgEquipment->setScaledContents(true);
    updSize->setObjectName(QStringLiteral("updSize"));
    updSize->setToolTip(QString::number(texts::ChangeSize));
    // The value is reported when typing is finished, not at each digit, so the window does not
    // jump while a width is being entered.
    updSize->setKeyboardTracking(false);
    updSize->setGeometry(twipsRect(60, 60, 1100, 300));
    cmdDefault->setObjectName(QStringLiteral("cmdDefault"));
    cmdDefault->setToolTip(QString::number(texts::DefaultTip));
    // As an auto-default button it would also be pressed by the Enter that finishes a typed width,
    // undoing that width.
    cmdDefault->setAutoDefault(false);
    cmdDefault->setGeometry(twipsRect(1220, 45, 900, 330));
    connect(cmdDefault, &QPushButton::clicked, this, &frmPicture::cmdDefault_Click);

    LoadResStrings(this);
    LoadFormIcon(this);
    Cursor_Initialize();
    Cursor_SetCommandButton(cmdDefault);
    Dither(this, kCyan);
    QDir::setCurrent(MyTarvenhold.strHelps);
    showDefaultPointer();
}

void frmPicture::setPicture(const QString &caption, const QImage &picture)
{
    setWindowTitle(caption);
    imgEquipment->setPixmap(QPixmap::fromImage(picture));
    m_naturalWidth = qRound(pixelsToTwips(picture.width()));
    m_naturalHeight = qRound(pixelsToTwips(picture.height(), Qt::Vertical));
    m_width = m_naturalWidth;
    m_height = m_naturalHeight;
    gdblPictureRatio = double(m_naturalHeight) / double(m_naturalWidth);

    updSize->setRange(kSmallestWidth, largestWidth());
    updSize->setSingleStep(kWidthStep);
    updSize->setValue(m_width);
    bool ok = false;
    // With nothing stored, or a text that is not a number, ok stays false and the natural width
    // stands.
    const int stored = platform::SettingsStore().get(kSection, caption).trimmed().toInt(&ok);
    if (ok)
        updSize->setValue(stored);
    // The value may have been clamped to the range without a change to report.
    updSize_Change(updSize->value());
    // Connected after the values above are set, so that they do not resize the window one by one.
    connect(updSize, &QSpinBox::valueChanged, this, &frmPicture::updSize_Change);

    // updSize_Change returns early when the control holds the natural width, so the first layout
    // has to be made here.
    applyGeometry();
    restoreWindowPlacement(this, kSection);
}

void frmPicture::updSize_Change(int value)
{
    if (m_width == value)
        return;
    m_width = value;
    m_height = int(std::lround(m_width * gdblPictureRatio));
    applyGeometry();
}

void frmPicture::cmdDefault_Click()
{
    playClick();
    // Set before the control, so that a change it reports finds the width already equal and the
    // exact natural height is kept instead of one rounded from the ratio. A natural width of 1500
    // makes the control hold 1920, and the picture then follows to 1920.
    m_width = m_naturalWidth;
    m_height = m_naturalHeight;
    applyGeometry();
    updSize->setValue(m_width);
    // A natural width outside the range is shown at the nearest width the range allows.
    updSize_Change(updSize->value());
}

void frmPicture::applyGeometry()
{
    imgEquipment->setGeometry(twipsRect(kImageLeft, kImageTop, m_width, m_height));
    setFixedSize(
        twipsToPixels(m_width + kExtraWidth), twipsToPixels(m_height + kExtraHeight, Qt::Vertical));
    Dither(this, kCyan);
    imgEquipment->raise();
}

void frmPicture::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        platform::showHelp(currentHelpFile(), kHelpContext);
        return;
    }
    QDialog::keyPressEvent(event);
}

// Escape and the close box arrive here by way of QDialog::reject, so the place and width are
// stored before the window is hidden.
void frmPicture::done(int result)
{
    unload();
    QDialog::done(result);
}

void frmPicture::unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    if (!isMinimized()) {
        storeWindowPlacement(this, kSection);
        platform::SettingsStore().save(kSection, windowTitle(), QString::number(updSize->value()));
    }
    Sound_CloseWindow();
}
