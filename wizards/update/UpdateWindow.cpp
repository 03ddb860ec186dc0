/*
 * Fetches newer driver files and installs them, page by page. A click on Next brings
 * afterNavigation to the work of the page just reached: fetching the list, downloading, or
 * installing. Fetching fills m_files, downloading turns the wanted entries into m_downloaded and
 * backs up the Drivers folder, and installing copies m_downloaded into it. Files that fail on the
 * way are gathered in m_failures, which leads to the error page at the end even when other files
 * were installed. The pages only run forward, and Finish shows the confirmation only if no error
 * was recorded.
 */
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
#include "wizards/update/TextIds.h"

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

constexpr int kHelpContext = 25;
// What DownloadFile is told of a size: none, for the list; an unreadable one, for a file.
constexpr qint64 kNoListedSize = -1;
// Has to be negative and different from kNoListedSize: DownloadFile takes -1 for the list itself
// and refuses other negative sizes before it connects.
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
// Indexed by page number in the constructor and in preparePage, so the rows must stay in page
// order.
constexpr std::array<PageTexts, 7> kPageTexts{{
    {texts::WelcomeTitle, {texts::WelcomeSeeksUpdates, texts::WelcomeUsesInternet, 0},
        texts::WelcomeClickNext},
    {texts::SeekingTitle,
        {texts::SeekingDriverFiles, texts::MayTakeMinutes, texts::ConnectingToSite}, texts::Wait},
    {texts::FoundTitle, {texts::FoundReadComments, 0, 0}, texts::FoundClickNext},
    {texts::DownloadingTitle, {texts::MayTakeMinutes, texts::ConnectingToSite, 0}, texts::Wait},
    {texts::InstallingTitle, {texts::InstallationInProgress, 0, 0}, texts::Wait},
    {texts::ErrorsTitle, {texts::CommunicationError, 0, 0}, texts::ClickFinishToExit},
    {texts::FinishedTitle, {texts::AllDriversUpdated, 0, 0}, texts::ClickFinishToExit},
}};

// The list's seven column headers.
constexpr int kColumnTexts[] = {texts::ColumnFileName, texts::ColumnDate, texts::ColumnSize,
    texts::ColumnNewDate, texts::ColumnNewSize, texts::ColumnUrl, texts::ColumnComments};

// Puts an empty line between the parts and passes over each 0: {A, B, 0} gives A, an empty line,
// then B.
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
        return languageText(texts::StatusNewFile);
    case RemoteFileStatus::Newer:
        return languageText(texts::StatusNewerDate);
    case RemoteFileStatus::Refused:
        return languageText(texts::RefusedName);
    case RemoteFileStatus::Ok:
        break;
    }
    return languageText(texts::StatusOk);
}

} // namespace

UpdateWindow::UpdateWindow(QWidget *parent)
    : WizardWindow(parent)
    , icRemote(std::make_unique<platform::Download>())
{
    for (int index = 0; index < int(kPageTexts.size()); ++index) {
        QVBoxLayout *content = addPage(kPageTexts[index].title);
        PageLabels &labels = m_labels[index];
        // Adds the label to the page at once, so the order of the calls is the order on the page:
        // title, text, the page's own controls, action.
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
            // Holds the list's lines as read, out of the user's sight; the tree above shows the
            // classified entries.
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
            addSaveSettings(content, texts::SaveSettingsAsDefault);
    }
    blnUpdateError = false;
    // This can open a message box, which then appears before the window is run.
    readBaseUrls();
    finishLoading();
}

// Defined here because the unique_ptr member needs the complete platform::Download to delete it.
UpdateWindow::~UpdateWindow() = default;

QString UpdateWindow::defaultBaseUrl()
{
    return QString::fromLatin1(kDefaultBaseUrl);
}

