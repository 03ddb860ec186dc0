/*
 * Builds the closing message of a wizard from the text ids it is handed: each id is written as a
 * number into a caption, and one later pass over the window puts in the texts. Closing by OK, by
 * Esc or by the title bar ends in done(), where the unloading step runs once.
 */
#include "ConfirmWindow.h"

#include "WizardTemplate.h"
#include "common/MousePointer.h"
#include "common/Settings.h"
#include "common/Sounds.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "common/WindowPlacement.h"
#include "platform/Help.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kWindowName = QStringLiteral("frmConfirm");
} // namespace

ConfirmWindow::ConfirmWindow(const ConfirmTexts &texts, QWidget *parent)
    : QDialog(parent)
    , m_texts(texts)
{
    setObjectName(kWindowName);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(QString::number(texts.titleId));

    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    auto *image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setProperty("tag", QString());
    image->setPixmap(QPixmap(MyTarvenhold.strGraphics + QStringLiteral("/Bmp/") + texts.picture));
    row->addWidget(image);
    auto *text = new QLabel(QString::number(texts.textId), this);
    text->setObjectName(QStringLiteral("lblConfirm"));
    text->setWordWrap(true);
    row->addWidget(text, 1);
    layout->addLayout(row);

    auto *dontShow = new QCheckBox(QString::number(texts.checkId), this);
    dontShow->setObjectName(QStringLiteral("chkDontShowAgain"));
    // Each change is saved at once, so the choice is kept however the window is closed afterwards.
    connect(dontShow, &QCheckBox::toggled, this, [](bool ticked) { saveConfirmScreen(ticked); });
    layout->addWidget(dontShow);

    auto *ok = new QPushButton(QString::number(texts.okId), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    // Reads the member copy, because the constructor's reference parameter may be gone by the time
    // of the click.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (m_texts.clickSound)
            RunWaveFileIfPossible(QStringLiteral("NIMClick.wav"), true);
        close();
    });
    layout->addWidget(ok, 0, Qt::AlignRight);
    setEnterButton(this);

    LoadResStrings(this);
    LoadFormIcon(this);
    // Sizing follows the texts, which need other room than the numbers they replace.
    adjustSize();
    restoreWindowPlacement(this, kWindowName);
    Cursor_Initialize();
    Cursor_SetCommandButton(ok);
    showDefaultPointer();
}

void ConfirmWindow::showModal(const ConfirmTexts &texts)
{
    ConfirmWindow window(texts);
    window.exec();
}

void ConfirmWindow::done(int result)
{
    // The flag is set before unloading, so a second call skips that step and goes straight to the
    // base class.
    if (!m_closed) {
        m_closed = true;
        unloadWindow(this, kWindowName);
    }
    QDialog::done(result);
}

void ConfirmWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        platform::showHelp(currentHelpFile(), m_texts.helpContextId);
        return;
    }
    QDialog::keyPressEvent(event);
}
