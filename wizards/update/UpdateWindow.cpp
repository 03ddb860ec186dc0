#include "UpdateWindow.h"

#include "DriverFolders.h"
#include "common/Files.h"
#include "common/Messages.h"
#include "common/MousePointer.h"
#include "common/Settings.h"
#include "common/Sounds.h"
#include "common/TextFile.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "platform/Download.h"
#include "platform/MessageBox.h"
#include "wizards/framework/ConfirmWindow.h"
#include "wizards/framework/FrameworkLogging.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Texts of the update library.
enum Text {
    TitleText = 1001,
    EmptyFileText = 1009,
    OkButtonText = 1010,
    FirstHeaderText = 1014, // 1014..1020: the list's seven column headers
    NewFileText = 1021,
    NewerDateText = 1022,
    OkText = 1023,
    WaitText = 1024,
    CommunicationErrorText = 1025,
    DownloadingText = 1041,
    DefaultAddressText = 1042,
    FinishedText = 1046,
    DontShowText = 1047,
    SaveSettingsText = 1048,
    RefusedNameText = 1049,
    SizeDiffersText = 1050,
    NotUpdatedText = 1051,
    BackupFailedText = 1052,
    DownloadFolderText = 1053,
    InstallFailedText = 1054,
    DownloadFailedText = 1055,
    NotInstalledText = 1056,
};

constexpr int kHelpContext = 25;
// What DownloadFile is told of a size: none, for the list; an unreadable one, for a file.
constexpr qint64 kNoListedSize = -1;
constexpr qint64 kUnreadableSize = -2;
const QString kCrLf = QStringLiteral("\r\n");
const QString kRemoteList = QString::fromLatin1(kRemoteListName);
constexpr auto kDefaultBaseUrl = "https://update.qor.example/tarvenholdupdate";

// The title, text and action of each page, by text id; 0 ends a text's list of parts.
struct PageTexts
{
    int title;
    std::array<int, 3> text;
    int action;
};
constexpr std::array<PageTexts, 7> kPageTexts{{
    {1026, {1027, 1028, 0}, 1029},
    {1030, {1031, 1032, 1033}, WaitText},
    {1034, {1035, 0, 0}, 1036},
    {1037, {1032, 1033, 0}, WaitText},
    {1038, {1039, 0, 0}, WaitText},
    {1040, {CommunicationErrorText, 0, 0}, 1045},
    {1043, {1044, 0, 0}, 1045},
}};

QString joinedTexts(const std::array<int, 3> &ids)
{
    QStringList parts;
    for (int id : ids) {
        if (id)
            parts.append(languageText(id));
    }
    return parts.join(kCrLf + kCrLf);
}

int exclamation()
{
    return platform::MessageStyle::Exclamation;
}

QString statusText(RemoteFileStatus status)
{
    switch (status) {
    case RemoteFileStatus::New:
        return languageText(NewFileText);
    case RemoteFileStatus::Newer:
        return languageText(NewerDateText);
    case RemoteFileStatus::Refused:
        return languageText(RefusedNameText);
    case RemoteFileStatus::Ok:
        break;
    }
    return languageText(OkText);
}

} // namespace

UpdateWindow::UpdateWindow(QWidget *parent)
    : WizardWindow(parent)
    , icRemote(std::make_unique<platform::Download>())
{
    for (int index = 0; index < int(kPageTexts.size()); ++index) {
        QVBoxLayout *content = addPage(kPageTexts[index].title);
        PageLabels &labels = m_labels[index];
        const auto label = [&](const char *name) {
            auto *created = new QLabel(this);
            created->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index));
            created->setProperty("tag", QString());
            created->setWordWrap(true);
            content->addWidget(created);
            return created;
        };
        labels.lblTitulo = label("lblTitulo");
        QFont bold = labels.lblTitulo->font();
        bold.setBold(true);
        labels.lblTitulo->setFont(bold);
        labels.lblStep = label("lblStep");
        labels.lblStep->setTextInteractionFlags(Qt::TextSelectableByMouse);
        if (index == List) {
            lvwListaArquivos = new QTreeWidget(this);
            lvwListaArquivos->setObjectName(QStringLiteral("lvwListaArquivos"));
            lvwListaArquivos->setRootIsDecorated(false);
            content->addWidget(lvwListaArquivos, 1);
            lstListaArquivos = new QListWidget(this);
            lstListaArquivos->setObjectName(QStringLiteral("lstListaArquivos"));
            lstListaArquivos->hide();
            content->addWidget(lstListaArquivos);
        } else if (index == Downloading) {
            prgUpdate = new QProgressBar(this);
            prgUpdate->setObjectName(QStringLiteral("prgUpdate"));
            content->addWidget(prgUpdate);
            lblNovosArquivos = new QLabel(this);
            lblNovosArquivos->setObjectName(QStringLiteral("lblNovosArquivos"));
            lblNovosArquivos->setProperty("tag", QString());
            lblNovosArquivos->setWordWrap(true);
            content->addWidget(lblNovosArquivos);
        } else {
            content->addStretch(1);
        }
        labels.lblAcao = label("lblAcao");
        if (index == Introduction)
            addShowIntro(content);
        else if (index == Finished)
            addSaveSettings(content, SaveSettingsText);
    }
    blnUpdateError = false;
    readBaseUrls();
    finishLoading();
}

