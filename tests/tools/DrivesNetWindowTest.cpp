// The drives network through the tools library's class: what it shows of the project,
// and a click on an address, which opens the data library's drive window.
#include "ToolsFixture.h"
#include "platform/SettingsStore.h"
#include "tools/ToolsClass.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// Opens the window through ToolsClass, not by constructing it, so the tests reach its contents by
// widget names alone.
class DrivesNetWindow : public ToolsTest
{
protected:
    // The steps act on the open window; both tests finish theirs by clicking cmdOK.
    void withNetwork(std::function<void(QWidget *)> steps)
    {
        withWindow(
            "frmDrivesNet", [] { ToolsClass().DrivesNet(); }, std::move(steps));
    }

    // The label of that name ("lblAddress", "lblInfo") of an address.
    static QLabel *labelOf(QWidget *window, const char *name, int address)
    {
        // The labels of all addresses share one object name and differ only in their "index"
        // property, so a plain findChild by name could not pick the right one.
        for (QLabel *label : window->findChildren<QLabel *>(QLatin1String(name))) {
            if (label->property("index").toInt() == address)
                return label;
        }
        // Recording the failure does not leave the function, so a null pointer is returned after
        // it.
        ADD_FAILURE() << name << " " << address;
        return nullptr;
    }
};

TEST_F(DrivesNetWindow, showsTheOccupiedAddressesWithTheirDriveData)
{
    // One drive with a tag and one without, to see the last line of the info text both filled and
    // empty.
    writeDrive(3, QStringLiteral("KVX-09"), QStringLiteral("2.60"), QStringLiteral("Pump 1"));
    writeDrive(14, QStringLiteral("ZRT-04"), QStringLiteral("1.10"));
    withNetwork([](QWidget *window) {
        EXPECT_EQ(window->windowTitle(), "Drives Network");
        EXPECT_EQ(textOf(window, "lblOnOffLine"), "Offline");
        EXPECT_EQ(textOf(window, "lblMessage1"),
            "For deleting, drag and drop the drive into the trash can.");
        EXPECT_EQ(textOf(window, "lblMessage2"),
            "For changing the drive settings, click on the address.");
        EXPECT_EQ(window->findChildren<QLabel *>(QStringLiteral("lblInfo")).size(), 30);
        // The line breaks stay when a field is empty: address 14 has no tag, so its text ends in
        // "28\n".
        EXPECT_EQ(labelOf(window, "lblInfo", 3)->text(), "KVX-09\nv2.60\n400-415V\n28\nPump 1");
        EXPECT_EQ(labelOf(window, "lblInfo", 14)->text(), "ZRT-04\nv1.10\n400-415V\n28\n");
        EXPECT_EQ(labelOf(window, "lblInfo", 5)->text(), "");
        EXPECT_EQ(labelOf(window, "lblAddress", 3)->text(), "03");
        EXPECT_TRUE(labelOf(window, "lblAddress", 3)->font().bold());
        // Bold type marks an occupied address; 5 has no drive here.
        EXPECT_FALSE(labelOf(window, "lblAddress", 5)->font().bold());
        EXPECT_EQ(labelOf(window, "lblInfo", 3)->palette().color(QPalette::WindowText),
            QColor(0, 0, 255));
        EXPECT_EQ(labelOf(window, "lblInfo", 3)->toolTip(),
            "Drive data : type, version, nominal voltage, nominal current, tag");
        EXPECT_EQ(labelOf(window, "lblAddress", 3)->toolTip(), "Address");
        EXPECT_TRUE(clickButton(window, QStringLiteral("cmdOK")));
    });
    // Checked after the window has closed, as is the stored position below.
    EXPECT_TRUE(played("NIMClick.wav"));
    EXPECT_NE(stored("frmDrivesNet", "Left"), "<missing>");
}

// The project files change while the drive window is open, so the new label texts can only come
// from reading the files again after it closes.
TEST_F(DrivesNetWindow, clickingAnAddress_publishesOpensTheDriveWindowAndRedrawsFromTheFiles)
{
    writeDrive(3, QStringLiteral("KVX-09"), QStringLiteral("2.60"), QStringLiteral("Pump 1"));
    const QString project = folder;
    // Registered before the network window opens, because the click further down brings up the
    // drive window and needs its script ready.
    script->on(QStringLiteral("frmDrive"), [project](QWidget *drive) {
        // The data library read the project the network published.
        EXPECT_EQ(child<QComboBox>(drive, "cboDriveAddress")->currentText(), "03");
        EXPECT_EQ(child<QComboBox>(drive, "cboDriveType")->currentText(), "KVX-09");
        EXPECT_EQ(child<QLineEdit>(drive, "txtTag")->text(), "Pump 1");
        // Meanwhile the project's files change.
        writeTestFile(project + "/03.qtp", "[DRIVE]\r\nType=KVX-09\r\nTag=Pump 3\r\n");
        // Address 9 had no drive when the network window was loaded, so this also tests a newly
        // occupied address.
        writeTestFile(project + "/09.qtp", "[DRIVE]\r\nType=DQV-04\r\n");
        EXPECT_TRUE(clickButton(drive, QStringLiteral("cmdCancel")));
    });
    withNetwork([](QWidget *window) {
        // What the main program published is gone; the network publishes its own copy.
        platform::SettingsStore().deleteSection(QStringLiteral("MyProject"));
        QLabel *address = labelOf(window, "lblAddress", 3);
        // The checks follow directly, with no wait: the drive window must have been opened, played
        // and closed by the time the click returns.
        QTest::mouseClick(address, Qt::LeftButton, {}, address->rect().center());
        // The rewritten file has only a type and a tag, so the version line shrinks to its bare
        // "v" and the voltage and current lines are empty.
        EXPECT_EQ(labelOf(window, "lblInfo", 3)->text(), "KVX-09\nv\n\n\nPump 3");
        EXPECT_EQ(labelOf(window, "lblInfo", 9)->text(), "DQV-04\nv\n\n\n");
        EXPECT_TRUE(labelOf(window, "lblAddress", 9)->font().bold());
        EXPECT_TRUE(clickButton(window, QStringLiteral("cmdOK")));
    });
    // Without this count, a drive window that never opened would leave the checks inside its
    // script unrun and unnoticed.
    EXPECT_EQ(script->handled(QStringLiteral("frmDrive")), 1);
}

} // namespace
