// What every set-up window does alike: without its drive's description it does not open.
#include "MacroFixture.h"
#include "keypad/macros/SetupLaunchers.h"
#include "keypad/macros/frmBasicApplication.h"
#include "keypad/macros/frmControlScheme.h"
#include "tests/support/FolderSnapshot.h"
#include "tests/support/TestEnvironment.h"

namespace {

const QByteArray kProjectValues = "P023=2.60\r\nP100=10.0\r\nP101=20.0\r\nP124=90\r\nP125=300\r\n"
                                  "P126=600\r\nP127=900\r\nP128=1200\r\nP129=1500\r\nP130=1650\r\n"
                                  "P131=1800\r\nP133=90\r\nP134=1800\r\nP202=0\r\n";

struct Launcher
{
    const char *window;
    void (*open)(const CommissioningWizards &);
};

const Launcher kLaunchers[] = {{"frmBasicApplication", OpenfrmBasicApplication},
    {"frmAlwaysRemoteCommand", OpenfrmAlwaysRemoteCommand},
    {"frmAlwaysLocalCommand", OpenfrmAlwaysLocalCommand}, {"frmMultispeed", OpenfrmMultispeed},
    {"frmLocalRemoteCommand", OpenfrmLocalRemoteCommand}, {"frmLocalCommand", OpenfrmLocalCommand}};

class SetupWindowsTest : public MacroFixture
{
protected:
    void SetUp() override
    {
        MacroFixture::SetUp();
        writeParameterFile(kProjectValues);
    }
};

TEST_F(SetupWindowsTest, withoutItsDescriptionNoWindowOpensAndNothingIsWrittenAnywhere)
{
    startSimulator(basicDrive());
    const QString drivers = TestEnvironment::instance().makeFolder(QStringLiteral("no drivers"));
    MyTarvenhold.strDrivers = drivers;
    ClassVars_Write();
    const QString expected = QStringLiteral("No communication driver was loaded for address 01. "
                                            "File looked for: ")
        + drivers + QStringLiteral("/KVX09V260E.wcd, ") + drivers + QStringLiteral("/KVX09E.wcd");
    const auto before = folderSnapshot(MyProject.strFolder);

    struct Case
    {
        const char *window;
        std::function<void()> open;
    };
    std::vector<Case> cases;
    for (const Launcher &launcher : kLaunchers)
        cases.push_back({launcher.window, [this, &launcher] { launcher.open(wizards); }});
    // A window whose own loading finds no description (gone since its launcher looked).
    cases.push_back({"frmBasicApplication", [this] {
                         frmBasicApplication window(wizards);
                         EXPECT_FALSE(window.opens());
                     }});
    cases.push_back({"frmMultispeed", [this] {
                         frmControlScheme window(SchemeKind::Multispeed, wizards);
                         EXPECT_FALSE(window.opens());
                     }});
    for (const Case &c : cases) {
        boxes->clear();
        const QString name = QLatin1String(c.window);
        script->on(name, [](QWidget *window) {
            ADD_FAILURE() << "opened " << window->objectName().toStdString();
            window->close();
        });
        c.open();
        EXPECT_EQ(boxes->texts(), QStringList({expected})) << c.window;
        EXPECT_EQ(script->handled(name), 0) << c.window;
        EXPECT_FALSE(isHourglassShown()) << c.window;
    }
    EXPECT_TRUE(requests().empty()) << "nothing was asked of the drive, nothing written";
    EXPECT_EQ(folderSnapshot(MyProject.strFolder), before);
}

} // namespace
