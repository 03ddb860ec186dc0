// The serial-link settings dialog headless: the port's state, the choices kept or dropped,
// and a device chosen for a port number, which the next link talks through.
#include "ParametersFixture.h"
#include "common/HandOff.h"
#include "common/WindowHelpers.h"
#include "drivecomm/DriveIdentification.h"
#include "parameters/frmCommSettings.h"
#include "parameters/frmErr.h"
#include "platform/SettingsStore.h"
#include "tests/support/EnterKey.h"
#include "tests/wizards/ModalScript.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <memory>
#include <unistd.h>

namespace {

const QString kAvailable = QStringLiteral("(Available !)");
const QString kNotAvailable = QStringLiteral("(Not available !)");

// Each test starts with one simulated drive at address 1. The dialog works on its own copy of the
// options; OK hands that copy over, and release() then writes to the settings store what the
// program holds.
class CommSettings : public ParametersTest
{
protected:
    void SetUp() override
    {
        ParametersTest::SetUp();
        sim::NetworkDescription network;
        network.drives.emplace(1, fullDrive('8').set(sim::parameter(23), 260));
        startSimulator(network);
    }

    // The release of the class that showed the dialog: the options and the chosen devices
    // reach the settings store.
    static void release()
    {
        // Called after Cancel too, where it must write back the unchanged values.
        ClassVars_Write();
        storeChosenPortDevices();
    }

    static QString stored(const QString &section, const QString &key)
    {
        return platform::SettingsStore().get(section, key);
    }

    static QColor colourOf(const QLabel *label)
    {
        return label->palette().color(QPalette::WindowText);
    }

    // Gives the dialog a fixed list of devices in place of those of the machine, so the tests do
    // not depend on its hardware. The list is captured by value because the dialog calls the
    // function later.
    static frmCommSettings::DeviceList offering(const QList<SerialDevice> &devices)
    {
        return [devices] { return devices; };
    }
};

TEST_F(CommSettings, portIsTestedWhenChosen_theSimulatorsIsAvailableAMissingDeviceIsNot)
{
    const QString missing = base + QStringLiteral("/no-such-tty");
    // A port number is tied to its device by an entry in the SerialPorts section, here COM3 to a
    // path where no file exists.
    platform::SettingsStore().save(QStringLiteral("SerialPorts"), QStringLiteral("COM3"), missing);
    frmCommSettings dialog(offering({}));
    EXPECT_EQ(dialog.cboCommPort()->currentText(), QStringLiteral("09"));
    EXPECT_EQ(dialog.cboDevice()->currentText(), simulator->devicePath());
    EXPECT_EQ(dialog.lblCommStatus()->text(), kAvailable);
    // The byte order is blue, green, red: 0x339900 is blue 0x33, green 0x99 and red 0, a green,
    // while 0xFF below is pure red.
    EXPECT_EQ(colourOf(dialog.lblCommStatus()), colorFromBgr(0x339900));

    // The entries start with port 1, so index 2 is port 3.
    dialog.cboCommPort()->setCurrentIndex(2);
    EXPECT_EQ(dialog.uConfEdit().intSerialPort, 3);
    EXPECT_EQ(dialog.cboDevice()->currentText(), missing);
    EXPECT_EQ(dialog.lblCommStatus()->text(), kNotAvailable);
    EXPECT_EQ(colourOf(dialog.lblCommStatus()), colorFromBgr(0xFF));
    // A device that is merely missing gets no explanation; that label is kept for other problems,
    // such as a device the user may not open.
    EXPECT_TRUE(dialog.lblDeviceProblem()->isHidden());
}

TEST_F(CommSettings, okHandsTheChoicesToTheReleaseCancelAndTheCloseBoxDropThem)
{
    // A stored value the list offers shows as chosen; one it does not hold shows no entry
    // and is kept.
    constexpr int kOffered = 150;
    MyConf.intTelegramTimeout = kOffered;
    // Not among the offered delays, so the list shows no selection, and even OK must leave the
    // 20000 as it is.
    MyConf.lngModemDelay = 20000;
    MyConf.strCommunicateWithTest = QStringLiteral("No");
    publishSettings();
    enum class Way { Ok, Cancel, CloseBox };
    // OK comes last because it changes the stored values; the two ways that drop the choices have
    // to find the original ones.
    for (const Way way : {Way::Cancel, Way::CloseBox, Way::Ok}) {
        SCOPED_TRACE(int(way));
        frmCommSettings dialog(offering({}));
        dialog.show();
        EXPECT_EQ(dialog.cboTelegramTimeout()->currentText(), QString::number(kOffered));
        EXPECT_EQ(dialog.cboModemDelay()->currentIndex(), -1);
        dialog.cboTelegramTimeout()->setCurrentIndex(6); // "07"
        dialog.cboTrials()->setCurrentIndex(2);
        dialog.chkCommunicateWithTest()->setChecked(true);
        // The choice is in the dialog's copy at once, before any button is pressed.
        EXPECT_EQ(dialog.uConfEdit().intTelegramTimeout, 7);
        if (way == Way::Ok)
            clickButton(&dialog, QStringLiteral("cmdOK"));
        else if (way == Way::Cancel)
            clickButton(&dialog, QStringLiteral("cmdCancel"));
        else
            dialog.close();
        EXPECT_FALSE(dialog.isVisible());
        release();
        const bool kept = way == Way::Ok;
        EXPECT_EQ(MyConf.intTelegramTimeout, kept ? 7 : kOffered);
        EXPECT_EQ(stored("MyConf", "intTelegramTimeout"), kept ? "7" : QString::number(kOffered));
        // Index 2 of the trials stands for 3; the value before was 1.
        EXPECT_EQ(stored("MyConf", "intTrials"), kept ? "3" : "1");
        EXPECT_EQ(stored("MyConf", "strCommunicateWithTest"), kept ? "Yes" : "No");
        EXPECT_EQ(stored("MyConf", "lngModemDelay"), "20000");
        // The position is stored for all three ways of closing, unlike the choices.
        EXPECT_FALSE(stored("frmCommSettings", "Left").isEmpty()) << "its position is kept";
    }
}

TEST_F(CommSettings, deviceChosenForAPort_isStoredAtReleaseAndTheNextLinkTalksThroughIt)
{
    // Nothing exists at this path, so the port begins as not available.
    const QString old = base + QStringLiteral("/old-adapter");
    platform::SettingsStore().save(QStringLiteral("SerialPorts"), QStringLiteral("COM1"), old);
    MyConf.intSerialPort = 1;
    publishSettings();
    // Only the path and the description are filled; the list shows them joined as the path, " - "
    // and "drives".
    const QList<SerialDevice> offered{{simulator->devicePath(), {}, QStringLiteral("drives")}};

    // Cancel goes first, so the second pass still finds the old device stored for COM1.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        frmCommSettings dialog(offering(offered));
        dialog.show();
        // The stored device is not among the one offered, yet it is listed, and ahead of it: 1 + 1
        // = 2 entries.
        ASSERT_EQ(dialog.cboDevice()->count(), 2);
        EXPECT_EQ(dialog.cboDevice()->itemText(0), old);
        EXPECT_EQ(dialog.lblCommStatus()->text(), kNotAvailable);
        EXPECT_EQ(dialog.cboDevice()->itemText(1), simulator->devicePath() + " - drives");
        dialog.cboDevice()->setCurrentIndex(1);
        // A combo box emits activated only for a choice made by the user, so after setCurrentIndex
        // the signal is sent by hand.
        emit dialog.cboDevice()->activated(1);
        EXPECT_EQ(dialog.lblCommStatus()->text(), kAvailable);
        clickButton(&dialog, ok ? QStringLiteral("cmdOK") : QStringLiteral("cmdCancel"));
        EXPECT_EQ(stored("SerialPorts", "COM1"), old) << "nothing is stored before the release";
        release();
        EXPECT_EQ(stored("SerialPorts", "COM1"), ok ? simulator->devicePath() : old);
    }
    // The proof beyond the settings: port 1 now leads to the simulator, whose drive at address 1
    // answers with its type. Through the old path no drive could answer.
    EXPECT_EQ(VerifyIfDriveConnected(1).strType, QStringLiteral("KVX-09"));
}

