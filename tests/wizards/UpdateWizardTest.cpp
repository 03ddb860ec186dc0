// The driver-file update wizard walked through against a loopback HTTP server.
#include "HttpServer.h"
#include "WizardFixture.h"
#include "common/TextFile.h"
#include "tests/support/FileSizeLimit.h"
#include "wizards/update/UpdateClass.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDirIterator>
#include <QTreeWidget>

namespace {

// Drives the update wizard from its first page to its last and checks what it leaves on disk. A
// test puts dated files into the Drivers folder, serves a list and driver files over loopback HTTP
// and writes the site's address into URLUpdate.def. run() then publishes the settings and opens
// the wizard, while a scripted walk clicks its buttons and records page, texts and list rows in
// members that the test checks afterwards. Folder snapshots taken before and after a run show
// whether anything was changed. The page values must equal the wizard's own page numbers, because
// they also build label names: Finished is 6, so its text is read from lblStep_6.
enum Page { Introduction, Fetching, List, Downloading, Installing, Errors, Finished };

// A list line as the list's writer lays it out.
QByteArray listLine(const QString &name, const QString &date, qint64 size)
{
    // The name is padded to 15 characters and the size to 7: power.def with 13 bytes becomes six
    // spaces, "power.def, 02/05/2024,", five spaces, "13" and CR LF. rightJustified() does not
    // cut, so a longer name or size keeps all its characters and just widens the line.
    return (name.rightJustified(15) + QStringLiteral(", ") + date + u','
        + QString::number(size).rightJustified(7) + QStringLiteral("\r\n"))
        .toLatin1();
}

// Every file under a folder with a digest of its content and its modification time, one
// line each.
std::string snapshot(const QString &folder, const QString &skip = {})
{
    QStringList files;
    // Subfolders are listed as entries of their own, hidden ones too, but the top folder itself is
    // not. Its own modification time is therefore never compared, and a file created directly in
    // it and removed again leaves no difference.
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The slash in the prefix test matters: skipping /b/Ftp drops that folder and what lies
        // under it but still keeps a neighbour such as /b/Ftp2.
        if (!skip.isEmpty() && (path == skip || path.startsWith(skip + u'/')))
            continue;
        QFile file(path);
        // This text stays for whatever is not a readable file, so an added or removed empty folder
        // still shows up as a difference.
        QString content = QStringLiteral("<folder>");
        if (it.fileInfo().isFile() && file.open(QIODevice::ReadOnly))
            content = QString::fromLatin1(
                QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex());
        // ISODate has whole seconds, so a file put back with the same content and time compares
        // equal even if fractions of a second were lost.
        files.append(
            path + u' ' + content + u' ' + it.fileInfo().lastModified().toString(Qt::ISODate));
    }
    // The iterator promises no order; without sorting, two snapshots of an unchanged folder could
    // differ.
    files.sort();
    return files.join(u'\n').toStdString();
}

class UpdateWizard : public WizardFixture
{
protected:
    void SetUp() override
    {
        // The base class must go first: it resets the settings and makes the fresh base folder
        // that the files below are written for.
        WizardFixture::SetUp();
        // The lists in the tests are built around these dates and sizes. This file has 14 bytes
        // and is dated 3 May 2024, so a list line of 04/05/2024 is newer by one day and one of
        // 03/05/2024 is not.
        setDriverFile(QStringLiteral("KVX09V260E.wcd"), "old kvx09 2.60", QDate(2024, 5, 3));
        setDriverFile(QStringLiteral("KVX09.ver"), "old version list", QDate(2024, 5, 3));
        setDriverFile(QStringLiteral("Current.def"), "old ratings", QDate(2024, 5, 10));
    }

    void setDriverFile(const QString &name, const QByteArray &content, QDate date)
    {
        const QString path = MyTarvenhold.strDrivers + u'/' + name;
        writeTestFile(path, content);
        QFile file(path);
        // setFileTime() works only on an open file, and ReadWrite opens it without emptying what
        // was just written. The time is set last because a later write would move it to the
        // present.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Noon keeps the calendar day well away from midnight, since the list compares by day.
        file.setFileTime(QDateTime(date, QTime(12, 0)), QFileDevice::FileModificationTime);
    }