// Takes the three addresses from the first three lines of URLUpdate.def; slot 0 of strBaseURL is
// not filled. An unreadable file counts as an empty one. The default goes into all three slots,
// with a message, only when none of the lines holds an address.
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
    QDMsg(languageText(texts::UpdateAddressCorrupted), exclamation(), currentHelpFile());
}

QString UpdateWindow::titleOf(int) const
{
    return languageText(texts::WizardTitle);
}

QString UpdateWindow::pictureOf(int intStep) const
{
    return intStep == Finished ? QStringLiteral("UpdateFinish.svg") : QStringLiteral("Update.svg");
}

void UpdateWindow::preparePage(int intStep, Direction)
{
    const PageTexts &page = kPageTexts[intStep];
    PageLabels &labels = m_labels[intStep];
    labels.lblTitulo->setText(languageText(page.title));
    // The text given to showErrors wins on the error page; without one, the page's standard text
    // appears.
    labels.lblStep->setText(
        intStep == Errors && !m_errorText.isEmpty() ? m_errorText : joinedTexts(page.text));
    labels.lblAcao->setText(languageText(page.action));
    if (intStep == Errors || intStep == Finished)
        blnFinishAllowed = true;
}

void UpdateWindow::UpdateNavButtons(int intStep)
{
    intCurrentStep = intStep;
    const bool listPage = intStep == List;
    // On the introduction Cancel keeps the state it has; after that it is enabled on the list page
    // alone, where no work is under way.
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
    // intCurrentStep already names the new page here, as UpdateNavButtons has stored it. Pages
    // without work of their own, such as the list, fall to the default.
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
    // Stored before the page is shown, because preparePage reads it while filling the labels.
    m_errorText = text;
    blnUpdateError = true;
    ShowStep(Errors, Direction::Next);
}

