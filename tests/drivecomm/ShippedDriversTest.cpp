/*
 * Walks through each known model, its listed firmware versions and three languages, loads the
 * description that each combination selects and collects the file names. At the end the collected
 * names must equal the contents of the shipped folder, so a file that no combination reaches fails
 * the test just as a load error does.
 */
#include "DriveCommFixture.h"
#include "common/Lists.h"
#include "common/Paths.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "common/TextFile.h"
#include "drivecomm/DriverReader.h"
#include "drivecomm/ParameterTable.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

class ShippedDrivers : public DriveCommTest, public ::testing::WithParamInterface<const char *>
{
};

// Every description the Drivers folder ships is loaded for the model, firmware and
// language that select it, under the point and the comma locale: none shows a message.
TEST_P(ShippedDrivers, everyDriverFileLoadsWithoutAMessage)
{
    QLocale::setDefault(QLocale(QString::fromLatin1(GetParam())));
    QSet<QString> loaded;
    for (const QString &model : knownDriveModels()) {
        QString stem = model;
        // File names carry the model without its hyphen: KVX-09 becomes KVX09.
        stem.remove(stem.indexOf(u'-'), 1);
        QStringList versions{QString()}; // no version: the model's versionless file
        if (const auto lines = readTextFileLines(ConcFileName_AvailableVersions(stem))) {
            for (const QString &line : *lines) {
                // Only lines with a point count as versions; other lines of the list are passed
                // over.
                if (line.contains(u'.'))
                    versions << line.trimmed();
            }
        }
        for (const char *language : {"Portuguese", "English", "Spanish"}) {
            MyConf.strLanguage = QString::fromLatin1(language);
            for (const QString &version : versions) {
                setTestDrive(1, model, version);
                QString exact;
                const QString path = ConcFileName_CommunicationDriver(1, exact);
                SCOPED_TRACE(qPrintable(path));
                boxes.clear();
                ASSERT_TRUE(ReadFile_Driver(1));
                EXPECT_TRUE(boxes.boxes().isEmpty()) << qPrintable(boxes.texts().join('\n'));
                int existing = 0;
                for (bool exists : guParameter[1].blnExists)
                    existing += exists ? 1 : 0;
                // A load that succeeds but describes no parameter at all would otherwise go
                // unnoticed.
                EXPECT_GT(existing, 0);
                // A set is used because several combinations may select the same file.
                loaded << QFileInfo(path).fileName();
            }
        }
    }
    const QStringList shipped
        = QDir(QStringLiteral(SHIPPED_DRIVERS)).entryList({QStringLiteral("*.wcd")}, QDir::Files);
    // Without this check, a wrong folder path would give an empty list to compare with.
    ASSERT_FALSE(shipped.isEmpty());
    EXPECT_EQ(loaded, QSet<QString>(shipped.cbegin(), shipped.cend()));
}

INSTANTIATE_TEST_SUITE_P(Locales, ShippedDrivers, ::testing::Values("en_US", "pt_BR"));

} // namespace
