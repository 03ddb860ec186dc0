/*
 * Follows settings from the main program to component libraries and back through the settings
 * store, the only path between their separate copies. ClassVars_Write publishes the main program's
 * records, creating a library object reads them, and releasing it writes that library's copy. The
 * order of releases therefore decides which value survives. Tests look at the store directly, at
 * the library objects and at the main program's own globals.
 */
#include "common/HandOff.h"

#include "CommonFixture.h"
#include "HandOffDeliverable.h"
#include "platform/SettingsStore.h"

#include <QDir>
#include <memory>

namespace {

class HandOff : public CommonTest
{
protected:
    // What a deliverable would find in the store: every section and value as text.
    static QStringList storeContents()
    {
        platform::SettingsStore store;
        QStringList contents;
        for (const char *section : {"MyConf", "MyProject", "MyTarvenhold"}) {
            // Each entry becomes "section/key=value", so one list comparison catches an added,
            // lost or changed value.
            for (const QString &key : store.keys(section))
                contents << QStringLiteral("%1/%2=%3").arg(section, key, store.get(section, key));
        }
        return contents;
    }

    void publishProjectWithOneDrive()
    {
        makeBaseFolder("handoff");
        const QString folder = openProject("Conveyor");
        // The record file needs the folder that openProject creates, and must exist before a
        // library reads the project.
        writeTestFile(folder + "/03.qtp", "[DRIVE]\r\nType=KVX-09\r\nFirmware Version=2.60\r\n");
        MyConf.strLanguage = "Portuguese";
        ClassVars_Write();
    }
};

TEST_F(HandOff, anObjectCreatedAndReleasedWithoutChangeLeavesTheStoreAsItWas)
{
    publishProjectWithOneDrive();
    const QStringList before = storeContents();
    const QByteArray fileBefore = readTestFile(platform::SettingsStore().fileName());
    // Without this check, two empty lists would compare equal and the test would prove nothing.
    ASSERT_FALSE(before.isEmpty());

    {
        // The inner scope forces both halves of the hand-off, the read on creation and the write
        // on release, before the store is compared.
        HandOffAClass object;
    }

    EXPECT_EQ(storeContents(), before);
    EXPECT_EQ(readTestFile(platform::SettingsStore().fileName()), fileBefore);
}

TEST_F(HandOff, aLibraryReadsWhatWasPublishedIntoItsOwnCopy)
{
    publishProjectWithOneDrive();
    HandOffAClass library;
    EXPECT_EQ(library.language(), "Portuguese");
    // Offsets go by language: 0 for Portuguese, 1000 for English and 2000 for Spanish.
    EXPECT_EQ(library.languageOffset(), 0);
    EXPECT_EQ(library.helpFile(), MyTarvenhold.strHelps + "/Qundrap.html");
    EXPECT_EQ(library.projectName(), "Conveyor");
    EXPECT_EQ(library.driveType(3), "KVX-09");
    // Address 1 has no record file, so its type stays empty.
    EXPECT_EQ(library.driveType(1), "");
}

TEST_F(HandOff, aChangeInOneDeliverableReachesAnotherOnlyThroughTheStore)
{
    publishProjectWithOneDrive();
    auto a = std::make_unique<HandOffAClass>();
    auto b = std::make_unique<HandOffBClass>();

    a->setLanguage("Spanish");
    EXPECT_EQ(a->languageOffset(), 2000);
    EXPECT_EQ(b->language(), "Portuguese") << "B keeps its own copy";
    EXPECT_EQ(MyConf.strLanguage, "Portuguese") << "so does the main program";

    a.reset(); // the release hands the change back through the store
    EXPECT_EQ(b->language(), "Portuguese");
    EXPECT_EQ(MyConf.strLanguage, "Portuguese");

    b.reset(); // B releases its own, older copy last: the last write wins
    EXPECT_EQ(platform::SettingsStore().get("MyConf", "strLanguage"), "Portuguese");

    // The same change again, but with no older copy left to be released after it, so "Spanish"
    // stays in the store.
    a = std::make_unique<HandOffAClass>();
    a->setLanguage("Spanish");
    a.reset();
    HandOffBClass laterB;
    EXPECT_EQ(laterB.language(), "Spanish");
    EXPECT_EQ(laterB.languageOffset(), 2000);
    EXPECT_EQ(laterB.helpFile(), MyTarvenhold.strHelps + "/Qundras.html");

    // The main program keeps its old value until it reads the store itself.
    WinReg_GetMyConf();
    EXPECT_EQ(MyConf.strLanguage, "Spanish");
}

TEST_F(HandOff, publishingMakesAnOpenProjectsFolderCurrentAndNoFolderOtherwise)
{
    makeBaseFolder("handoff-folder");
    const QString before = QDir::currentPath();
    ClassVars_Write();
    EXPECT_EQ(QDir::currentPath(), before) << "no project open";
    // These totals pin the size of each published section; a setting added to or dropped from the
    // hand-off has to be matched here.
    EXPECT_EQ(platform::SettingsStore().keys("MyConf").size(), 32);
    EXPECT_EQ(platform::SettingsStore().keys("MyProject").size(), 35);
    EXPECT_EQ(platform::SettingsStore().keys("MyTarvenhold").size(), 8);

    const QString folder = openProject("Pumps");
    ClassVars_Write();
    // Canonical paths are compared because the current folder may be reported with links resolved,
    // spelled differently from the project's path.
    EXPECT_EQ(QDir(QDir::currentPath()).canonicalPath(), QDir(folder).canonicalPath());

    MyProject.strFolder = folder + "/gone";
    ClassVars_Write(); // a folder that no longer exists changes nothing
    EXPECT_EQ(QDir(QDir::currentPath()).canonicalPath(), QDir(folder).canonicalPath());
    // The current folder belongs to the whole process, so later tests would otherwise start inside
    // this project.
    QDir::setCurrent(before);
}

TEST_F(HandOff, readingWithNoProjectOpenLeavesTheDriveRecordsAsTheyWere)
{
    makeBaseFolder("handoff-noproject");
    ClassVars_Write();
    // Set after publishing, so only a read that resets or reloads the drive records could change
    // it.
    guDrive[4].strType = "ZRT-03";
    ClassVars_Read();
    EXPECT_EQ(guDrive[4].strType, "ZRT-03");
    // SetUp put the offset at 0 and cleared the help file, so both values show that the language
    // is applied even with no project open.
    EXPECT_EQ(gintLanguage, 1000);
    EXPECT_EQ(currentHelpFile(), MyTarvenhold.strHelps + "/Qundrae.html");
}

} // namespace