UpdateWindow::~UpdateWindow() = default;

QString UpdateWindow::defaultBaseUrl()
{
    return QString::fromLatin1(kDefaultBaseUrl);
}

void UpdateWindow::readBaseUrls()
{
    const QString path
        = resolveFileName(MyTarvenhold.strDrivers + QStringLiteral("/URLUpdate.def"));
    const QStringList lines = readTextFileLines(path).value_or(QStringList());
    bool anyGiven = false;
    for (int k = 1; k <= 3; ++k) {
        strBaseURL[k] = lines.value(k - 1).trimmed();
        anyGiven = anyGiven || !strBaseURL[k].isEmpty();
    }
    if (anyGiven)
        return;
    for (int k = 1; k <= 3; ++k)
        strBaseURL[k] = defaultBaseUrl();
    QDMsg(languageText(DefaultAddressText), exclamation(), currentHelpFile());
}

QString UpdateWindow::titleOf(int) const
{
    return languageText(TitleText);
}

QString UpdateWindow::pictureOf(int intStep) const
{
    return intStep == Finished ? QStringLiteral("UpdateFinish.svg") : QStringLiteral("Update.svg");
}

void UpdateWindow::preparePage(int intStep, Direction)
{
    const PageTexts &texts = kPageTexts[intStep];
    PageLabels &labels = m_labels[intStep];
    labels.lblTitulo->setText(languageText(texts.title));
    labels.lblStep->setText(
        intStep == Errors && !m_errorText.isEmpty() ? m_errorText : joinedTexts(texts.text));
    labels.lblAcao->setText(languageText(texts.action));
    if (intStep == Errors || intStep == Finished)
        blnFinishAllowed = true;
}

void UpdateWindow::UpdateNavButtons(int intStep)
{
    intCurrentStep = intStep;
    const bool listPage = intStep == List;
    if (intStep != Introduction)
        cmdNav(NavCancel)->setEnabled(listPage);
    cmdNav(NavBack)->setEnabled(false);
    cmdNav(NavNext)->setEnabled(intStep == Introduction || listPage);
    cmdNav(NavFinish)->setEnabled(blnFinishAllowed);
    cmdNav(NavHelp)->setEnabled(true);
}

void UpdateWindow::afterNavigation(int index, int)
{
    if (index != NavNext)
        return;
    m_busy = true;
    switch (intCurrentStep) {
    case Fetching:
        fetchListPage();
        break;
    case Downloading:
        downloadPage();
        break;
    case Installing:
        installPage();
        break;
    default:
        break;
    }
    m_busy = false;
}

void UpdateWindow::showErrors(const QString &text)
{
    m_errorText = text;
    blnUpdateError = true;
    ShowStep(Errors, Direction::Next);
}

void UpdateWindow::fetchListPage()
{
    const QString downloads = MyTarvenhold.strFtp;
    CreateFolder(downloads);
    if (!isUsableDownloadFolder(downloads)) {
        showErrors(languageText(DownloadFolderText) + kCrLf + downloads);
        return;
    }
    emptyDownloadFolder(downloads);
    if (!ReadRemoteList()) {
        blnUpdateError = true;
        ShowStep(Errors, Direction::Next);
    } else if (blnNewFiles) {
        ShowStep(List, Direction::Next);
    } else if (!m_failures.isEmpty()) {
        showErrors(languageText(NotUpdatedText) + kCrLf + m_failures.join(kCrLf));
    } else {
        ShowStep(Finished, Direction::Next);
    }
}