    // The site: the list and the files at /update on the loopback server.
    void publish(const QByteArray &list, const QMap<QString, QByteArray> &files = {})
    {
        server.serve(QStringLiteral("/update/tarvenhold.rem"), list);
        // A file may be named in the list and left out here; the server then has nothing for it,
        // which is how a failed download is staged.
        for (auto it = files.begin(); it != files.end(); ++it)
            server.serve(QStringLiteral("/update/") + it.key(), it.value());
        setBaseAddresses({server.url(QStringLiteral("/update"))});
    }

    void setBaseAddresses(const QStringList &lines)
    {
        // URLUpdate.def lies in the Drivers folder, so addresses have to be written before a
        // snapshot of that folder is taken, or the test's own write would count as a change.
        ASSERT_TRUE(
            writeTextFileLines(MyTarvenhold.strDrivers + QStringLiteral("/URLUpdate.def"), lines));
    }

    // Runs the wizard as the main program's command does, with `walk` playing the user.
    void run(std::function<void(QWidget *)> walk)
    {
        script->on(QStringLiteral("frmWizard"), std::move(walk));
        // The confirmation window appears only after a successful end. confirmText is filled
        // nowhere else, so an empty text after a run means that no success was announced.
        script->on(QStringLiteral("frmConfirm"), [this](QWidget *confirm) {
            confirmText = textOf(confirm, QStringLiteral("lblConfirm"));
            EXPECT_TRUE(clickButton(confirm, QStringLiteral("cmdOK")));
        });
        // Changes a test makes to the settings, such as another download folder, must come before
        // run(), as they are handed over here, ahead of the wizard's class being created.
        ClassVars_Write();
        auto update = std::make_unique<UpdateClass>();
        update->UpdateWizard();
        update.reset();
    }

    // Next from the introduction and from the list, up to the last page; the comments
    // of the list on the way.
    std::function<void(QWidget *)> nextToTheEnd()
    {
        return [this](QWidget *wizard) {
            EXPECT_EQ(shownPage(wizard), Introduction);
            EXPECT_FALSE(navEnabled(wizard, Back));
            ASSERT_TRUE(clickButton(wizard, nav(Next)));
            // The wizard passes over the list page when nothing is to be fetched or the list could
            // not be had; the page shown is then already the last one.
            if (shownPage(wizard) == List) {
                readList(wizard);
                ASSERT_TRUE(clickButton(wizard, nav(Next)));
            }
            lastPage = shownPage(wizard);
            // Page and text are copied before Finish is clicked, because the checks after run()
            // can no longer read them from the wizard.
            lastText = textOf(wizard, QStringLiteral("lblStep_%1").arg(lastPage));
            finishEnabled = navEnabled(wizard, Finish);
            ASSERT_TRUE(clickButton(wizard, nav(Finish)));
        };
    }

    // Copies columns 0 (name), 1 (date of the local file) and 6 (comment) of the list page. The
    // name is the key, so of two rows with the same name the later one wins, and rows from an
    // earlier run in the same test remain.
    void readList(QWidget *wizard)
    {
        auto *list = wizard->findChild<QTreeWidget *>(QStringLiteral("lvwListaArquivos"));
        ASSERT_TRUE(list);
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            const QTreeWidgetItem *item = list->topLevelItem(row);
            comments.insert(item->text(0), item->text(6));
            localDates.insert(item->text(0), item->text(1));
        }
    }

    QString drivers(const QString &name) const { return MyTarvenhold.strDrivers + u'/' + name; }
    QString backup(const QString &name) const
    {
        return MyTarvenhold.strDriversBackup + u'/' + name;
    }

    HttpServer server;
    QMap<QString, QString> comments;
    QMap<QString, QString> localDates;
    // -1 is no page, so a walk that breaks off in a test's first run cannot pass for one that
    // reached an expected page.
    int lastPage = -1;
    QString lastText;
    bool finishEnabled = false;
    // run() does not empty this, so a test with several runs has to clear it in between; otherwise
    // the success text of one run would be taken for that of the next.
    QString confirmText;
};