// Ends on one of three pages: the list when a file is wanted, the error page when the list could
// not be had or names were refused, and otherwise the finished page.
void UpdateWindow::fetchListPage()
{
    const QString downloads = MyTarvenhold.strFtp;
    // Created before the check, which demands an existing folder; the check in turn comes before
    // the emptying, which deletes files.
    CreateFolder(downloads);
    if (!isUsableDownloadFolder(downloads)) {
        showErrors(languageText(texts::DownloadFolderUnusable) + kCrLf + downloads);
        return;
    }
    emptyDownloadFolder(downloads);
    if (!ReadRemoteList()) {
        // DownloadFile has already reported each failed address in a box, so no text of its own is
        // set for the page.
        blnUpdateError = true;
        ShowStep(Errors, Direction::Next);
    } else if (blnNewFiles) {
        // Wanted files go first even if other names were refused; those stay in m_failures and are
        // reported after the installation.
        ShowStep(List, Direction::Next);
    } else if (!m_failures.isEmpty()) {
        showErrors(languageText(texts::FilesNotUpdated) + kCrLf + m_failures.join(kCrLf));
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
    // Tries the addresses in order and stops at the first that delivers the list. strCurrentURL
    // then keeps that address, and the driver files are fetched from the same place.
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
    for (int id : kColumnTexts)
        headers.append(languageText(id));
    lvwListaArquivos->setHeaderLabels(headers);
    const int width = qMax(0, lvwListaArquivos->width() - twipsToPixels(900));
    // Columns 1 to 5 carry dates, sizes and address but stay hidden, so the name and the comment
    // share the width in halves.
    for (int column = 1; column <= 5; ++column)
        lvwListaArquivos->setColumnHidden(column, true);
    lvwListaArquivos->setColumnWidth(0, width / 2);
    lvwListaArquivos->setColumnWidth(6, width / 2);

    for (const QString &line : lines) {
        RemoteFile file = classifyRemoteLine(line, strCurrentURL, MyTarvenhold.strDrivers);
        // The tree given as parent owns the item, so the pointer need not be kept.
        auto *item = new QTreeWidgetItem(lvwListaArquivos,
            {file.name, file.localDate, file.localSize, file.siteDate, file.siteSize, file.url,
                statusText(file.status)});
        Q_UNUSED(item);
        if (file.wanted())
            blnNewFiles = true;
        if (file.status == RemoteFileStatus::Refused) {
            qCWarning(lcWizards) << "the list names a file that is refused:" << file.name;
            // One refused name is enough to end on the error page, even when the other files are
            // installed.
            m_failures.append(file.name + QStringLiteral(": ") + languageText(texts::RefusedName));
        }
        m_files.append(file);
    }
    return true;
}

// Fetches one address into the folder and returns true only when the file has been written whole
// and, for a driver file, has exactly the listed size. On failure the user gets a box with the
// details, and *reason the short text for the list of failures; reason must not be null, as it is
// written without a test.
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
        return refuse(languageText(texts::RefusedName) + QStringLiteral(": ") + name,
            languageText(texts::RefusedName));
    const bool remoteList = listedSize == kNoListedSize;
    if (!remoteList && listedSize < 0) {
        return refuse(languageText(texts::SizeDiffersFromList) + QStringLiteral(": ") + path,
            languageText(texts::SizeDiffersFromList));
    }

    // Number 0 is used for failures of the local file, which have no transfer error number.
    const auto transferError = [&](int number, const QString &description) {
        return QStringLiteral("Error Number: %1").arg(number) + kCrLf
            + QStringLiteral("Description: ") + description + kCrLf
            + QStringLiteral("Source: Update") + kCrLf + kCrLf + QStringLiteral("URL: ") + address
            + kCrLf + QStringLiteral("Destination Directory: ") + folder + u'/';
    };
    // Removes an earlier file of that name, so that a failed transfer cannot leave it there to
    // pass for the new one.
    QFile::remove(path);
    // QSaveFile writes to a temporary file, and the name appears in the folder only at the commit,
    // after the checks below.
    QSaveFile file;
    if (!openWholeFile(file, path))
        return refuse(transferError(0, file.errorString()), languageText(texts::DownloadFailed));
    // The body goes to the file as it arrives and may not pass what the list says of it.
    icRemote->setUrl(address);
    icRemote->setTimeoutMs(remoteList ? kListTimeLimitMs : downloadTimeLimitMs(listedSize));
    // The listed size is also the byte limit: a file listed with 200000 bytes may bring no more
    // than that and has 14 seconds, 10 plus 4 for the blocks of 64 KB begun.
    const platform::DownloadResult result
        = icRemote->fetch(file, remoteList ? kRemoteListByteLimit : listedSize);
    if (!result.ok) {
        file.cancelWriting();
        return refuse(transferError(result.errorNumber, result.errorDescription),
            languageText(texts::DownloadFailed));
    }
    // Applies to the list as well. A driver file listed with 0 bytes can therefore not be fetched
    // at all.
    if (result.bytes == 0) {
        file.cancelWriting();
        return refuse(languageText(texts::EmptyFile) + QStringLiteral(": ") + path,
            languageText(texts::EmptyFile));
    }
    // Catches a body that ended early; a longer one is already held back by the limit given to
    // fetch.
    if (!remoteList && result.bytes != listedSize) {
        file.cancelWriting();
        return refuse(languageText(texts::SizeDiffersFromList) + QStringLiteral(": ") + path,
            languageText(texts::SizeDiffersFromList));
    }
    if (QString failure; !commitWholeFile(file, &failure))
        return refuse(transferError(0, failure), languageText(texts::DownloadFailed));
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
        // Canonical paths resolve links, so two spellings of one folder compare equal.
        const QString backupFolder = QFileInfo(backup).canonicalFilePath();
        // The backup needs a folder of its own. In the Drivers folder it would keep no second
        // copy, and in the download folder the old files would overwrite the new ones of the same
        // name.
        const bool separate = FolderExists(backup)
            && backupFolder != QFileInfo(MyTarvenhold.strDrivers).canonicalFilePath()
            && backupFolder != QFileInfo(MyTarvenhold.strFtp).canonicalFilePath();
        QString failed;
        if (!separate || !copyFolderFiles(MyTarvenhold.strDrivers, backup, &failed)) {
            // Nothing is installed without the backup, so even the files that arrived count as
            // failures.
            for (const QString &name : std::as_const(m_downloaded))
                m_failures.append(name + QStringLiteral(": ") + languageText(texts::NotInstalled));
            // When the copy was not even tried, failed is empty and the message names the backup
            // folder instead.
            showErrors(languageText(texts::BackupFailed) + kCrLf
                + (failed.isEmpty() ? backup : failed) + kCrLf + kCrLf
                + languageText(texts::FilesNotUpdated) + kCrLf + m_failures.join(kCrLf));
            return;
        }
    }
    // Goes on even when nothing was downloaded; installPage then reports the failures.
    clickNav(NavNext);
}

