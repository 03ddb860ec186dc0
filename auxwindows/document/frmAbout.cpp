/*
 * Lays out the about window, fills its text from a file and starts an outside program on request.
 * The constructor creates the children first, then loads captions and background, then the about
 * text, and places the window last. A missing picture or text file leaves a gap and a log line,
 * while a failed program start is told to the user in a message box.
 */
#include "frmAbout.h"

#include "DocumentLogging.h"
#include "SystemInformation.h"
#include "auxwindows/document/TextIds.h"
#include "common/Messages.h"
#include "common/Settings.h"
#include "common/Sounds.h"
#include "common/TextFile.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "platform/MessageBox.h"

#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>

namespace {

// The about text is read up to this length; a longer file shows its beginning.
constexpr qint64 kAboutTextLimit = 32767;

// English is the fallback: an empty or unknown language gets it as well.
QString aboutFileName()
{
    if (MyConf.strLanguage == u"Portuguese")
        return QStringLiteral("AboutP.txt");
    if (MyConf.strLanguage == u"Spanish")
        return QStringLiteral("AboutS.txt");
    return QStringLiteral("AboutE.txt");
}

} // namespace

frmAbout::frmAbout()
    : DocumentWindow(QStringLiteral("frmAbout"), 8865, 5145, texts::AboutTitle, 84)
{
    addPicture(QStringLiteral("imgCover"), QStringLiteral("Document/Cover.svg"),
        twips(180, 120, 3855, 3855));
    addPicture(QStringLiteral("Image1"), QStringLiteral("Icon/General/Tarvenhold.ico"),
        twips(180, 4260, 480, 480));

    lblAbout = new QLabel(this);
    lblAbout->setObjectName(QStringLiteral("lblAbout"));
    lblAbout->setGeometry(twips(4140, 120, 4575, 3855));
    // Plain text, so that a character such as < in the file is shown as it stands and is not taken
    // for markup.
    lblAbout->setTextFormat(Qt::PlainText);
    lblAbout->setWordWrap(true);
    lblAbout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblAbout->setMargin(4);
    lblAbout->setStyleSheet(QStringLiteral("background-color: #e0e0e0; color: black;"));

    auto *lblDisclaimer = new QLabel(QString::number(texts::CopyrightNotice), this);
    lblDisclaimer->setObjectName(QStringLiteral("lblDisclaimer"));
    lblDisclaimer->setGeometry(twips(840, 4080, 5460, 930));
    lblDisclaimer->setWordWrap(true);
    lblDisclaimer->setAlignment(Qt::AlignCenter);
    lblDisclaimer->setMargin(2);
    lblDisclaimer->setStyleSheet(QStringLiteral("background-color: red; color: white;"));

    setEscapeButton(addOkButton(twips(6720, 4080, 1992, 375)));
    QPushButton *cmdSysInfo
        = addButton(QStringLiteral("cmdSysInfo"), texts::SystemInformationButton,
            texts::SystemInformationButtonTip, twips(6720, 4620, 1992, 375));
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] {
        RunWaveFileIfPossible(QStringLiteral("NIMClick.wav"), true);
        StartSysInfo();
    });

    // The buttons and the notice must exist by now, since their captions are still ids. lblAbout
    // is still empty and gets its text from the file below.
    loadTextsIconAndCursor();
    Dither(this, 65535);
    loadAboutText();
    placeWindow();
}

void frmAbout::loadAboutText()
{
    const QString path = MyTarvenhold.strBin + u'/' + aboutFileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcDocument) << "no about text" << path << file.errorString();
        return;
    }
    // The size is counted in bytes: a file of 32767 is shown whole without a warning, one of 32768
    // loses its last byte and is logged.
    if (file.size() > kAboutTextLimit)
        qCWarning(lcDocument) << "about text" << path << "is longer than" << kAboutTextLimit
                              << "bytes; its beginning is shown";
    // Windows-1252 has one byte per character, so the byte limit cannot cut a character in half.
    lblAbout->setText(fromCp1252(file.read(kAboutTextLimit))
                          .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void frmAbout::StartSysInfo()
{
    const QString program = findSystemInformationProgram();
    // startDetached() tells only whether the launch worked; the program then runs on its own and
    // outlives this window. No program found and a failed launch end in the same message, but only
    // the failed launch is logged.
    if (!program.isEmpty() && QProcess::startDetached(program, {}))
        return;
    if (!program.isEmpty())
        qCWarning(lcDocument) << "could not start" << program;
    using namespace platform::MessageStyle;
    QDMsg(languageText(texts::SystemInformationNotAvailable), Ok | Exclamation, currentHelpFile());
}