TEST_F(UpdateWizard, newAndNewerFilesAreFetchedBackedUpAndInstalledUnderTheirOwnNames)
{
    const QByteArray newDriver = "kvx09 2.60, as published";
    const QByteArray newTable = "power ratings";
    // The two unchanged files are listed with sizes that differ from the local ones (99 against 16
    // bytes, 5 against 11) and are not served. They must still come out as "Ok", which shows that
    // the date decides and not the size.
    publish(
        listLine(QStringLiteral("kvx09v260e.wcd"), QStringLiteral("04/05/2024"), newDriver.size())
            + listLine(QStringLiteral("KVX09.VER"), QStringLiteral("03/05/2024"), 99)
            + listLine(QStringLiteral("current.def"), QStringLiteral("01/01/2020"), 5)
            + "\r\n" // an empty line is skipped
            + listLine(QStringLiteral("power.def"), QStringLiteral("02/05/2024"), newTable.size()),
        {{QStringLiteral("kvx09v260e.wcd"), newDriver}, {QStringLiteral("power.def"), newTable}});

    run(nextToTheEnd());

    // One day after the local file is newer; the same day, or earlier, is not; a file the
    // folder lacks is new. The upper-case line is matched in lower case.
    EXPECT_EQ(comments.value(QStringLiteral("kvx09v260e.wcd")), QStringLiteral("Newer Date"));
    EXPECT_EQ(comments.value(QStringLiteral("kvx09.ver")), QStringLiteral("Ok"));
    EXPECT_EQ(comments.value(QStringLiteral("current.def")), QStringLiteral("Ok"));
    EXPECT_EQ(comments.value(QStringLiteral("power.def")), QStringLiteral("New File"));
    EXPECT_EQ(localDates.value(QStringLiteral("kvx09v260e.wcd")), QStringLiteral("03/05/2024"));
    EXPECT_EQ(localDates.value(QStringLiteral("power.def")), QString());

    EXPECT_EQ(lastPage, Finished);
    EXPECT_TRUE(finishEnabled);
    EXPECT_EQ(lastText,
        QStringLiteral("All communication drivers have been updated. Seek in the "
                       "future for new updating."));
    EXPECT_EQ(confirmText, QStringLiteral("The update has been successfully finished."));
    EXPECT_TRUE(played(QStringLiteral("Complete.wav")));
    EXPECT_TRUE(boxes->texts().isEmpty()) << boxes->texts().join(u'\n').toStdString();

    // The replaced driver keeps its name; no second file of another letter case appears.
    EXPECT_EQ(readTestFile(drivers(QStringLiteral("KVX09V260E.wcd"))), newDriver);
    // This holds only on a file system that tells upper from lower case; elsewhere the lower-case
    // name would find the installed file.
    EXPECT_FALSE(QFile::exists(drivers(QStringLiteral("kvx09v260e.wcd"))));
    EXPECT_EQ(readTestFile(drivers(QStringLiteral("power.def"))), newTable);
    EXPECT_EQ(readTestFile(drivers(QStringLiteral("KVX09.ver"))), "old version list");
    EXPECT_EQ(readTestFile(drivers(QStringLiteral("Current.def"))), "old ratings");
    // The backup holds what Drivers held before, with its dates; the list goes nowhere.
    EXPECT_EQ(readTestFile(backup(QStringLiteral("KVX09V260E.wcd"))), "old kvx09 2.60");
    // The copy must carry the file's own date, 3 May, and not the day on which the backup was
    // made.
    EXPECT_EQ(QFileInfo(backup(QStringLiteral("KVX09V260E.wcd"))).lastModified().date(),
        QDate(2024, 5, 3));
    EXPECT_FALSE(QFile::exists(backup(QStringLiteral("power.def"))));
    EXPECT_FALSE(QFile::exists(drivers(QStringLiteral("tarvenhold.rem"))));
    EXPECT_FALSE(QFile::exists(backup(QStringLiteral("tarvenhold.rem"))));

    // Only the list and the two wanted files were asked for.
    EXPECT_EQ(server.requests(),
        QStringList({QStringLiteral("/update/tarvenhold.rem"),
            QStringLiteral("/update/kvx09v260e.wcd"), QStringLiteral("/update/power.def")}));
}

