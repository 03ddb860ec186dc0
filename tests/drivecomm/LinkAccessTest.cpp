/*
 * Checks reads and writes of parameters and basic variables over a link to one simulated drive at
 * address 6. Calls go through the link object that SerialPortInitialize creates, and the tests
 * compare the result handed back, the raw value held by the simulator and the log of requests it
 * received. ReadFile_Driver must have loaded the address's description before a parameter can be
 * written, because the decimals come from there. The last test needs no drive and checks the
 * message box for each write code.
 */
#include "drivecomm/LinkAccess.h"

#include "DriveCommFixture.h"
#include "common/Records.h"
#include "common/Texts.h"
#include "drivecomm/DriverReader.h"
#include "drivecomm/ParameterTable.h"
#include "sim/PortMapping.h"

namespace {

using sim::basicVariable;
using sim::parameter;

class LinkAccess : public DriveCommTest
{
protected:
    void SetUp() override
    {
        DriveCommTest::SetUp();
        sim::NetworkDescription network;
        // Raw 200 in P100 reads as 20.0, one decimal. P101 is removed so that a read of it goes
        // unanswered, and the range up to 9999 gives the drive a limit of its own to refuse by.
        network.drives.emplace(6,
            fullDrive('8')
                .set(parameter(100), 200)
                .setRange(parameter(100), 0, 9999)
                .remove(parameter(101))
                .set(parameter(23), 260)
                .setReadOnly(parameter(23))
                .set(basicVariable(3), 42));
        startSimulator(network);
        // Model and firmware select the description, so they are recorded before ReadFile_Driver
        // runs. A fatal failure here keeps the test body from running.
        setTestDrive(6, QStringLiteral("KVX-09"), QStringLiteral("2.60"));
        ASSERT_TRUE(ReadFile_Driver(6));
    }
};

TEST_F(LinkAccess, aReadReturnsTheValueOrAnEmptyFailure)
{
    useShortTimeout(); // reads that get no answer
    SerialPortInitialize();
    ASSERT_TRUE(gobjPellor);
    tCommResult r = Parameter_Receive(6, 100); // TimeF1
    EXPECT_FALSE(r.blnError);
    EXPECT_EQ(r.strValue, "20.0");
    EXPECT_EQ(r.dblValue, 20.0);

    // The link still keeps 20.0; the failed read reports nothing of it.
    r = Parameter_Receive(6, 101);
    EXPECT_TRUE(r.blnError);
    EXPECT_EQ(r.dblValue, 0);
    EXPECT_EQ(r.strValue, "");
    EXPECT_EQ(gobjPellor->ReadstrValue(), "20.0");

    r = BasicVariable_Receive(6, 3, 7);
    EXPECT_FALSE(r.blnError);
    EXPECT_EQ(r.strValue, "42");

    const sim::RequestLog log = requests();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0].typeId, '8') << "the id of the address's model";
    // P101 appears twice because an unanswered read is tried once more before it counts as failed;
    // the answered reads take one request.
    EXPECT_EQ(items(log).join(u' '), "P100 P101 P101 BV3");
    SerialPortKill();
    EXPECT_FALSE(gobjPellor);
}

