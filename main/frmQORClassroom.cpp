/*
 * Shows the classroom text and picture in a dialog and closes it on OK. The constructor builds the
 * three widgets, loads their content and restores the stored placement; resizeEvent then lays them
 * out by hand, as no layout manager is used. Closing passes through done, which stores the
 * placement that the next construction restores.
 */
#include "frmQORClassroom.h"

#include "common/MousePointer.h"
#include "common/Settings.h"
#include "common/Sounds.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "common/WindowPlacement.h"
#include "main/TextIds.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>

frmQORClassroom::frmQORClassroom(QWidget *parent)
    : QDialog(parent)
    , m_rtfMessage(new QTextBrowser(this))
    , m_imgMessage(new QLabel(this))
    , m_cmdOK(new QPushButton(QString::number(texts::ButtonOk), this))
{
    setObjectName(QStringLiteral("frmQORClassroom"));
    setWindowTitle(QStringLiteral("QOR"));
    m_rtfMessage->setObjectName(QStringLiteral("rtfMessage"));
    m_imgMessage->setObjectName(QStringLiteral("imgMessage"));
    m_imgMessage->setScaledContents(true);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setToolTip(QString::number(texts::ButtonOkToolTip));
    m_cmdOK->setDefault(true);
    m_cmdOK->setFixedSize(twipsToPixels(1335), twipsToPixels(360, Qt::Vertical));
    connect(m_cmdOK, &QPushButton::clicked, this, [this] {
        RunWaveFileIfPossible(QStringLiteral("NIMClick.wav"), true);
        accept();
    });

    // Runs once the OK button exists, because its caption and tooltip hold only text numbers up to
    // here.
    LoadResStrings(this);
    LoadFormIcon(this);
    QFile text(MyTarvenhold.strBin + u'/' + QLatin1String(kClassroomText));
    // A text file that cannot be opened leaves the browser empty; the window still opens.
    if (text.open(QIODevice::ReadOnly))
        m_rtfMessage->setHtml(QString::fromUtf8(text.readAll()));
    m_imgMessage->setPixmap(QPixmap(MyTarvenhold.strBin + u'/' + QLatin1String(kClassroomPicture)));

    resize(twipsToPixels(7500), twipsToPixels(5280, Qt::Vertical));
    // Comes after resize, so that the default size does not overwrite a restored one.
    restoreWindowPlacement(this, objectName(), Placement::PositionAndSize);
    Cursor_Initialize();
    Cursor_SetCommandButton(m_cmdOK);
    showDefaultPointer();
}

void frmQORClassroom::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    const int innerWidth = width();
    const int innerHeight = height();
    const int gap = twipsToPixels(60, Qt::Vertical);
    // Text and picture take 45% of the height each. With height 400, gap 4 and a button 24 high,
    // the text covers 0 to 180 and the picture starts at 184. The button top is 180 + 180 + 4 +
    // (400 - 360 - 24) / 2 = 372.
    m_rtfMessage->setGeometry(0, 0, innerWidth, int(innerHeight * 0.45));
    m_imgMessage->setGeometry(0, m_rtfMessage->height() + gap, innerWidth, int(innerHeight * 0.45));
    const int buttonTop = m_rtfMessage->height() + m_imgMessage->height() + gap
        + (innerHeight - 2 * m_imgMessage->height() - m_cmdOK->height()) / 2;
    m_cmdOK->move((innerWidth - m_cmdOK->width()) / 2, buttonTop);
}

// QDialog sends accept and reject through here, so the placement is stored whether the user
// presses OK, Escape or the close box. The base call comes last because it hides the dialog, and
// the steps before it work on the window as the user left it.
void frmQORClassroom::done(int result)
{
    storeWindowPlacement(this, objectName(), Placement::PositionAndSize);
    Sound_CloseWindow();
    WipeForm(int(pixelsToTwips(x())), int(pixelsToTwips(y(), Qt::Vertical)), this);
    QDialog::done(result);
}