TEST_F(UpdateWizard, aListWithNothingNewGoesStraightToTheEndAndConfirms)
{
    // One line has the same day as the local file and the other is a day older (9 against 10 May),
    // so neither calls for a download.
    publish(listLine(QStringLiteral("kvx09v260e.wcd"), QStringLiteral("03/05/2024"), 14)
        + listLine(QStringLiteral("current.def"), QStringLiteral("09/05/2024"), 11));
    const auto before = snapshot(MyTarvenhold.strDrivers);

    run([](QWidget *wizard) {
        ASSERT_TRUE(clickButton(wizard, nav(Next)));
        // A single Next leads from the introduction to the last page, without a stop at the list.
        EXPECT_EQ(shownPage(wizard), Finished);
        EXPECT_FALSE(navEnabled(wizard, Next));
        EXPECT_FALSE(navEnabled(wizard, Cancel));
        ASSERT_TRUE(clickButton(wizard, nav(Finish)));
    });

    EXPECT_EQ(confirmText, QStringLiteral("The update has been successfully finished."));
    EXPECT_EQ(snapshot(MyTarvenhold.strDrivers), before);
    // The fetched list stays in the download folder even when it brings nothing to install.
    EXPECT_TRUE(QFile::exists(MyTarvenhold.strFtp + QStringLiteral("/tarvenhold.rem")));
}

TEST_F(UpdateWizard, aHostileListChangesNothingOutsideTheDownloadFolderAndClaimsNoSuccess)
{
    QByteArray list;
    // Paths with either kind of slash, an absolute path, a foreign extension and names with two
    // dots. They are all dated 2030, so the date cannot be what keeps them from being fetched.
    for (const QString &name : {QStringLiteral("../evil.wcd"), QStringLiteral("..\\evil.def"),
             QStringLiteral("sub/x.wcd"), QStringLiteral("/tmp/abs.ver"),
             QStringLiteral("notes.txt"), QStringLiteral(".."), QStringLiteral("a..b.wcd")})
        list += listLine(name, QStringLiteral("01/01/2030"), 4);
    // From here the names are acceptable and the transfer or the size has to fail: an empty body,
    // a file not served, 19 bytes where 100 are listed, and a size that is no number.
    list += listLine(QStringLiteral("empty.wcd"), QStringLiteral("01/01/2030"), 0);
    list += listLine(QStringLiteral("missing.wcd"), QStringLiteral("01/01/2030"), 7);
    list += listLine(QStringLiteral("short.wcd"), QStringLiteral("01/01/2030"), 100);
    // A size of 0 is laid out as a comma, six spaces and the digit, which is exactly the text
    // replaced; the line then ends in ", lots".
    list += listLine(QStringLiteral("nosize.wcd"), QStringLiteral("01/01/2030"), 0)
                .replace(",      0", ", lots");
    // The listed 5 bytes equal the length of the body "error" served below with status 500, so a
    // check of the size alone would accept the error page as a driver.
    list += listLine(QStringLiteral("kvx09v260e.wcd"), QStringLiteral("01/01/2030"), 5);
    publish(list,
        {{QStringLiteral("../evil.wcd"), "evil"}, {QStringLiteral("empty.wcd"), QByteArray()},
            {QStringLiteral("short.wcd"), "shorter than listed"},
            {QStringLiteral("nosize.wcd"), "some"}});
    server.serve(QStringLiteral("/update/kvx09v260e.wcd"), "error", 500);
    // The folder above the base is compared by entry names only, to notice a file that climbed out
    // of the base.
    const QString outside = QFileInfo(base).absolutePath();
    // The download folder is left out because fetching rightly changes it.
    const auto before = snapshot(base, MyTarvenhold.strFtp);
    const auto beforeOutside = QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    run(nextToTheEnd());

    EXPECT_EQ(comments.value(QStringLiteral("../evil.wcd")), QStringLiteral("Refused name"));
    EXPECT_EQ(comments.value(QStringLiteral("sub/x.wcd")), QStringLiteral("Refused name"));
    EXPECT_EQ(comments.value(QStringLiteral("notes.txt")), QStringLiteral("Refused name"));
    // A file the site lacks still looks new in the list; its absence comes to light only during
    // the download.
    EXPECT_EQ(comments.value(QStringLiteral("missing.wcd")), QStringLiteral("New File"));
    EXPECT_EQ(lastPage, Errors);
    EXPECT_TRUE(finishEnabled);
    // The error page has to name refused files as well as those whose download or size failed.
    for (const char *name : {"../evil.wcd", "sub/x.wcd", "empty.wcd", "missing.wcd", "short.wcd",
             "nosize.wcd", "kvx09v260e.wcd"})
        EXPECT_TRUE(lastText.contains(QLatin1String(name)))
            << name << " in " << lastText.toStdString();
    EXPECT_FALSE(lastText.contains(QStringLiteral("have been updated")));
    EXPECT_TRUE(confirmText.isEmpty()) << "no success message";
    EXPECT_FALSE(played(QStringLiteral("Complete.wav")));

    // Nothing refused was asked for; nothing changed outside the download folder.
    for (const QString &request : server.requests())
        EXPECT_FALSE(request.contains(QStringLiteral(".."))) << request.toStdString();
    EXPECT_EQ(snapshot(base, MyTarvenhold.strFtp), before);
    EXPECT_EQ(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), beforeOutside);
    // What failed its checks is not left in the download folder either.
    for (const char *name :
        {"empty.wcd", "missing.wcd", "short.wcd", "nosize.wcd", "kvx09v260e.wcd"})
        EXPECT_FALSE(QFile::exists(MyTarvenhold.strFtp + u'/' + QLatin1String(name))) << name;

    // Each failed transfer and each empty or wrong-sized file was told.
    const QString told = boxes->texts().join(u'\n');
    EXPECT_TRUE(told.contains(
        QStringLiteral("Empty file: ") + MyTarvenhold.strFtp + QStringLiteral("/empty.wcd")));
    EXPECT_TRUE(
        told.contains(QStringLiteral("URL: ") + server.url(QStringLiteral("/update/missing.wcd"))));
    EXPECT_TRUE(told.contains(QStringLiteral("The size differs from the list: ")));
}

