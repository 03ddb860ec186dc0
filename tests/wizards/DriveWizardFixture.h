#pragma once

#include "WizardFixture.h"
#include "drivecomm/LinkAccess.h"
#include "sim/Commissioning.h"
#include "sim/SimulatedNetwork.h"
#include "tests/support/LinkTimeout.h"
#include "tests/support/SimulatedDrives.h"
#include "tests/support/TestFolders.h"

#include <QTimer>
#include <functional>

// A wizard test with a drive network on the simulator: drive 1 a KVX-09 (firmware 2.60)
// with every parameter and basic variable, waiting in `mode`, recorded as drive 1 of an
// open project whose selected address is 1. The options give the simulator's port, few
// attempts and a time-out far above a loaded machine's delays, so a drive that answers is
// never taken for a silent one; a test of a silent drive calls useShortTimeout first, so
// the silence costs little.
class DriveWizardFixture : public WizardFixture
{
protected:
    static constexpr int kPort = 11;
    static constexpr int kTrials = 2;
    static constexpr int kTimeoutMs = 2000;
    static constexpr int kShortTimeoutMs = 250;
    static constexpr int kAddress = 1;

    void SetUp() override
    {
        WizardFixture::SetUp();
        MyTarvenhold.strDrivers = QStringLiteral(SHIPPED_DRIVERS);
        MyConf.intSerialPort = kPort;
        MyConf.intTrials = kTrials;
        MyConf.intTelegramTimeout = kTimeoutMs;
        openProject(QStringLiteral("Plant"));
        addDrive(kAddress, QStringLiteral("KVX-09"), QStringLiteral("2.60"));
        MyProject.intSelectedDrive = kAddress;
        ClassVars_Write();
    }

    void TearDown() override
    {
        SerialPortKill();
        simulator.reset();
        WizardFixture::TearDown();
    }

    // Link objects, the open one too, wait kShortTimeoutMs for an answer from now on.
    static void useShortTimeout() { useTelegramTimeout(kShortTimeoutMs); }

    void openProject(const QString &name)
    {
        openTestProject(name);
        writeTestFile(MyProject.strMainFile, "[PROJECT]\r\n");
    }

    // The project's record of a drive, in the file and in guDrive.
    void addDrive(int address, const QString &model, const QString &firmware)
    {
        tDrive drive;
        drive.strAddress = QStringLiteral("%1").arg(address, 2, 10, QChar(u'0'));
        drive.strType = model;
        drive.strFirmwareVersion = firmware;
        ASSERT_TRUE(File_WriteDrive(drive));
        guDrive[std::size_t(address)] = drive;
    }

    // Drive 1 as a KVX-09 waiting in `mode`, and the other drives given.
    static sim::Drive kvx09(std::uint16_t mode)
    {
        return sim::Drive('8')
            .fill(sim::ItemKind::Parameter, 0, 999, 0)
            .fill(sim::ItemKind::BasicVariable, 1, 9, 0)
            .set(sim::parameter(23), 260)
            .set(sim::basicVariable(6), mode)
            .setReadOnly(sim::basicVariable(6))
            .setRange(sim::basicVariable(7), 0, 4);
    }

    void startSimulator(const sim::Drive &drive)
    {
        sim::NetworkDescription network;
        network.drives.emplace(kAddress, drive);
        simulator = std::make_unique<sim::SimulatedNetwork>(network);
        QString error;
        ASSERT_TRUE(simulator->start(&error)) << qPrintable(error);
        simulator->mapToPort(kPort);
    }

    // Plays the user at the wizard that `start` runs: `walk` at its window; its closing
    // confirmation is accepted and its title kept in confirmTitle.
    void runWizard(const std::function<void()> &start, std::function<void(QWidget *)> walk)
    {
        script->on(QStringLiteral("frmWizard"), std::move(walk));
        script->on(QStringLiteral("frmConfirm"), [this](QWidget *confirm) {
            confirmTitle = confirm->windowTitle();
            EXPECT_TRUE(clickButton(confirm, QStringLiteral("cmdOK")));
        });
        ClassVars_Write();
        start();
    }

    // Takes the drive's description files away (an empty Drivers folder, published by the
    // next run); gives the box that names the files looked for.
    QString withoutDescriptions()
    {
        MyTarvenhold.strDrivers
            = TestEnvironment::instance().makeFolder(QStringLiteral("EmptyDrivers"));
        return QStringLiteral("No communication driver was loaded for address 01. File looked "
                              "for: %1/KVX09V260E.wcd, %1/KVX09E.wcd")
            .arg(MyTarvenhold.strDrivers);
    }

    void setMode(std::uint16_t mode) { simulator->setValue(kAddress, sim::basicVariable(6), mode); }
    int mode() const { return simulator->value(kAddress, sim::basicVariable(6)).value_or(-1); }

    // Every request sent so far.
    sim::RequestLog requests() const { return requestsAfter(*simulator, 0); }
    // "P202", "BV6" ... of the answered or refused requests (not the repeats), in order.
    QStringList items(const sim::RequestLog &log) const
    {
        QStringList names;
        for (const sim::LoggedRequest &request : log) {
            if (request.attempt == 1 && request.item)
                names << (request.isWrite() ? QStringLiteral("W") : QString())
                        + request.item->toString();
        }
        return names;
    }

    // The write telegram of a basic variable or parameter as the protocol lays it out:
    // EOT, address, STX, code, "=", four value nibbles, ETX, XOR of code..ETX.
    static QByteArray writeFrame(int address, const QByteArray &code, quint16 value)
    {
        QByteArray body = code + '=';
        for (int shift = 12; shift >= 0; shift -= 4)
            body += char((value >> shift) & 0x0F);
        body += char(0x03);
        char check = 0;
        for (const char c : body)
            check ^= c;
        return QByteArray(1, char(0x04)) + char('@' + address) + char(0x02) + body + check;
    }

    // The written frames that the drive received (first attempts).
    QList<QByteArray> writes() const
    {
        QList<QByteArray> frames;
        for (const sim::LoggedRequest &request : requests()) {
            if (request.isWrite() && request.attempt == 1)
                frames.append(request.frame);
        }
        return frames;
    }

    // The parameters read, in order, leaving out the polls of the operating mode.
    QStringList parameterReads() const
    {
        QStringList names;
        for (const sim::LoggedRequest &request : requests()) {
            if (request.isRead() && request.attempt == 1 && request.item
                && request.item->kind == sim::ItemKind::Parameter)
                names << request.item->toString();
        }
        return names;
    }

    // Makes the window's poll come quickly (the wizard polls once a second).
    static void hurryPoll(QWidget *wizard, const char *timer, int ms = 40)
    {
        if (auto *poll = wizard->findChild<QTimer *>(QLatin1String(timer)))
            poll->setInterval(ms);
    }

    std::unique_ptr<sim::SimulatedNetwork> simulator;
    QString confirmTitle;
};
