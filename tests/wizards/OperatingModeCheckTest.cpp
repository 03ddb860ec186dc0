// The operating-mode check against the simulator, with small wizards of the test's own
// in place of the real ones: each records that it ran while the port was free, and
// leaves the drive in the mode the case gives.
#include "DriveWizardFixture.h"
#include "link/PellorClass.h"
#include "wizards/modecheck/CommissioningCheck.h"

#include <optional>

namespace {

using OperatingModeCheck = DriveWizardFixture;

struct WizardRun
{
    QString wizard;
    bool portWasFree = false;
    bool callerLinkReleased = false;
    int address = 0;
};

TEST_F(OperatingModeCheck, startsTheWizardOfTheModeAndTellsWhetherTheDriveLeftIt)
{
    useShortTimeout(); // reads that get no answer
    struct Case
    {
        const char *name;
        QString model;
        int address;
        std::optional<std::uint16_t> mode; // none: the drive does not answer
        QString wizard; // "" none
        std::optional<std::uint16_t> after; // the mode the wizard leaves; none: silent
        bool expected;
        // Counts the reads of the mode: 0 when the model is not KVX-09, 1 when the mode read
        // starts no wizard, 2 when one ran, since the mode is read again after it.
        int modeReads;
    };
    // The result is false only when the second read still finds a commissioning mode. In
    // "power-up, then vector control" the first read gives 1, the power-up wizard runs and leaves
    // 2, and the second read gives 2, so the check returns false. A drive that falls silent after
    // its wizard gives true.
    const Case cases[] = {
        {"another model", QStringLiteral("KVX-05"), 1, 1, {}, {}, true, 0},
        {"no drive record", QString(), 0, 1, {}, {}, true, 0},
        {"no commissioning mode", QStringLiteral("KVX-09"), 1, 0, {}, {}, true, 1},
        {"an unknown mode", QStringLiteral("KVX-09"), 1, 3, {}, {}, true, 1},
        {"vector control, then left", QStringLiteral("KVX-09"), 1, 2, QStringLiteral("vector"), 0,
            true, 2},
        {"power-up, then vector control", QStringLiteral("KVX-09"), 1, 1,
            QStringLiteral("power-up"), 2, false, 2},
        {"self-tuning, still running", QStringLiteral("KVX-09"), 1, 4,
            QStringLiteral("self-tuning"), 4, false, 2},
        {"self-tuning, then silent", QStringLiteral("KVX-09"), 1, 4, QStringLiteral("self-tuning"),
            {}, true, 2},
        {"a silent drive", QStringLiteral("KVX-09"), 1, {}, {}, {}, true, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        startSimulator(kvx09(c.mode.value_or(0)));
        if (!c.mode)
            simulator->addFault(sim::Fault(sim::FaultKind::Silence));
        guDrive[1].strType = c.model;
        ClassVars_Write();
        SerialPortInitialize();
        // Kept only to compare addresses later. It is not dereferenced, because the check may have
        // released the object by then.
        PellorClass *callerLink = gobjPellor.get();

        std::vector<WizardRun> runs;
        const auto wizard = [&](const QString &name) {
            // The name is captured by value since the returned callback outlives this call's
            // parameter. The rest is captured by reference and lives until the end of the case.
            return [&, name] {
                launchWizard([&](int address) {
                    WizardRun run{name};
                    run.address = address;
                    run.callerLinkReleased = !gobjPellor;
                    PellorClass own; // the wizard's class opens the port itself
                    run.portWasFree = own.SerialPortOpen();
                    own.SerialPortClose();
                    if (c.after)
                        setMode(*c.after);
                    else
                        simulator->addFault(sim::Fault(sim::FaultKind::Silence));
                    runs.push_back(run);
                });
            };
        };
        const CommissioningWizards wizards{wizard(QStringLiteral("power-up")),
            wizard(QStringLiteral("vector")), wizard(QStringLiteral("self-tuning"))};

        int address = c.address;
        EXPECT_EQ(OperatingModeKVX09(address, wizards), c.expected);
        EXPECT_EQ(address, c.address) << "the address is left as it was";
        int reads = 0;
        for (const sim::LoggedRequest &request : requests()) {
            // Repeated attempts are in the log too, so this covers every request sent during the
            // check, not just the counted ones.
            EXPECT_TRUE(request.isRead() && request.item == sim::basicVariable(6))
                << "nothing but the mode is asked";
            // Only first attempts count. The silent drive may be asked several times for one read,
            // and that still makes 1.
            reads += request.attempt == 1;
        }
        EXPECT_EQ(reads, c.modeReads);

        if (c.wizard.isEmpty()) {
            EXPECT_TRUE(runs.empty());
            // The same object, not merely some open link: without a wizard there was no reason to
            // release it.
            EXPECT_EQ(gobjPellor.get(), callerLink) << "the caller's link stays";
        } else {
            ASSERT_EQ(runs.size(), 1u);
            EXPECT_EQ(runs[0].wizard, c.wizard);
            EXPECT_EQ(runs[0].address, 1) << "the project's selected address";
            EXPECT_TRUE(runs[0].callerLinkReleased);
            EXPECT_TRUE(runs[0].portWasFree);
            ASSERT_TRUE(gobjPellor);
        }
        // Whatever happened, the caller holds an open link: it reads when the drive answers.
        simulator->clearFaults();
        ASSERT_TRUE(gobjPellor);
        if (c.model == u"KVX-09") {
            EXPECT_EQ(
                gobjPellor->ReadBasicVariable(1, QStringLiteral("8"), 6, 7), PellorClass::kReadOk);
        }
        // The link is closed before the simulator behind it goes away. The next case starts both
        // again, so no port or fault carries over.
        SerialPortKill();
        simulator.reset();
    }
}

} // namespace