TEST_F(UpdateWizard, baseAddressesAreTriedInTurnAndAllFailingEndsOnTheErrorPage)
{
    publish(listLine(QStringLiteral("power.def"), QStringLiteral("01/01/2030"), 2),
        {{QStringLiteral("power.def"), "pw"}});
    // An empty first line, a site without the list, then the good one.
    setBaseAddresses({QString(), server.url(QStringLiteral("/elsewhere")),
        server.url(QStringLiteral("/update"))});
    run(nextToTheEnd());
    EXPECT_EQ(lastPage, Finished);
    // One box for each address that failed, the empty line and /elsewhere; the third address
    // delivers the list and adds none.
    EXPECT_EQ(boxes->boxes().size(), 2) << boxes->texts().join(u'\n').toStdString();
    EXPECT_EQ(readTestFile(drivers(QStringLiteral("power.def"))), "pw");

    // No base address delivers the list: the error page, no confirmation.
    boxes->clear();
    confirmText.clear();
    // A new script drops the handlers of the first run; run() registers its own again.
    script = std::make_unique<ModalScript>();
    setBaseAddresses({server.url(QStringLiteral("/a")), server.url(QStringLiteral("/b"))});
    run(nextToTheEnd());
    EXPECT_EQ(lastPage, Errors);
    EXPECT_EQ(lastText, QStringLiteral("Communication error with the remote computer"));
    EXPECT_EQ(boxes->boxes().size(), 3) << "two failed addresses and an empty one";
    EXPECT_TRUE(confirmText.isEmpty());
}

TEST_F(UpdateWizard, withoutAddressesTheDefaultIsAnnouncedAndCancelChangesNothing)
{
    // No address file is written in this test, which is what brings up the message about the
    // default. The snapshot covers the whole base, so it would also show a URLUpdate.def or a
    // download made in spite of Cancel.
    const auto before = snapshot(base);
    run([](QWidget *wizard) {
        EXPECT_EQ(wizard->windowTitle(), QStringLiteral("Update Wizard"));
        ASSERT_TRUE(clickButton(wizard, nav(Cancel)));
    });
    // The first box is read next, so a wrong count has to stop the test here.
    ASSERT_EQ(boxes->boxes().size(), 1);
    EXPECT_EQ(boxes->boxes()[0].text,
        QStringLiteral("File URLUpdate.def is corrupted, default value "
                       "https://update.qor.example/tarvenholdupdate will be assumed"));
    EXPECT_EQ(snapshot(base), before);
    EXPECT_TRUE(confirmText.isEmpty());
}

