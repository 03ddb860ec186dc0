/*
 * Checks how paths are built for project files, definition tables, version lists and communication
 * drivers, and which folders count as project folders. For drivers, a test sets the language,
 * creates files with driver(), and then calls driverFor(), which fills the drive at address 4 and
 * asks for its path. Names are compared with the files on disk without regard to letter case,
 * whereas model names must be spelled exactly. A refused model gives an empty path.
 */
#include "common/Paths.h"

#include "CommonFixture.h"

namespace {

class Paths : public CommonTest
{
protected:
    void SetUp() override
    {
        CommonTest::SetUp();
        base = makeBaseFolder("paths");
        // Read after the base folder is made, and kept as a copy, so a test can clear
        // MyTarvenhold.strDrivers and still have the path.
        drivers = MyTarvenhold.strDrivers;
    }

    // The tests look only at the path that is chosen, so each driver gets the same short content.
    void driver(const QString &name) { writeTestFile(drivers + "/" + name, "#P000#"); }

    // The driver chosen for a drive of that model and firmware at address 4.
    QString driverFor(const QString &model, const QString &firmware, QString *original = nullptr)
    {
        guDrive[4].strType = model;
        guDrive[4].strFirmwareVersion = firmware;
        // Starts with a marker text, so a result of "" proves that the function wrote its second
        // argument even when it found no driver.
        QString exact = "unchanged";
        const QString chosen = ConcFileName_CommunicationDriver(4, exact);
        if (original)
            *original = exact;
        return chosen;
    }

