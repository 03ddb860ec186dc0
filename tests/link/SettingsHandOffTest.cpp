/*
 * Checks that a link object, when released, writes back the settings sections it loaded at its
 * creation. The test publishes three sections, makes the object, empties the store behind its
 * back, and compares the store after the release with what was published.
 */
#include "LinkFixture.h"
#include "common/Settings.h"
#include "platform/SettingsStore.h"

namespace {

using SettingsHandOff = LinkTest;

QStringList storeContents()
{
    platform::SettingsStore store;
    QStringList contents;
    for (const char *section : {"MyConf", "MyProject", "MyTarvenhold"}) {
        for (const QString &key : store.keys(section))
            contents << QStringLiteral("%1/%2=%3").arg(section, key, store.get(section, key));
    }
    return contents;
}

TEST_F(SettingsHandOff, releasingALinkObjectRepublishesTheSectionsItLoaded)
{
    // Values unlike those SetUp published, so a section filled with defaults would not match.
    MyConf.strLanguage = "Spanish";
    MyConf.intTrials = 4;
    WinReg_SaveMyconf();
    MyProject = tProject{};
    MyProject.strName = "Press line";
    WinReg_SaveMyProject();
    MyTarvenhold = tFolders{};
    MyTarvenhold.strBin = "/opt/Tarvenhold";
    MyTarvenhold.strDrivers = "/opt/Tarvenhold/Drivers";
    WinReg_SaveMyTarvenhold();
    const QStringList published = storeContents();
    ASSERT_TRUE(published.contains("MyConf/strLanguage=Spanish"));
    ASSERT_TRUE(published.contains("MyProject/strName=Press line"));

    {
        PellorClass link;
        platform::SettingsStore store;
        // This has to follow the object's creation, which loads the sections; from here on its
        // destructor is what can bring them back.
        for (const char *section : {"MyConf", "MyProject", "MyTarvenhold"})
            store.deleteSection(section);
        ASSERT_TRUE(storeContents().isEmpty());
    }

    EXPECT_EQ(storeContents(), published);
}

} // namespace