TEST_F(UpdateWizard, theDownloadFolderIsEmptiedOfFilesOnlyWhenItIsAFolderOfItsOwn)
{
    // The listed file has the same date as the local one, so nothing is downloaded and the
    // vanished stale.wcd can only be due to the emptying.
    publish(listLine(QStringLiteral("kvx09v260e.wcd"), QStringLiteral("03/05/2024"), 14));
    QDir().mkpath(MyTarvenhold.strFtp + QStringLiteral("/kept"));
    writeTestFile(MyTarvenhold.strFtp + QStringLiteral("/stale.wcd"), "stale");
    writeTestFile(MyTarvenhold.strFtp + QStringLiteral("/kept/inner.wcd"), "inner");
    run(nextToTheEnd());
    EXPECT_FALSE(QFile::exists(MyTarvenhold.strFtp + QStringLiteral("/stale.wcd")));
    // Only files directly in the download folder are removed; a subfolder keeps its content.
    EXPECT_TRUE(QFile::exists(MyTarvenhold.strFtp + QStringLiteral("/kept/inner.wcd")));

    // A download folder that is the Drivers folder is refused before anything is deleted.
    for (const QString &folder : {MyTarvenhold.strDrivers, MyTarvenhold.strBin,
             MyTarvenhold.strProjects, QStringLiteral("relative/Ftp")}) {
        script = std::make_unique<ModalScript>();
        confirmText.clear();
        MyTarvenhold.strFtp = folder;
        // Nothing is skipped this time, since the folder now set for downloads must itself stay
        // untouched.
        const auto before = snapshot(base);
        run(nextToTheEnd());
        EXPECT_EQ(lastPage, Errors) << folder.toStdString();
        EXPECT_TRUE(lastText.startsWith(QStringLiteral("The download folder cannot be used:")));
        EXPECT_EQ(snapshot(base), before) << folder.toStdString();
        EXPECT_TRUE(confirmText.isEmpty());
    }
}

TEST_F(UpdateWizard, aFailedBackupInstallsNothing)
{
    publish(listLine(QStringLiteral("kvx09v260e.wcd"), QStringLiteral("04/05/2024"), 3),
        {{QStringLiteral("kvx09v260e.wcd"), "new"}});
    // With a plain file under its name the backup folder cannot be created, so the backup fails
    // before a driver is replaced.
    writeTestFile(MyTarvenhold.strDriversBackup, "a file where the backup folder should be");
    const auto before = snapshot(MyTarvenhold.strDrivers);
    run(nextToTheEnd());
    EXPECT_EQ(lastPage, Errors);
    EXPECT_TRUE(
        lastText.startsWith(QStringLiteral("The backup copy of the Drivers folder failed")));
    EXPECT_TRUE(lastText.contains(QStringLiteral("kvx09v260e.wcd: not installed")));
    EXPECT_EQ(snapshot(MyTarvenhold.strDrivers), before);
    EXPECT_TRUE(confirmText.isEmpty());
}

TEST_F(UpdateWizard, aFailedInstallationPutsTheDriversFolderBackAsItWas)
{
    // The third file cannot be installed: a folder stands under its name.
    QDir().mkpath(drivers(QStringLiteral("zzz.def")));
    // Besides the file that must fail, the list has one that replaces a driver and one that is
    // new, so putting things back means both restoring old content and removing an added file.
    publish(listLine(QStringLiteral("kvx09v260e.wcd"), QStringLiteral("04/05/2024"), 3)
            + listLine(QStringLiteral("new.def"), QStringLiteral("04/05/2024"), 3)
            + listLine(QStringLiteral("zzz.def"), QStringLiteral("04/05/2024"), 3),
        {{QStringLiteral("kvx09v260e.wcd"), "new"}, {QStringLiteral("new.def"), "new"},
            {QStringLiteral("zzz.def"), "new"}});
    const auto before = snapshot(MyTarvenhold.strDrivers);
    run(nextToTheEnd());
    EXPECT_EQ(lastPage, Errors);
    EXPECT_TRUE(lastText.startsWith(QStringLiteral("The installation failed")));
    EXPECT_TRUE(lastText.contains(QStringLiteral("zzz.def")));
    // Equal snapshots mean that the old driver is back with its content and its date of 3 May, and
    // that new.def is gone.
    EXPECT_EQ(snapshot(MyTarvenhold.strDrivers), before);
    EXPECT_TRUE(confirmText.isEmpty());
}

