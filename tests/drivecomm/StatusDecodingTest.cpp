/*
 * Feeds status and error words to the decoders and checks the global records they fill. Those
 * records keep their values between calls, so the tests plant a text or code first and then see
 * whether a decode replaced, cleared or left it. The ZRT and YBN decoders also depend on the drive
 * type stored at gintDriveAddress, which has to be set before the call. The DQV decoder and the
 * YBN-05 case read a parameter from the drive as well, so they run against the simulator. The last
 * test covers the display conversion, which shows parameter 6 as the text left by an earlier KVX
 * decode.
 */
#include "drivecomm/StatusDecoding.h"

#include "DriveCommFixture.h"
#include "common/Records.h"
#include "drivecomm/DriverReader.h"
#include "drivecomm/LinkAccess.h"

namespace {

using sim::parameter;

TEST(StatusKVX, flagsAndStatusText)
{
    // The low byte is the fault code and the high byte the flags: bit 8 running, 9 enable, 11 jog,
    // 13 undervoltage, 15 fault, with direction and locRem on bits 10 and 12. 0x8B12 thus has
    // fault, jog, enable and running set, with code 18. A fault text such as E05 wins over SUB,
    // SUB wins over RUN, and RUN needs enable together with running or jog. Codes 14, 18 and 33
    // set the fault flag but give neither an E text nor a reset.
    const struct
    {
        int status;
        bool running, enable, direction, jog, locRem, undervoltage, fault, reset;
        const char *text;
    } cases[] = {
        {0x8105, true, false, false, false, false, false, true, true, "E05"},
        {0x810E, true, false, false, false, false, false, true, false, "READY"}, // code 14
        {0x8311, true, true, false, false, false, false, true, true, "E17"},
        {0x8B12, true, true, false, true, false, false, true, false, "RUN"}, // code 18
        {0xA329, true, true, false, false, false, true, true, true, "E41"},
        {0xA320, true, true, false, false, false, true, true, true, "E32"},
        {0xA321, true, true, false, false, false, true, true, false, "SUB"}, // code 33
        {0x2300, true, true, false, false, false, true, false, false, "SUB"},
        {0x0A00, false, true, false, true, false, false, false, false, "RUN"},
        {0x0200, false, true, false, false, false, false, false, false, "READY"},
        {0x0100, true, false, false, false, false, false, false, false, "READY"},
        {0x1700, true, true, true, false, true, false, false, false, "RUN"},
        {0x4000, false, false, false, false, false, false, false, false, "READY"}, // bit 14
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        // Planted before each decode, so a row without a fault passes only if the decoder empties
        // the text itself.
        guKVXStatus.strFaultText = QStringLiteral("shown before");
        AnalyseStatusKVX(c.status);
        const tKVXStatus &s = guKVXStatus;
        EXPECT_EQ(s.blnRunning, c.running);
        EXPECT_EQ(s.blnGeneralEnable, c.enable);
        EXPECT_EQ(s.blnDirection, c.direction);
        EXPECT_EQ(s.blnJog, c.jog);
        EXPECT_EQ(s.blnLocRem, c.locRem);
        EXPECT_EQ(s.blnUndervoltage, c.undervoltage);
        EXPECT_EQ(s.blnFault, c.fault);
        EXPECT_EQ(s.blnResetFault, c.reset);
        EXPECT_EQ(s.strStatus, QString::fromLatin1(c.text));
        EXPECT_EQ(s.strFaultText.isEmpty(), !c.fault);
        // The code is compared only in a fault, because without one the record still holds the
        // code of an earlier row.
        if (c.fault) {
            EXPECT_EQ(s.intFaultCode, c.status & 0xFF);
        }
    }
    // Without a fault the last code stays.
    AnalyseStatusKVX(0x8105);
    // The low byte here is 0, so a decoder that copied it without looking at bit 15 would leave 0
    // instead of 5.
    AnalyseStatusKVX(0x0200);
    EXPECT_EQ(guKVXStatus.intFaultCode, 5);
}

TEST(StatusZRT, flagsAndErrorCodesByModel)
{
    gintDriveAddress = 2;
    // Sets the model first, since the decoder looks it up through gintDriveAddress, and returns a
    // copy of the record. Later writes to guZRTStatus therefore do not change a result already
    // held in s.
    const auto decode = [](const char *model, int status, int error) {
        guDrive[2].strType = QString::fromLatin1(model);
        AnalyseStatusZRT(status, error);
        return guZRTStatus;
    };

    // Every bit to its flag.
    tZRTStatus s = decode("ZRT-05", 0x7FFF, 0);
    EXPECT_TRUE(s.blnRunning && s.blnGeneralEnable && s.blnJog && s.blnAcceleration
        && s.blnCurrentLimit && s.blnFullVoltage && s.blnEnergySave && s.blnDeceleration
        && s.blnStatusBit8 && s.blnDCBraking && s.blnReversing && s.blnStatusBit12
        && s.blnStatusBit13 && s.blnPowerSupply);
    // The direction flag is inverted: it is false with its bit set and true for a status of 0. The
    // fault is false because 0x7FFF leaves bit 15 clear.
    EXPECT_FALSE(s.blnDirection || s.blnFault);
    s = decode("ZRT-05", 0x0000, 0);
    EXPECT_TRUE(s.blnDirection);
    EXPECT_FALSE(s.blnRunning || s.blnPowerSupply || s.blnStatusBit8);

    // The hardware code is the low byte of the error word. The software code comes from the high
    // byte, in a form that depends on model and value. In the ZRT-05 and ZRT-06 rows 0x16 and 0x1F
    // become 22 and 31, while 0x20, 0x80 and 0xFF stay in place, so 0x2003 gives 8192. ZRT-03
    // turns 0x20 into 0 but keeps 0x1A as 26, and ZRT-04 turns 0x1F into 0 but keeps 0x1D as 29.
    const struct
    {
        const char *model;
        int error;
        int hw, sw;
        bool reset;
    } faults[] = {
        {"ZRT-05", 0x2003, 3, 8192, true},
        {"ZRT-03", 0x2003, 3, 0, true},
        {"ZRT-03", 0x1A05, 5, 26, true},
        {"ZRT-04", 0x1D09, 9, 29, false},
        {"ZRT-04", 0x1F01, 1, 0, true},
        {"ZRT-06", 0x1F4B, 75, 31, true},
        {"ZRT-06", 0x8004, 4, 0x8000, false}, // wide enough for codes from 0x8000 on
        {"ZRT-05", 0xFF40, 64, 0xFF00, true},
        {"ZRT-05", 0x1600, 0, 22, false},
    };
    for (const auto &f : faults) {
        SCOPED_TRACE(f.error);
        s = decode(f.model, 0x8000, f.error);
        EXPECT_TRUE(s.blnFault);
        EXPECT_EQ(s.intHwErrorCode, f.hw);
        EXPECT_EQ(s.intSwErrorCode, f.sw);
        EXPECT_EQ(s.blnResetFault, f.reset);
    }

    // Bit 15 clear: codes and texts go, the reset flag stays as it was.
    decode("ZRT-05", 0x8000, 0x2003);
    // The check that the flag stays means something only if it is true beforehand, so the test
    // stops here otherwise.
    ASSERT_TRUE(guZRTStatus.blnResetFault);
    guZRTStatus.strHwErrorText = QStringLiteral("hw");
    guZRTStatus.strSwErrorText = QStringLiteral("sw");
    // The error word still holds 0x2003. The codes must become 0 because bit 15 is clear, not
    // because there is nothing to decode.
    s = decode("ZRT-05", 0x0001, 0x2003);
    EXPECT_EQ(s.intHwErrorCode, 0);
    EXPECT_EQ(s.intSwErrorCode, 0);
    EXPECT_TRUE(s.strHwErrorText.isEmpty() && s.strSwErrorText.isEmpty());
    EXPECT_TRUE(s.blnResetFault);

    // A model of another family: the flags only.
    guZRTStatus.intHwErrorCode = 77;
    // The planted 77 must survive: decoding the error word for this model would have put 3 there.
    s = decode("KVX-09", 0x8000, 0x2003);
    EXPECT_TRUE(s.blnFault);
    EXPECT_EQ(s.intHwErrorCode, 77);
}

TEST(StatusYBN, servoFourFaultsFromTheStatusWord)
{
    gintDriveAddress = 2;
    guDrive[2].strType = QStringLiteral("YBN-04");
    // Bit 15 is the fault and the low byte the code, so 0x802A is a fault with code 42. Unlike the
    // KVX decoder, this one stores the code without a fault too, as the last row shows with 57.
    // Codes 3 and 53 do not allow a reset, and neither does a status without a fault.
    const struct
    {
        int status;
        bool fault;
        int code;
        bool reset;
    } cases[] = {{0x8000, true, 0, true}, {0x8003, true, 3, false}, {0x8006, true, 6, true},
        {0x802A, true, 42, true}, {0x8035, true, 53, false}, {0x8039, true, 57, true},
        {0x0039, false, 57, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        guYBNStatus.strFaultText = QStringLiteral("shown");
        AnalyseStatusYBN(c.status);
        EXPECT_EQ(guYBNStatus.blnFault, c.fault);
        EXPECT_EQ(guYBNStatus.intFaultCode, c.code);
        EXPECT_EQ(guYBNStatus.blnResetFault, c.reset);
        EXPECT_EQ(guYBNStatus.strFaultText.isEmpty(), !c.fault);
    }
}

// The decoders that read the drive: the DC drive's state P004 and the YBN-05 fault P014.
class StatusFromTheDrive : public DriveCommTest
{
protected:
    // Starts the simulated drives before the port is opened, and names each drive's model and
    // version before its driver is loaded. A failed load is fatal, so the test body does not run
    // without its driver.
    void SetUp() override
    {
        DriveCommTest::SetUp();
        sim::NetworkDescription network;
        network.drives.emplace(2, fullDrive('@').set(parameter(4), 1));
        network.drives.emplace(3, fullDrive('A').set(parameter(14), 32));
        startSimulator(network);
        setTestDrive(2, QStringLiteral("DQV-04"), QStringLiteral("1.20"));
        setTestDrive(3, QStringLiteral("YBN-05"), QStringLiteral("1.10"));
        ASSERT_TRUE(ReadFile_Driver(2));
        ASSERT_TRUE(ReadFile_Driver(3));
        SerialPortInitialize();
    }
};

TEST_F(StatusFromTheDrive, theDcDriveStateComesFromP004)
{
    useShortTimeout(); // reads that get no answer
    gintDriveAddress = 2;
    // Here a clear bit is the alarm: bit 11 clear means error, bit 12 clear means fault. 0x1800
    // has both set and is healthy, while 0x0807 lacks bit 12 and is a fault with code 7. Codes 2
    // and 7 allow a reset, 1 and 11 do not, and an error rules it out. The state text follows P004
    // alone: an unknown value gives question marks, no answer an empty text.
    const struct
    {
        int status;
        int p004; // -1: P004 does not answer
        bool error, fault, reset;
        const char *state;
    } cases[] = {
        {0x1800, 1, false, false, false, "Defined State (P004=1)"},
        {0x1800, 0, false, false, false, "No defined State (P013=1)"},
        {0x1800, 7, false, false, false, "?????"}, {0x1800, -1, false, false, false, ""},
        {0x0807, 1, false, true, true, "Defined State (P004=1)"}, // bit 12 clear, code 7
        {0x080B, 1, false, true, false, "Defined State (P004=1)"}, // code 11
        {0x0802, 1, false, true, true, "Defined State (P004=1)"},
        {0x0801, 1, false, true, false, "Defined State (P004=1)"},
        {0x1005, 1, true, false, false, "Defined State (P004=1)"}, // bit 11 clear
        {0x0005, 1, true, true, false, "Defined State (P004=1)"}, // both: never a reset
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        // Every row sets or removes P004 anew, so the row after the removed one finds it again.
        simulator->change([&](sim::DriveNetwork &n) {
            if (c.p004 < 0)
                n.drive(2)->remove(parameter(4));
            else
                n.drive(2)->set(parameter(4), std::uint16_t(c.p004));
        });
        guDQVStatus.strFaultText = QStringLiteral("shown");
        AnalyseStatusDQV(c.status);
        const tDQVStatus &s = guDQVStatus;
        EXPECT_EQ(s.blnError, c.error);
        EXPECT_EQ(s.blnFault, c.fault);
        EXPECT_EQ(s.blnResetFault, c.reset);
        EXPECT_EQ(s.intFaultCode, c.status & 0xFF);
        EXPECT_EQ(s.strState, QString::fromUtf8(c.state));
        // The text is kept for an error as well as for a fault, and emptied only when neither is
        // present.
        EXPECT_EQ(s.strFaultText.isEmpty(), !c.error && !c.fault);
    }
    AnalyseStatusDQV(0x7F00);
    EXPECT_TRUE(guDQVStatus.blnRunning && guDQVStatus.blnGeneralEnable && guDQVStatus.blnDirection
        && guDQVStatus.blnJogPlus && guDQVStatus.blnJogMinus);
}

TEST_F(StatusFromTheDrive, aServoFiveInFaultReadsItsCodeFromP014)
{
    useShortTimeout(); // reads that get no answer
    gintDriveAddress = 3;
    // For this model the status is a small number instead of a bit field: 2 is a fault, 3 is not.
    // The code 32 can only come from P014, since the status word does not contain it.
    AnalyseStatusYBN(2);
    EXPECT_TRUE(guYBNStatus.blnFault);
    EXPECT_EQ(guYBNStatus.intFaultCode, 32);
    EXPECT_TRUE(guYBNStatus.blnResetFault);

    simulator->setValue(3, parameter(14), 9);
    AnalyseStatusYBN(2);
    EXPECT_EQ(guYBNStatus.intFaultCode, 9);
    EXPECT_FALSE(guYBNStatus.blnResetFault);

    // P014 does not answer: the code and the reset flag stay.
    simulator->change([](sim::DriveNetwork &n) { n.drive(3)->remove(parameter(14)); });
    AnalyseStatusYBN(2);
    EXPECT_TRUE(guYBNStatus.blnFault);
    EXPECT_EQ(guYBNStatus.intFaultCode, 9);

    // Drops the reads of the faults above, so that the empty log speaks for the next decode alone.
    simulator->clearLog();
    AnalyseStatusYBN(3);
    EXPECT_FALSE(guYBNStatus.blnFault);
    EXPECT_FALSE(guYBNStatus.blnResetFault);
    EXPECT_TRUE(requests().empty()) << "no fault, no read";
}

TEST(ConvertToUserValue, whatTheWindowsShowByModel)
{
    // Parameter 6 is shown as guKVXStatus.strStatus, not as its number, so the table depends on
    // this decode having run first.
    AnalyseStatusKVX(0x0A00); // "RUN"
    // On a KVX-09, parameters 14, 17 and 60 show dashes from 13107 up, while 13106 is still shown
    // and parameters 18 and 59 show 20000 unchanged. KVX-02, 03, 04, 06 and an empty model give an
    // empty text for a number, but text that is no number passes through. The other models return
    // the content as it is, even for parameter 6.
    const struct
    {
        int n;
        const char *content, *model, *shown;
    } cases[] = {
        {14, "13107", "KVX-09", "--"},
        {14, "13106", "KVX-09", "13106"},
        {17, "40000", "KVX-09", "--"},
        {60, "20000", "KVX-09", "--"},
        {65, "0", "KVX-09", "0"},
        {18, "20000", "KVX-09", "20000"},
        {59, "20000", "KVX-09", "20000"},
        {6, "1", "KVX-09", "RUN"},
        {6, "1", "KVX-05", "RUN"},
        {14, "13107", "KVX-05", "13107"},
        {100, "5", "KVX-05", "5"},
        {100, "5", "KVX-04", ""},
        {100, "5", "KVX-02", ""},
        {100, "5", "KVX-03", ""},
        {100, "5", "KVX-06", ""},
        {100, "5", "", ""},
        {100, "abc", "KVX-04", "abc"},
        {6, "SUB", "KVX-09", "SUB"},
        {6, "1", "DQV-(A)03", "1"},
        {6, "1.5", "KVX-07", "1.5"},
        {6, "1", "KVX-08", "1"},
        {6, "1", "XKA-01", "1"},
        {6, "1", "ZRT-03", "1"},
        {6, "1", "ZRT-04", "1"},
        {6, "1", "ZRT-05", "1"},
        {6, "1", "ZRT-06", "1"},
        {6, "1", "YBN-04", "1"},
        {6, "-1", "YBN-05", "-1"},
        {6, "1", "DQV-04", "1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(
            ConvertToUserValue(c.n, QString::fromLatin1(c.content), QString::fromLatin1(c.model)),
            QString::fromLatin1(c.shown))
            << c.n << " " << c.content << " " << c.model;
}

} // namespace