// Works through the whole list and fetches the wanted files. One failure does not stop the rest:
// each name goes to m_downloaded, or to m_failures with its reason.
void UpdateWindow::DownloadUpdates()
{
    showHourglass();
    m_downloaded.clear();
    // With three entries the range is 1 to 3 and the bar shows 0, 50 and 100 percent after each in
    // turn. An empty list still gets a valid range of 1 to 1.
    prgUpdate->setRange(1, qMax(1, int(m_files.size())));
    for (int i = 1; i <= int(m_files.size()); ++i) {
        const RemoteFile &file = m_files[i - 1];
        if (file.wanted()) {
            lblNovosArquivos->setText(languageText(texts::DownloadingFile) + kCrLf + file.url);
            icRemote->setUrl(file.url);
            bool sizeOk = false;
            qint64 size = file.siteSize.toLongLong(&sizeOk);
            // A size that is empty, not a plain number or negative gets the marker that
            // DownloadFile refuses.
            if (!sizeOk || size < 0)
                size = kUnreadableSize; // no size to check against: nothing can match
            QString reason;
            if (DownloadFile(icRemote->url(), MyTarvenhold.strFtp, file.name, size, &reason))
                m_downloaded.append(file.name);
            else
                m_failures.append(file.name + QStringLiteral(": ") + reason);
        }
        // Counts the entries that need no download too, so the bar reaches its end.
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
        QStringList lines{languageText(texts::InstallationFailedRestored), failed};
        // Installation is all or nothing: one file that fails makes installDownloadedFiles put the
        // others back, so every downloaded name is reported.
        for (const QString &name : std::as_const(m_downloaded))
            m_failures.append(name + QStringLiteral(": ") + languageText(texts::NotInstalled));
        lines.append(QString());
        lines.append(languageText(texts::FilesNotUpdated));
        lines.append(m_failures);
        showErrors(lines.join(kCrLf));
        return;
    }
    // Reached with the downloaded files in place. If two of three arrived, both are installed and
    // the page names the third.
    if (!m_failures.isEmpty()) {
        showErrors(languageText(texts::FilesNotUpdated) + kCrLf + m_failures.join(kCrLf));
        return;
    }
    ShowStep(Finished, Direction::Next);
    RunWaveFileIfPossible(QStringLiteral("Complete.wav"), true);
}

void UpdateWindow::Finish()
{
    closeWizard();
    // Finish is enabled on the error page as well, so the confirmation of success depends on this
    // flag.
    if (!blnUpdateError) {
        ConfirmTexts confirm;
        confirm.titleId = texts::WizardTitle;
        confirm.textId = texts::ConfirmText;
        confirm.checkId = texts::DontShowConfirmationAgain;
        confirm.okId = texts::ConfirmOk;
        confirm.helpContextId = 203;
        confirm.picture = QStringLiteral("UpdateFinish.svg");
        ConfirmWindow::showModal(confirm);
    }
}