TEST_F(LinkAccess, writesGiveTheLinksCodesAndShowNothing)
{
    SerialPortInitialize();
    // 0 means written, 1 not written, 2 not a number and 3 out of range. With one decimal, 35.5 is
    // stored as raw 355, while 1000.0 becomes 10000, which passes the link but exceeds the drive's
    // 9999.
    EXPECT_EQ(Parameter_Send(6, 100, QStringLiteral("35.5")), 0);
    EXPECT_EQ(simulator->value(6, parameter(100)), 355);
    EXPECT_EQ(Parameter_Send(6, 100, QStringLiteral("abc")), 2);
    EXPECT_EQ(Parameter_Send(6, 100, QStringLiteral("70000")), 3);
    EXPECT_EQ(Parameter_Send(6, 100, QStringLiteral("1000.0")), 1); // beyond the drive's limit
    EXPECT_EQ(Parameter_Send(6, 23, QStringLiteral("3.10")), 1); // read only
    // The three failed writes to P100 leave the 355 of the first one in place.
    EXPECT_EQ(simulator->value(6, parameter(100)), 355);
    EXPECT_EQ(BasicVariable_Send(6, 3, QStringLiteral("7"), 7), 0);
    EXPECT_EQ(simulator->value(6, basicVariable(3)), 7);
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(LinkAccess, callsOutsideTheTablesOrWithoutTheLinkFailWithoutATelegram)
{
    EXPECT_TRUE(Parameter_Receive(6, 100).blnError); // no SerialPortInitialize
    EXPECT_EQ(Parameter_Send(6, 100, QStringLiteral("1")), 1);
    SerialPortInitialize();
    // An address or parameter number outside the tables is turned away before anything is sent,
    // which the empty log at the end confirms.
    EXPECT_TRUE(Parameter_Receive(0, 100).blnError);
    EXPECT_TRUE(Parameter_Receive(31, 100).blnError);
    EXPECT_TRUE(Parameter_Receive(6, 1000).blnError);
    EXPECT_TRUE(Parameter_Receive(6, -1).blnError);
    EXPECT_EQ(Parameter_Send(31, 100, QStringLiteral("1")), 1);
    EXPECT_TRUE(BasicVariable_Receive(31, 3, 7).blnError);
    EXPECT_TRUE(requests().empty());
}

// Without the address's description a value would go out with no unit behind it: nothing
// reaches the drive, and the caller hears "not written".
TEST_F(LinkAccess, aParameterOfAnAddressWithoutItsDescriptionIsNotWritten)
{
    useEmptyDrivers();
    ASSERT_FALSE(ReadFile_Driver(6));
    SerialPortInitialize();
    simulator->clearLog();
    EXPECT_EQ(Parameter_Send(6, 100, QStringLiteral("35.5")), 1);
    // Even a zero, which reads the same with any number of decimals, is refused without a
    // description.
    EXPECT_EQ(Parameter_Send(6, 0, QStringLiteral("0")), 1);
    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(simulator->value(6, parameter(100)), 200);
    EXPECT_TRUE(boxes.boxes().isEmpty());
    // Basic variables carry the caller's own unit and still go out.
    EXPECT_EQ(BasicVariable_Send(6, 3, QStringLiteral("7"), 7), 0);
    EXPECT_EQ(simulator->value(6, basicVariable(3)), 7);
}

TEST_F(LinkAccess, aPortThatDidNotOpenShowsAsFailingReads)
{
    // Opening fails inside SerialPortInitialize, which returns nothing to test, so the failure
    // first shows in the read that follows.
    sim::mapPortToDevice(kPort, QStringLiteral("/dev/tarvenhold-no-such-port"));
    EXPECT_FALSE(IsCommPortAvailable(kPort));
    SerialPortInitialize();
    EXPECT_TRUE(Parameter_Receive(6, 100).blnError);
    simulator->mapToPort(kPort);
    EXPECT_TRUE(IsCommPortAvailable(kPort));
}

TEST(WriteErrors, theMessageOfEachCodeInEachLanguage)
{
    ScriptedMessageBoxes boxes;
    const struct
    {
        int language;
        int code;
        const char *parameter, *basicVariable;
    } cases[] = {
        {1000, 1, "It was not possible to write in parameter 100",
            "It was not possible to write in basic variable 4"},
        {1000, 2, "It is not a numerical value !", "It is not a numerical value !"},
        {1000, 3, "Parameter value out of range", "Parameter value out of range"},
        {0, 1, "Não foi possível escrever no parâmetro 100",
            "Não foi possível escrever na variavel basica 4"},
        {0, 2, "Não é valor numérico !", "Não é valor numérico !"},
        {0, 3, "Valor desejado fora dos limites permitidos",
            "Valor desejado fora dos limites permitidos"},
        {2000, 1, "No fue posible escribir en el parámetro 100",
            "No fue posible escribir en la Variable basica 4"},
        {2000, 2, "¡ No es valor numérico !", "¡ No es valor numérico !"},
        {2000, 3, "Valor deseado fuera de los límites permitidos",
            "Valor deseado fuera de los límites permitidos"},
    };
    // Only code 1 names the number that was passed, 100 or 4; codes 2 and 3 give both functions
    // the same text.
    for (const auto &c : cases) {
        gintLanguage = c.language;
        boxes.clear();
        CommParameterError(c.code, 100);
        CommBasicVariableError(c.code, 4);
        EXPECT_EQ(boxes.texts(),
            QStringList({QString::fromUtf8(c.parameter), QString::fromUtf8(c.basicVariable)}));
        for (const auto &box : boxes.boxes())
            EXPECT_EQ(box.style, 48) << "exclamation, no help context";
    }
    // Code 0 is a successful write, so callers can pass on a result without testing it first.
    boxes.clear();
    CommParameterError(0, 100);
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

} // namespace