bool UpdateWindow::ReadRemoteList()
{
    lstListaArquivos->clear();
    lvwListaArquivos->clear();
    m_files.clear();
    const QString downloads = MyTarvenhold.strFtp;
    bool fetched = false;
    for (int k = 1; k <= 3 && !fetched; ++k) {
        strCurrentURL = strBaseURL[k];
        QString reason;
        fetched = DownloadFile(
            strCurrentURL + u'/' + kRemoteList, downloads, kRemoteList, kNoListedSize, &reason);
    }
    if (!fetched)
        return false;

    QFile list(downloads + u'/' + kRemoteList);
    if (!list.open(QIODevice::ReadOnly))
        return false;
    const QStringList lines = remoteListLines(list.readAll());
    lstListaArquivos->addItems(lines);

    QStringList headers;
    for (int id = FirstHeaderText; id < FirstHeaderText + 7; ++id)
        headers.append(languageText(id));
    lvwListaArquivos->setHeaderLabels(headers);
    const int width = qMax(0, lvwListaArquivos->width() - twipsToPixels(900));
    for (int column = 1; column <= 5; ++column)
        lvwListaArquivos->setColumnHidden(column, true);
    lvwListaArquivos->setColumnWidth(0, width / 2);
    lvwListaArquivos->setColumnWidth(6, width / 2);

    for (const QString &line : lines) {
        RemoteFile file = classifyRemoteLine(line, strCurrentURL, MyTarvenhold.strDrivers);
        auto *item = new QTreeWidgetItem(lvwListaArquivos,
            {file.name, file.localDate, file.localSize, file.siteDate, file.siteSize, file.url,
                statusText(file.status)});
        Q_UNUSED(item);
        if (file.wanted())
            blnNewFiles = true;
        if (file.status == RemoteFileStatus::Refused) {
            qCWarning(lcWizards) << "the list names a file that is refused:" << file.name;
            m_failures.append(file.name + QStringLiteral(": ") + languageText(RefusedNameText));
        }
        m_files.append(file);
    }
    return true;
}

bool UpdateWindow::DownloadFile(const QString &address, const QString &folder, const QString &name,
    qint64 listedSize, QString *reason)
{
    const QString path = folder + u'/' + name;
    const auto refuse = [&](const QString &message, const QString &why) {
        QDMsg(message, exclamation(), currentHelpFile(), kHelpContext);
        QFile::remove(path);
        *reason = why;
        return false;
    };
    if (!isInsideFolder(path, folder))
        return refuse(languageText(RefusedNameText) + QStringLiteral(": ") + name,
            languageText(RefusedNameText));
    const bool remoteList = listedSize == kNoListedSize;
    if (!remoteList && listedSize < 0) {
        return refuse(languageText(SizeDiffersText) + QStringLiteral(": ") + path,
            languageText(SizeDiffersText));
    }

    const auto transferError = [&](int number, const QString &description) {
        return QStringLiteral("Error Number: %1").arg(number) + kCrLf
            + QStringLiteral("Description: ") + description + kCrLf
            + QStringLiteral("Source: Update") + kCrLf + kCrLf + QStringLiteral("URL: ") + address
            + kCrLf + QStringLiteral("Destination Directory: ") + folder + u'/';
    };
    QFile::remove(path);
    QSaveFile file;
    if (!openWholeFile(file, path))
        return refuse(transferError(0, file.errorString()), languageText(DownloadFailedText));
    // The body goes to the file as it arrives and may not pass what the list says of it.
    icRemote->setUrl(address);
    icRemote->setTimeoutMs(remoteList ? kListTimeLimitMs : downloadTimeLimitMs(listedSize));
    const platform::DownloadResult result
        = icRemote->fetch(file, remoteList ? kRemoteListByteLimit : listedSize);
    if (!result.ok) {
        file.cancelWriting();
        return refuse(transferError(result.errorNumber, result.errorDescription),
            languageText(DownloadFailedText));
    }
    if (result.bytes == 0) {
        file.cancelWriting();
        return refuse(
            languageText(EmptyFileText) + QStringLiteral(": ") + path, languageText(EmptyFileText));
    }
    if (!remoteList && result.bytes != listedSize) {
        file.cancelWriting();
        return refuse(languageText(SizeDiffersText) + QStringLiteral(": ") + path,
            languageText(SizeDiffersText));
    }
    if (!file.commit())
        return refuse(transferError(0, file.errorString()), languageText(DownloadFailedText));
    return true;
}

