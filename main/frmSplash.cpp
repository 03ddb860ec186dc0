/*
 * Builds a frameless, fixed-size splash window from a scaled cover picture and a bold waiting
 * text, then centres it on the primary screen. The constructor neither shows the window nor sets
 * gfrmSplash; both are left to the code that creates it.
 */
#include "frmSplash.h"

#include "common/Settings.h"
#include "common/WindowHelpers.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

frmSplash *gfrmSplash = nullptr;

frmSplash::frmSplash(QWidget *parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(twipsToPixels(8160), twipsToPixels(7575, Qt::Vertical));

    auto *imgCover = new QLabel(this);
    imgCover->setObjectName(QStringLiteral("imgCover"));
    imgCover->setGeometry(0, 0, width(), height());
    imgCover->setScaledContents(true);
    imgCover->setPixmap(QPixmap(MyTarvenhold.strGraphics + QStringLiteral("/Splash.svg")));

    auto *lblWait = new QLabel(QStringLiteral("Aguarde ...       Wait ..."), this);
    lblWait->setObjectName(QStringLiteral("lblWait"));
    QFont bold = lblWait->font();
    bold.setBold(true);
    lblWait->setFont(bold);
    lblWait->setGeometry(twipsToPixels(2813), twipsToPixels(7200, Qt::Vertical),
        twipsToPixels(2535), twipsToPixels(315, Qt::Vertical));
    lblWait->setAlignment(Qt::AlignCenter);

    // Subtracting the window's own centre turns the screen centre into a top-left corner: on a
    // 1920 x 1080 screen at 0,0, a 544 x 505 window goes to 959 - 271 = 688 and 539 - 252 = 287.
    // Without a primary screen the window keeps its default position.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}
