#pragma once

#include "Commissioning.h"
#include "SimulatedNetwork.h"
#include "WizardFixture.h"
#include "drivecomm/LinkAccess.h"

#include <QThread>

// A wizard test with a drive network on the simulator: drive 1 a KVX-09 (firmware 2.60)
// with every parameter and basic variable, waiting in `mode`, recorded as drive 1 of an
// open project whose selected address is 1. The options give the simulator's port, few
// attempts and a short time-out, so a silent drive costs little.
class DriveWizardFixture : public WizardFixture
{
protected:
    static constexpr int kPort = 11;
    static constexpr int kTrials = 2;
    static constexpr int kTimeoutMs = 60;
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

    void openProject(const QString &name)
    {
        const QString folder = MyTarvenhold.strProjects + u'/' + name;
        QDir().mkpath(folder);
        MyProject.strName = name;
        MyProject.strFolder = folder;
        MyProject.strMainFile = folder + QStringLiteral("/Project.qtp");
        for (int address = 1; address <= 30; ++address)
            MyProject.strDriveFile[std::size_t(address)]
                = folder + QStringLiteral("/%1.qtp").arg(address, 2, 10, QChar(u'0'));
        writeBytes(MyProject.strMainFile, "[PROJECT]\r\n");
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

    void setMode(std::uint16_t mode) { simulator->setValue(kAddress, sim::basicVariable(6), mode); }
    int mode() const { return simulator->value(kAddress, sim::basicVariable(6)).value_or(-1); }

    // The requests so far, once the line has been quiet for a moment.
    sim::RequestLog requests() const
    {
        QThread::msleep(20);
        return simulator->log();
    }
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

    std::unique_ptr<sim::SimulatedNetwork> simulator;
};
