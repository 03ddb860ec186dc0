// How the program creates and replaces the files of a project, met by a full disk and by
// links planted at the names it writes. A write that fails keeps the old file as it was
// and says so; a link never carries a write out of the project.
#include "CommonFixture.h"
#include "common/Files.h"
#include "common/SaveAsFolders.h"
#include "common/TextFile.h"
#include "platform/PrintJob.h"
#include "platform/Spreadsheet.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/FolderSnapshot.h"

#include <QPrinterInfo>
#include <QSaveFile>
#include <functional>

namespace {

// One way of writing the file at a path whole; true when it says it did.
struct Writer
{
    const char *name;
    std::function<bool(const QString &path, const QByteArray &content)> write;
    // What the writer reads, made before the disk fills up.
    std::function<void(const QByteArray &content)> prepare = [](const QByteArray &) {};
};

// Bytes as a list of text lines that writeTextFileLines turns back into them.
QStringList asLines(const QByteArray &content)
{
    QStringList lines = QString::fromLatin1(content).split(QStringLiteral("\r\n"));
    lines.removeLast();
    return lines;
}

// Content of `size` bytes in CR LF lines.
QByteArray content(qsizetype size)
{
    QByteArray bytes;
    while (bytes.size() < size)
        bytes += "P" + QByteArray::number(bytes.size() % 1000).rightJustified(3, '0') + "=12.5\r\n";
    return bytes;
}

class WholeFileWriters : public CommonTest
{
protected:
    void SetUp() override
    {
        CommonTest::SetUp();
        makeBaseFolder(QStringLiteral("writers"));
        folder = openProject(QStringLiteral("Plant"));
        sources = TestEnvironment::instance().makeFolder(QStringLiteral("writers-sources"));
    }

    // The whole-file writers of the common library, each given the content to write.
    std::vector<Writer> writers() const
    {
        const QString from = sources;
        return {
            {"openWholeFile and commitWholeFile (keypad image, chart file, download)",
                [](const QString &path, const QByteArray &bytes) {
                    QSaveFile file;
                    return openWholeFile(file, path) && file.write(bytes) == bytes.size()
                        && commitWholeFile(file);
                }},
            {"writeTextFileLines (records, parameter files, main file, mark)",
                [](const QString &path, const QByteArray &bytes) {
                    return writeTextFileLines(path, asLines(bytes));
                }},
            {"copyProjectFile (Save As, store)",
                [from](const QString &path, const QByteArray &) {
                    return copyProjectFile(from + QStringLiteral("/source"), path);
                },
                [from](const QByteArray &bytes) {
                    writeTestFile(from + QStringLiteral("/source"), bytes);
                }},
        };
    }

    QString folder;
    QString sources;
};

// Whether the bytes wait in the buffer until the commit or go out as they are written,
// a write that does not reach the disk whole leaves the old file as it was.
TEST_F(WholeFileWriters, aWriteThatMeetsAFullDisk_failsAndKeepsTheOldFile)
{
    const QByteArray old = "[PARAMETERS]\r\nP100=3.0\r\n";
    for (const Writer &writer : writers()) {
        for (const qsizetype size : {100, 200 * 1024}) {
            SCOPED_TRACE(::testing::Message() << writer.name << ", " << size << " bytes");
            const QString path = folder + QStringLiteral("/05.par");
            writeTestFile(path, old);
            const QByteArray newContent = content(size);
            writer.prepare(newContent);
            // With room the same write lands whole.
            ASSERT_TRUE(writer.write(folder + QStringLiteral("/06.par"), newContent));
            ASSERT_EQ(readTestFile(folder + QStringLiteral("/06.par")), newContent);
            QFile::remove(folder + QStringLiteral("/06.par"));

            bool written = true;
            {
                FileSizeLimit full(size / 2);
                written = writer.write(path, newContent);
            }
            EXPECT_FALSE(written);
            EXPECT_EQ(readTestFile(path), old);
            EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System),
                QStringList{QStringLiteral("05.par")})
                << "nothing of the attempt stays";
        }
    }
}

// A file the program writes under a name of its own making (a printout) passes over a link
// at that name, dangling or not; a file of a fixed name replaces the link. Either way what
// the link points to, outside the project, is neither created nor changed.
TEST_F(WholeFileWriters, aLinkAtTheNameIsNeverWrittenThrough)
{
    ASSERT_TRUE(QPrinterInfo::defaultPrinter().isNull())
        << "the tests keep the system's printers out of reach";
    const QString outside = TestEnvironment::instance().makeFolder(QStringLiteral("outside"));
    writeTestFile(outside + QStringLiteral("/existing"), "outside, not the project's");

    struct Way
    {
        const char *name;
        QString fileName;
        std::function<bool(const QString &path)> create;
    };
    const QString from = sources;
    const std::vector<Way> ways{
        {"a whole file of bytes (keypad image, chart file)", QStringLiteral("01.hmi"),
            [](const QString &path) {
                QSaveFile file;
                return openWholeFile(file, path) && file.write(QByteArray(2048, '\x5A')) == 2048
                    && commitWholeFile(file);
            }},
        {"a text file written whole (records, parameter files)", QStringLiteral("01.par"),
            [](const QString &path) { return writeTextFileLines(path, {"[PARAMETERS]"}); }},
        {"a text file appended to (error lists, logs, point stream)", QStringLiteral("01.rer"),
            [](const QString &path) { return appendTextFile(path, QStringLiteral("P100\r\n")); }},
        {"a file copied into the project (Save As, store)", QStringLiteral("01.mot"),
            [from](const QString &path) {
                writeTestFile(from + QStringLiteral("/01.mot"), "[MOTOR]\r\n");
                return copyProjectFile(from + QStringLiteral("/01.mot"), path);
            }},
        {"a workbook (grid and chart exports)", QStringLiteral("01.par.xlsx"),
            [](const QString &path) {
                platform::Spreadsheet sheet;
                sheet.addSheet(QStringLiteral("Parameters"));
                sheet.setText(1, 1, QStringLiteral("P100"));
                return sheet.saveAs(path);
            }},
        {"a printout without a printer", QStringLiteral("Printout.pdf"),
            [](const QString &) {
                platform::PrintJob job(MyProject.strFolder);
                job.printer().printLine(QStringLiteral("printed"));
                return job.end();
            }},
    };
    const auto outsideBefore = folderSnapshot(outside);
    for (const Way &way : ways) {
        for (const char *target : {"planted", "existing"}) {
            SCOPED_TRACE(::testing::Message() << way.name << ", a link to " << target);
            QDir(folder).removeRecursively();
            QDir().mkpath(folder);
            const QString path = folder + u'/' + way.fileName;
            const QString pointsTo = outside + u'/' + QLatin1String(target);
            ASSERT_TRUE(QFile::link(pointsTo, path));

            EXPECT_TRUE(way.create(path));

            EXPECT_EQ(folderSnapshot(outside), outsideBefore);
            const QFileInfo entry(path);
            if (way.fileName == QStringLiteral("Printout.pdf")) {
                EXPECT_EQ(entry.symLinkTarget(), pointsTo) << "the link is left as it is";
                EXPECT_TRUE(FileExists(folder + QStringLiteral("/Printout-2.pdf")));
            } else {
                EXPECT_TRUE(entry.isFile() && !entry.isSymLink()) << "a file of its own";
            }
        }
    }
}

} // namespace
