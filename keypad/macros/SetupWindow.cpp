#include "SetupWindow.h"

#include "common/Records.h"
#include "common/Settings.h"
#include "common/Sounds.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "common/WindowPlacement.h"
#include "drivecomm/DriverReader.h"
#include "platform/Help.h"

#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

SetupDialog::SetupDialog(const QString &name, QWidget *parent)
    : QDialog(parent)
    , m_name(name)
{
    setObjectName(name);
    // No button of these windows is pressed by Enter: in a value box it would send, read
    // over what was typed or load the factory settings.
    setEnterButton(this);
}

bool SetupDialog::loadDescription(int address)
{
    m_opens = ReadFile_Driver(address, MissingDriver::TellUser);
    return m_opens;
}

void SetupDialog::finishLoading(int helpContext)
{
    // The smallest size a layout gives its window counts a wrapped text (a description) on
    // one line; at that width it wraps onto more, and the layout would then lay the controls
    // below it over one another (a button over the terminal grid's last rows). The window
    // is kept as tall as its texts need at its smallest width, the most they can need.
    if (QLayout *box = layout(); box && box->hasHeightForWidth()) {
        box->activate();
        setMinimumHeight(std::max(minimumHeight(), box->totalHeightForWidth(minimumWidth())));
    }
    LoadFormIcon(this);
    restoreWindowPlacement(this, m_name);
    if (!MyTarvenhold.strHelps.isEmpty())
        QDir::setCurrent(MyTarvenhold.strHelps);
    m_helpContext = helpContext;
}

void SetupDialog::closeWithClick()
{
    RunWaveFileIfPossible(QStringLiteral("NIMClick.wav"), true);
    close();
}

void SetupDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        platform::showHelp(currentHelpFile(), m_helpContext);
        return;
    }
    QDialog::keyPressEvent(event);
}

void SetupDialog::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    QDialog::closeEvent(event);
}

void SetupDialog::done(int result)
{
    Form_Unload();
    QDialog::done(result);
}

void SetupDialog::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    unloadWindow(this, m_name);
}

QLabel *makeSetupLabel(QWidget *parent, const char *name, int captionId)
{
    auto *label = new QLabel(captionId ? QString::number(captionId) : QString(), parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QPushButton *makeSetupButton(QWidget *parent, const char *name, int captionId, int tipId)
{
    auto *button = new QPushButton(QString::number(captionId), parent);
    button->setObjectName(QLatin1String(name));
    if (tipId != 0)
        button->setToolTip(QString::number(tipId));
    return button;
}

void fitValueBox(QLineEdit *box, const QString &longest)
{
    // A line edit shows its text whole when the text, one pixel of cursor after it and the
    // font's overhanging bearings fit between its margins of 2 pixels.
    const QFontMetrics metrics = box->fontMetrics();
    const QMargins margins = box->textMargins();
    const int text = metrics.horizontalAdvance(longest) + 1 + std::max(0, -metrics.minLeftBearing())
        + std::max(0, -metrics.minRightBearing()) + 2 * 2 + margins.left() + margins.right();
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth = box->hasFrame()
        ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box)
        : 0;
    const QSize size = box->style()->sizeFromContents(
        QStyle::CT_LineEdit, &option, QSize(text, metrics.height()), box);
    box->setMinimumWidth(std::max(box->minimumWidth(), size.width()));
}
