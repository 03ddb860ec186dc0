/*
 * Saves text values by section and key and reads them back through the same store, a second one,
 * or one made for another application. The fixture clears the settings before each test, so an
 * expected value is either one the test saved or a default it passed in. Reading, listing and
 * deleting must agree on what a section or a name is, even when a name holds separators.
 */
#include "platform/SettingsStore.h"

#include "tests/support/TestEnvironment.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using platform::SettingsStore;

namespace {

class SettingsStoreTest : public ::testing::Test
{
protected:
    // What is saved outlives the store object, so a value left by one test would otherwise turn up
    // where the next expects a default.
    void SetUp() override { TestEnvironment::instance().clearSettings(); }
};

TEST_F(SettingsStoreTest, aMissingValueGivesTheDefault)
{
    SettingsStore store;
    EXPECT_EQ(store.get("MyConf", "strLanguage", "English"), "English");
    EXPECT_EQ(store.get("NoSuchSection", "x"), QString());
}

TEST_F(SettingsStoreTest, valuesSurviveTheStoreObjectAndLandInTheApplicationsFile)
{
    {
        // The inner scope destroys this store before the next one is made, so the reads below
        // cannot come from its memory.
        SettingsStore store;
        store.save("MyConf", "intTrials", "7");
        store.save("MyConf", "strLanguage", "");
    }
    SettingsStore store;
    EXPECT_EQ(store.get("MyConf", "intTrials", "5"), "7");
    EXPECT_EQ(store.get("MyConf", "strLanguage", "English"), "") << "stored empty is not missing";
    EXPECT_EQ(QFileInfo(store.fileName()).absoluteFilePath(),
        TestEnvironment::instance().configHome() + "/Tarvenhold/Tarvenhold v5.60.ini");
}

TEST_F(SettingsStoreTest, storesOfOneProcessSeeEachOthersWritesAtOnce)
{
    SettingsStore writer;
    // Both stores exist before the write, so a reader that only copied the values when it was made
    // would fail here.
    SettingsStore reader;
    writer.save("MyProject", "strName", "Line 3");
    EXPECT_EQ(reader.get("MyProject", "strName"), "Line 3");
}

TEST_F(SettingsStoreTest, applicationsAreSeparate)
{
    SettingsStore main;
    SettingsStore wizards("Wizards");
    wizards.save("WizardTemplate", "ConfirmScreen", "DontShow");
    EXPECT_FALSE(main.contains("WizardTemplate", "ConfirmScreen"));
    EXPECT_EQ(wizards.get("WizardTemplate", "ConfirmScreen"), "DontShow");
}

TEST_F(SettingsStoreTest, deleteSectionRemovesOnlyThatSection)
{
    SettingsStore store;
    store.save("MyConf", "a", "1");
    store.save("MyConf", "b", "2");
    store.save("MyProject", "strName", "P");
    store.deleteSection("MyConf");
    // Deleting a section that does not exist must leave the others alone.
    store.deleteSection("NeverWritten");
    EXPECT_TRUE(store.keys("MyConf").isEmpty());
    EXPECT_EQ(store.get("MyProject", "strName"), "P");
}

TEST_F(SettingsStoreTest, keysListsASection)
{
    SettingsStore store;
    store.save("SelectedAddress", "Pump station", "03");
    store.save("SelectedAddress", "Mill", "12");
    QStringList keys = store.keys("SelectedAddress");
    keys.sort();
    EXPECT_EQ(keys, QStringList({"Mill", "Pump station"}));
}

TEST_F(SettingsStoreTest, separatorsInANameNeverReachAnotherSection)
{
    SettingsStore store;
    store.save("MyConf", "strLanguage", "Spanish");
    store.save("SelectedAddress", "MyConf/strLanguage", "01");
    store.save("SelectedAddress", "..\\MyConf", "02");
    // This name already looks like an escaped slash; it must come back as typed and not as "100/".
    store.save("SelectedAddress", "100%2F", "03");

    EXPECT_EQ(store.get("MyConf", "strLanguage"), "Spanish");
    QStringList keys = store.keys("SelectedAddress");
    keys.sort();
    // In sorted order '.' comes before '1', and '1' before 'M'.
    EXPECT_EQ(keys, QStringList({"..\\MyConf", "100%2F", "MyConf/strLanguage"}));
    EXPECT_EQ(store.get("SelectedAddress", "100%2F"), "03");
    EXPECT_EQ(store.keys("MyConf"), QStringList({"strLanguage"}));
}

} // namespace