// A disk too full for a downloaded file, or for the backup of a driver file: the file is
// named, the Drivers folder stays as it was and nothing says the update went well.
TEST_F(UpdateWizard, aFullDiskDuringTheDownloadOrTheBackupInstallsNothing)
{
    struct Case
    {
        const char *step;
        // Sizes in bytes of the driver already installed and of the one on the site; whichever
        // exceeds kRoom decides the step that fails.
        qsizetype oldSize;
        qsizetype newSize;
        const char *errors; // how the error page begins
        int boxes; // the download's box, which names the file by its address
    };
    constexpr qsizetype kRoom = 2000;
    // In the first case the 6000-byte download does not fit into 2000 bytes. In the second the
    // 14-byte download does, and copying the 6000-byte installed driver to the backup fails.
    const Case cases[] = {
        {"download", 14, 3 * kRoom,
            "These files were not updated:\r\nkvx09v260e.wcd: download failed", 1},
        {"backup", 3 * kRoom, 14,
            "The backup copy of the Drivers folder failed; nothing was installed:\r\n"
            "KVX09V260E.wcd",
            0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.step);
        boxes->clear();
        confirmText.clear();
        // Starts each case without a backup left by the one before.
        QDir(MyTarvenhold.strDriversBackup).removeRecursively();
        setDriverFile(
            QStringLiteral("KVX09V260E.wcd"), QByteArray(c.oldSize, 'o'), QDate(2024, 5, 3));
        const QByteArray newDriver(c.newSize, 'n');
        publish(listLine(QStringLiteral("kvx09v260e.wcd"), QStringLiteral("04/05/2024"),
                    newDriver.size()),
            {{QStringLiteral("kvx09v260e.wcd"), newDriver}});
        const auto before = snapshot(MyTarvenhold.strDrivers);

        run([this](QWidget *wizard) {
            ASSERT_TRUE(clickButton(wizard, nav(Next)));
            ASSERT_EQ(shownPage(wizard), List);
            {
                // The limit is held only for this click, which sets off download, backup and
                // installation. The 6000-byte files of the set-up are written before it, and the
                // list has already been fetched.
                FileSizeLimit full(kRoom);
                ASSERT_TRUE(clickButton(wizard, nav(Next)));
            }
            lastPage = shownPage(wizard);
            lastText = textOf(wizard, QStringLiteral("lblStep_%1").arg(lastPage));
            ASSERT_TRUE(clickButton(wizard, nav(Finish)));
        });

        EXPECT_EQ(lastPage, Errors);
        EXPECT_TRUE(lastText.startsWith(QLatin1String(c.errors))) << lastText.toStdString();
        // Stops the test on a wrong count, because the first box is read below.
        ASSERT_EQ(boxes->texts().size(), c.boxes) << boxes->texts().join(u'|').toStdString();
        if (c.boxes) {
            const QString box = boxes->texts()[0];
            EXPECT_TRUE(box.contains(
                QStringLiteral("URL: ") + server.url(QStringLiteral("/update/kvx09v260e.wcd"))))
                << box.toStdString();
            // This is the system text for EFBIG, the error for writing beyond a file size limit; a
            // disk that is really full reports a different one.
            EXPECT_TRUE(box.contains(QStringLiteral("Description: File too large")))
                << "the system's own reason: " << box.toStdString();
        }
        EXPECT_EQ(snapshot(MyTarvenhold.strDrivers), before);
        EXPECT_TRUE(confirmText.isEmpty()) << "no success message";
        EXPECT_FALSE(played(QStringLiteral("Complete.wav")));
    }
}

