/*
 * Shows a sorted list and two buttons: one runs CreateRemoteInformationList() on the drivers
 * folder and lists the names it returns, the other accepts the dialog. The placement is restored
 * in the constructor and stored in done(), both under the object name, so the name has to be set
 * first. The process-wide current directory moves to the helps folder on opening and to the
 * drivers folder when the list is made.
 */
#include "frmCreateRemoteFile.h"

#include "RemoteInformationList.h"
#include "common/MousePointer.h"
#include "common/Settings.h"
#include "common/Sounds.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "common/WindowPlacement.h"
#include "frmMain.h"
#include "main/TextIds.h"

#include <QDir>
#include <QGridLayout>
#include <QIcon>
#include <QListWidget>
#include <QPushButton>

frmCreateRemoteFile::frmCreateRemoteFile(QWidget *parent)
    : QDialog(parent)
    , m_lstListaArquivos(new QListWidget(this))
{
    setObjectName(QStringLiteral("frmCreateRemoteFile"));
    setWindowTitle(QString::number(texts::CreateRemoteInformationFile));
    m_lstListaArquivos->setObjectName(QStringLiteral("lstListaArquivos"));
    m_lstListaArquivos->setSortingEnabled(true);

    auto *create = new QPushButton(QString::number(texts::CreateRemoteInformationFile), this);
    create->setObjectName(QStringLiteral("cmdCriaArquivoInformacaoRemoto"));
    create->setIcon(QIcon(MyTarvenhold.strGraphics
        + QStringLiteral("/Icon/ToolBar/Tools/CreateRemoteInformationFile.svg")));
    connect(
        create, &QPushButton::clicked, this, [this] { cmdCriaArquivoInformacaoRemoto_Click(); });

    auto *cmdOK = new QPushButton(QString::number(texts::ButtonOk), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setToolTip(QString::number(texts::ButtonOkToolTip));
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        RunWaveFileIfPossible(QStringLiteral("NIMClick.wav"), true);
        accept();
    });
    setEnterButton(this);

    auto *layout = new QGridLayout(this);
    layout->addWidget(m_lstListaArquivos, 0, 0, 1, 2);
    layout->addWidget(create, 1, 0);
    layout->addWidget(cmdOK, 1, 1);
    resize(twipsToPixels(4800), twipsToPixels(3435, Qt::Vertical));

    LoadResStrings(this);
    LoadFormIcon(this);
    restoreWindowPlacement(this, objectName());
    Cursor_Initialize();
    Cursor_SetCommandButton(cmdOK);
    QDir::setCurrent(MyTarvenhold.strHelps);
    // The dialog can open without a main window, and then no help context is set.
    if (gfrmMain)
        gfrmMain->setHelpContextId(1);
    showDefaultPointer();
}

void frmCreateRemoteFile::cmdCriaArquivoInformacaoRemoto_Click()
{
    QDir::setCurrent(MyTarvenhold.strDrivers);
    m_lstListaArquivos->clear();
    // An empty optional leaves the list blank, because the old names were cleared before the call.
    const std::optional<QStringList> names = CreateRemoteInformationList(MyTarvenhold.strDrivers);
    if (names)
        m_lstListaArquivos->addItems(*names);
    m_lstListaArquivos->setCurrentRow(-1);
}

// OK, Esc and the close box all end here, so the placement is stored however the dialog is left.
// The work comes before QDialog::done(), which hides the window.
void frmCreateRemoteFile::done(int result)
{
    storeWindowPlacement(this, objectName());
    Sound_CloseWindow();
    WipeForm(int(pixelsToTwips(x())), int(pixelsToTwips(y(), Qt::Vertical)), this);
    QDialog::done(result);
}