// Neither window names a button for Enter: it presses the focused button, or none.
TEST_F(CommSettings, enterPressesTheFocusedButtonInTheSettingsAndTheErrorList)
{
    // Functions instead of finished windows, so that each window is created in its own pass and
    // destroyed before the next one.
    const std::function<std::unique_ptr<QWidget>()> windows[] = {
        [] { return std::make_unique<frmCommSettings>(offering({})); },
        [] { return std::make_unique<frmErr>(); },
    };
    for (const auto &make : windows) {
        const std::unique_ptr<QWidget> window = make();
        window->show();
        expectEnterPressesTheFocusedButton(window.get());
        window->close();
    }
}

TEST_F(CommSettings, deviceTheUserMayNotOpen_isSaidInPlainWords)
{
    // Permission bits do not stop the superuser, so the refusal this test needs would not occur.
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser may open every device";
    const QString locked = base + QStringLiteral("/ttyUSB7");
    writeTestFile(locked, "");
    // An empty set takes away all rights: the file exists but cannot be opened, which is a
    // different case from a missing device.
    QFile::setPermissions(locked, QFileDevice::Permissions());
    platform::SettingsStore().save(QStringLiteral("SerialPorts"), QStringLiteral("COM4"), locked);
    MyConf.intSerialPort = 4;
    publishSettings();
    frmCommSettings dialog(offering({}));
    EXPECT_EQ(dialog.lblCommStatus()->text(), kNotAvailable);
    // The status alone reads the same as for a missing device; this label tells the user the
    // reason.
    EXPECT_FALSE(dialog.lblDeviceProblem()->isHidden());
    EXPECT_TRUE(
        dialog.lblDeviceProblem()->text().startsWith(locked + " cannot be opened by this user"));
    // The message also names the group that owns the serial devices on many Linux systems.
    EXPECT_TRUE(dialog.lblDeviceProblem()->text().contains(QStringLiteral("\"dialout\"")));
}

} // namespace