// A link in the Drivers folder leads outside it: the update replaces the link by the
// file and leaves what it pointed to alone; the backup keeps the link as a link.
TEST_F(UpdateWizard, aLinkInTheDriversFolderIsReplacedAndKeptAsALinkInTheBackup)
{
    const QString canary = TestEnvironment::instance().makeFolder(QStringLiteral("update-canary"));
    writeTestFile(canary + QStringLiteral("/kvx09.wcd"), "not a driver of ours");
    // QFile::link() does not overwrite, so the driver written in the set-up has to go first.
    QFile::remove(drivers(QStringLiteral("KVX09V260E.wcd")));
    ASSERT_TRUE(QFile::link(
        canary + QStringLiteral("/kvx09.wcd"), drivers(QStringLiteral("KVX09V260E.wcd"))));
    const QByteArray newDriver = "kvx09 2.60, as published";
    // The link and its target were made just now, so the list needs a date in the future to count
    // as newer; the 2024 date of other tests would not do.
    publish(
        listLine(QStringLiteral("kvx09v260e.wcd"), QStringLiteral("04/05/2030"), newDriver.size()),
        {{QStringLiteral("kvx09v260e.wcd"), newDriver}});
    const auto canaryBefore = snapshot(canary);

    run(nextToTheEnd());

    EXPECT_EQ(lastPage, Finished) << lastText.toStdString();
    // Had the new driver been written through the link, the target would now hold its content.
    EXPECT_EQ(snapshot(canary), canaryBefore);
    const QFileInfo installed(drivers(QStringLiteral("KVX09V260E.wcd")));
    EXPECT_FALSE(installed.isSymLink());
    EXPECT_EQ(readTestFile(installed.absoluteFilePath()), newDriver);
    const QFileInfo saved(backup(QStringLiteral("KVX09V260E.wcd")));
    EXPECT_TRUE(saved.isSymLink());
    EXPECT_EQ(saved.symLinkTarget(), canary + QStringLiteral("/kvx09.wcd"));
}

// A site that sends more than it lists, or a list without end, is cut off: the Drivers
// folder stays as it was and the wizard ends on its error page.
TEST_F(UpdateWizard, aBodyLargerThanListedOrAListWithoutEnd_isCutOffAndInstallsNothing)
{
    for (const bool endlessList : {false, true}) {
        SCOPED_TRACE(endlessList ? "endless list" : "file larger than listed");
        // Each case has a server of its own, so the paths served and the bytes counted start
        // afresh.
        HttpServer site;
        const QString list = QStringLiteral("/update/tarvenhold.rem");
        const QString file = QStringLiteral("/update/kvx09v260e.wcd");
        if (endlessList) {
            site.serveEndless(list);
        } else {
            // The list promises 26 bytes while the file itself never ends, so the wizard has to
            // stop by the listed size.
            site.serve(
                list, listLine(QStringLiteral("kvx09v260e.wcd"), QStringLiteral("04/05/2030"), 26));
            site.serveEndless(file);
        }
        setBaseAddresses({site.url(QStringLiteral("/update"))});
        const auto before = snapshot(MyTarvenhold.strDrivers);
        confirmText.clear();
        boxes->clear();

        run(nextToTheEnd());

        EXPECT_EQ(lastPage, Errors);
        EXPECT_TRUE(confirmText.isEmpty()) << "no success message";
        EXPECT_EQ(snapshot(MyTarvenhold.strDrivers), before);
        // A generous bound of 64 MiB: the server counts what it sent, which may include data still
        // in transit when the wizard broke off.
        EXPECT_LT(site.bodyBytesSent(endlessList ? list : file), 64LL * 1024 * 1024);
        EXPECT_TRUE(boxes->texts().join(u'\n').contains(QStringLiteral("larger than the")))
            << boxes->texts().join(u'\n').toStdString();
        // The part received before the cut must not stay behind under the driver's name.
        EXPECT_FALSE(QFile::exists(MyTarvenhold.strFtp + QStringLiteral("/kvx09v260e.wcd")));
    }
}

} // namespace