void UpdateWindow::downloadPage()
{
    RunWaveFileIfPossible(QStringLiteral("ir_begin.wav"), true);
    DownloadUpdates();
    // The Drivers folder is backed up only when something is to be installed, and
    // nothing is installed unless the whole backup succeeded.
    if (!m_downloaded.isEmpty()) {
        const QString backup = MyTarvenhold.strDriversBackup;
        CreateFolder(backup);
        const QString backupFolder = QFileInfo(backup).canonicalFilePath();
        const bool separate = FolderExists(backup)
            && backupFolder != QFileInfo(MyTarvenhold.strDrivers).canonicalFilePath()
            && backupFolder != QFileInfo(MyTarvenhold.strFtp).canonicalFilePath();
        QString failed;
        if (!separate || !copyFolderFiles(MyTarvenhold.strDrivers, backup, &failed)) {
            for (const QString &name : std::as_const(m_downloaded))
                m_failures.append(name + QStringLiteral(": ") + languageText(NotInstalledText));
            showErrors(languageText(BackupFailedText) + kCrLf + (failed.isEmpty() ? backup : failed)
                + kCrLf + kCrLf + languageText(NotUpdatedText) + kCrLf + m_failures.join(kCrLf));
            return;
        }
    }
    clickNav(NavNext);
}

void UpdateWindow::DownloadUpdates()
{
    showHourglass();
    m_downloaded.clear();
    prgUpdate->setRange(1, qMax(1, int(m_files.size())));
    for (int i = 1; i <= int(m_files.size()); ++i) {
        const RemoteFile &file = m_files[i - 1];
        if (file.wanted()) {
            lblNovosArquivos->setText(languageText(DownloadingText) + kCrLf + file.url);
            icRemote->setUrl(file.url);
            bool sizeOk = false;
            qint64 size = file.siteSize.toLongLong(&sizeOk);
            if (!sizeOk || size < 0)
                size = kUnreadableSize; // no size to check against: nothing can match
            QString reason;
            if (DownloadFile(icRemote->url(), MyTarvenhold.strFtp, file.name, size, &reason))
                m_downloaded.append(file.name);
            else
                m_failures.append(file.name + QStringLiteral(": ") + reason);
        }
        prgUpdate->setValue(i);
    }
    showDefaultPointer();
    icRemote->cancel();
}

void UpdateWindow::installPage()
{
    QString failed;
    if (!m_downloaded.isEmpty()
        && !installDownloadedFiles(m_downloaded, MyTarvenhold.strFtp, MyTarvenhold.strDrivers,
            MyTarvenhold.strDriversBackup, &failed)) {
        QStringList lines{languageText(InstallFailedText), failed};
        for (const QString &name : std::as_const(m_downloaded))
            m_failures.append(name + QStringLiteral(": ") + languageText(NotInstalledText));
        lines.append(QString());
        lines.append(languageText(NotUpdatedText));
        lines.append(m_failures);
        showErrors(lines.join(kCrLf));
        return;
    }
    if (!m_failures.isEmpty()) {
        showErrors(languageText(NotUpdatedText) + kCrLf + m_failures.join(kCrLf));
        return;
    }
    ShowStep(Finished, Direction::Next);
    RunWaveFileIfPossible(QStringLiteral("Complete.wav"), true);
}

void UpdateWindow::Finish()
{
    closeWizard();
    if (!blnUpdateError) {
        ConfirmTexts texts;
        texts.titleId = TitleText;
        texts.textId = FinishedText;
        texts.checkId = DontShowText;
        texts.okId = OkButtonText;
        texts.helpContextId = 203;
        texts.picture = QStringLiteral("UpdateFinish.svg");
        ConfirmWindow::showModal(texts);
    }
}