    QString base;
    QString drivers;
};

TEST_F(Paths, projectFilesAreNamedByTheProjectFolderAndTheAddress)
{
    const QString folder = openProject("Line 4");
    const QString projects = MyTarvenhold.strProjects;
    EXPECT_EQ(ConcFileName_ProjectFolder("Line 4"), projects + "/Line 4");
    EXPECT_EQ(ConcFileName_MainFile("Line 4"), projects + "/Line 4/Project.qtp");
    // The address is written with two digits: 7 gives "07.qtp" and 30 gives "30.qtp".
    EXPECT_EQ(ConcFileName_XX(7), folder + "/07.qtp");
    EXPECT_EQ(ConcFileName_XX(30), folder + "/30.qtp");
    EXPECT_EQ(ConcFileName_XX_par(7), folder + "/07.par");
    EXPECT_EQ(ConcFileName_ReadErr(7), folder + "/07.rer");
    EXPECT_EQ(ConcFileName_WriteErr(7), folder + "/07.wer");
    EXPECT_EQ(ConcFileName_Motor(7), folder + "/07.mot");
    EXPECT_EQ(ConcFileName_EEPROM_HMI(30), folder + "/30.hmi");
    // The two user files belong to the project and not to a drive: the address has no effect, and
    // both pairs of functions give the same paths.
    for (int address : {1, 7, 30}) {
        EXPECT_EQ(ConcFileName_XX_User1(address), folder + "/User1.par");
        EXPECT_EQ(ConcFileName_User1_par(address), folder + "/User1.par");
        EXPECT_EQ(ConcFileName_XX_User2(address), folder + "/User2.par");
        EXPECT_EQ(ConcFileName_User2_par(address), folder + "/User2.par");
    }
    EXPECT_EQ(ConcFileName_Application(), folder + "/Application.app");
    EXPECT_EQ(ConcFileName_Customer(), folder + "/Customer.app");
    EXPECT_EQ(ConcFileName_EndUser(), folder + "/EndUser.app");

    MyProject.strFolder.clear();
    // The folder part is empty, so what remains is a file at the root. A path that is not empty is
    // therefore no proof that a project is open.
    EXPECT_EQ(ConcFileName_Customer(), "/Customer.app") << "with no project open";
}

TEST_F(Paths, tablesAndListsLieInTheDriversFolder)
{
    EXPECT_EQ(ConcFileName_NominalCurrent(), drivers + "/Current.def");
    EXPECT_EQ(ConcFileName_NominalVoltage(), drivers + "/Voltage.def");
    EXPECT_EQ(ConcFileName_NominalPower(), drivers + "/Power.def");
    EXPECT_EQ(ConcFileName_DriversPadrao(), drivers + "/Padrao.def");
    // Version lists are asked for by the model name without its hyphen. A name that is not exactly
    // a known model, such as "kvx09" or "KVX99", gives no path.
    EXPECT_EQ(ConcFileName_AvailableVersions("KVX09"), drivers + "/KVX09.ver");
    EXPECT_EQ(ConcFileName_AvailableVersions("DQV(A)03"), drivers + "/DQV(A)03.ver");
    for (const char *stray : {"KVX-09", "kvx09", "../KVX09", "KVX99", ""})
        EXPECT_EQ(ConcFileName_AvailableVersions(stray), "") << stray;
}

TEST_F(Paths, theMostSpecificDriverThatExistsIsChosenWhateverItsLetterCase)
{
    // For firmware 2.61 in English the names tried are KVX09V261E, KVX09V26XE, KVX09V2XXE and
    // KVX09E, in that order. The files are created from the least to the most specific, so each
    // new one has to win over those already there. The second argument returns the first name
    // tried, whichever driver is chosen.
    MyConf.strLanguage = "English";
    QString original;

    // Candidate 4: nothing exists, the versionless name comes back untested.
    EXPECT_EQ(driverFor("KVX-09", "2.61", &original), drivers + "/KVX09E.wcd");
    EXPECT_EQ(original, drivers + "/KVX09V261E.wcd");

    // The path comes back in the spelling of the file on disk, not in the one that was built.
    driver("kvx09e.WCD");
    EXPECT_EQ(driverFor("KVX-09", "2.61"), drivers + "/kvx09e.WCD");

    driver("KVX09V2XXE.wcd"); // candidate 3
    EXPECT_EQ(driverFor("KVX-09", "2.61", &original), drivers + "/KVX09V2XXE.wcd");
    EXPECT_EQ(original, drivers + "/KVX09V261E.wcd");

    driver("kvx09v26xe.wcd"); // candidate 2
    EXPECT_EQ(driverFor("KVX-09", "2.61"), drivers + "/kvx09v26xe.wcd");

    driver("KVX09V261e.WCD"); // candidate 1
    EXPECT_EQ(driverFor("KVX-09", "2.61"), drivers + "/KVX09V261e.WCD");

    // The firmware keeps its first "." and first "," out of the name; the language letter.
    MyConf.strLanguage = "Spanish";
    // "1,50" loses its comma and Spanish adds S, giving ZRT03V150S. With "B1.50" the name becomes
    // ZRT03VB150S; that file does not exist, and the 1.50 driver must not stand in for it, so the
    // versionless name is returned.
    driver("ZRT03V150S.wcd");
    EXPECT_EQ(driverFor("ZRT-03", "1,50"), drivers + "/ZRT03V150S.wcd");
    EXPECT_EQ(driverFor("ZRT-03", "B1.50", &original), drivers + "/ZRT03S.wcd");
    EXPECT_EQ(original, drivers + "/ZRT03VB150S.wcd");

    // A model that reports no firmware: no shortened candidates.
    MyConf.strLanguage = "Portuguese";
    // This file is a trap: shortening an empty firmware text could lead to "VX", and the file
    // would then be picked. The versionless name must come back instead.
    driver("KVX03VXP.wcd");
    EXPECT_EQ(driverFor("KVX-03", "", &original), drivers + "/KVX03P.wcd");
    EXPECT_EQ(original, drivers + "/KVX03VP.wcd");
}

TEST_F(Paths, aStrayModelBuildsNoDriverPath)
{
    MyConf.strLanguage = "English";
    // With this driver present, "kvx-09" would find a file if the model were matched without
    // regard to letter case, so the empty result shows that the model itself is refused.
    driver("KVX09E.wcd");
    for (const char *model : {"../../etc/passwd", "KVX-09/../..", "kvx-09", "KVX-99", ""}) {
        QString original;
        EXPECT_EQ(driverFor(model, "2.60", &original), "") << model;
        EXPECT_EQ(original, "");
    }

    MyTarvenhold.strDrivers.clear(); // no Drivers folder: nothing to lie inside
    EXPECT_EQ(driverFor("KVX-09", "2.60"), "");

    QString original;
    EXPECT_EQ(ConcFileName_CommunicationDriver(31, original), "");
    EXPECT_EQ(ConcFileName_CommunicationDriver(-1, original), "");
}

// A hand-edited or odd firmware text still gives the drive its model's driver; a text
// that would lead out of the Drivers folder is not looked for.
TEST_F(Paths, anUnusualFirmwareTextFallsToTheModelsDriver)
{
    MyConf.strLanguage = "English";
    driver("KVX09E.wcd");
    driver("KVX09V260E.wcd");
    struct Case
    {
        const char *firmware;
        const char *original; // "" when no versioned name is looked for
    };
    // Only the first "." is dropped, so "2.6.0" becomes 26.0, and blanks stay in the name, which
    // is why "2.60 " misses KVX09V260E.wcd. A text with a slash or backslash gets no versioned
    // name at all, yet the drive still receives its model's driver.
    const Case cases[] = {
        {"2.60 ", "KVX09V260 E.wcd"},
        {" 2.60", "KVX09V 260E.wcd"},
        {"12345", "KVX09V12345E.wcd"},
        {"2.6.0", "KVX09V26.0E.wcd"},
        {"../../x", ""},
        {"2.60/..", ""},
        {"2.60\\..", ""},
    };
    for (const Case &c : cases) {
        QString original;
        EXPECT_EQ(driverFor("KVX-09", c.firmware, &original), drivers + "/KVX09E.wcd")
            << c.firmware;
        // The first character tells an empty expectation from a name; without this test the
        // Drivers path alone would be expected.
        EXPECT_EQ(original, *c.original ? drivers + "/" + c.original : QString()) << c.firmware;
    }
}

} // namespace

namespace {

TEST_F(Paths, aProjectFolderIsADirectChildOfProjectsWithAValidName)
{
    const QString projects = MyTarvenhold.strProjects;
    EXPECT_TRUE(isProjectFolder(projects + "/Line 4"));
    // A closing slash does not change the folder that is meant, so it is accepted.
    EXPECT_TRUE(isProjectFolder(projects + "/Line 4/"));
    EXPECT_TRUE(isProjectFolder(ConcFileName_ProjectFolder("Águas")));
    // Refused are Projects itself, dot names, a folder two levels down, a path that climbs out to
    // a neighbour, names with a leading blank or a final point, relative and empty paths, and the
    // base folder.
    for (const QString &refused : {projects, projects + "/", projects + "/.", projects + "/..",
             projects + "/a/b", projects + "/../Projects2", projects + "/ x", projects + "/x.",
             ConcFileName_ProjectFolder(".."), ConcFileName_ProjectFolder(""), QString("Line 4"),
             base, QString()})
        EXPECT_FALSE(isProjectFolder(refused)) << qPrintable(refused);
}

} // namespace
