#pragma once

#include "common/KeyedPanelBar.h"
#include "drivecomm/DriverReader.h"
#include "drivecomm/LinkAccess.h"
#include "keypad/windows/KeypadWindow.h"
#include "sim/KeypadDrives.h"
#include "tests/support/RecordedSleeps.h"
#include "tests/support/SimulatedDrives.h"
#include "tests/support/Wire.h"
#include "tests/wizards/DriveWizardFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <memory>

// A keypad window against the drive simulator: the project "Plant" holds the drive under
// test, the options give the simulator's port with few attempts and a short time-out, and
// the window is loaded as its launcher loads it, then shown.
class KeypadFixture : public DriveWizardFixture
{
protected:
    // Type ids of the simulated models.
    static constexpr char kZRT03 = ';';
    static constexpr char kZRT04 = '<';
    static constexpr char kZRT05 = '>';
    static constexpr char kZRT06 = '?';
    static constexpr char kYBN04 = '=';
    static constexpr char kYBN05 = 'A';

    void SetUp() override
    {
        DriveWizardFixture::SetUp();
        sleeps = std::make_unique<RecordedSleeps>();
    }

    void TearDown() override
    {
        window.reset();
        sleeps.reset();
        DriveWizardFixture::TearDown();
    }

    // A soft-starter with every parameter up to P099, its status word (power supply and
    // general enable given), fault word and control word.
    static sim::Drive softStarter(char typeId, std::uint16_t status = 0x4002)
    {
        return sim::Drive(typeId)
            .fill(sim::ItemKind::Parameter, 0, 99, 0)
            .set(sim::basicVariable(1), status)
            .setReadOnly(sim::basicVariable(1))
            .set(sim::basicVariable(2), 0)
            .setReadOnly(sim::basicVariable(2))
            .set(sim::basicVariable(3), 0);
    }

    // A servo drive with every parameter and basic variable; only the drive changes its
    // status (basic variable 2).
    static sim::Drive servo(char typeId)
    {
        return fullDrive(typeId).setReadOnly(sim::basicVariable(2));
    }

    // Serves `drive` at `address`, with the drive's keypad behaviour when given.
    void serve(int address, const sim::Drive &drive, std::shared_ptr<sim::Rule> rule = {})
    {
        sim::NetworkDescription network;
        network.drives.emplace(address, drive);
        if (rule)
            network.rules.push_back(std::move(rule));
        simulator = startSimulatorOnPort(network, kPort);
        ASSERT_TRUE(simulator);
    }

    // The window for the drive recorded at `address`, loaded (it has polled once) and shown.
    template <typename Window> Window *open(int address)
    {
        window.reset();
        SerialPortKill();
        ClassVars_Write();
        gintDriveAddress = address;
        ReadFile_Driver(address);
        SerialPortInitialize();
        auto *created = new Window;
        window.reset(created);
        window->show();
        QApplication::setActiveWindow(window.get());
        return created;
    }

    void poll() { window->runPoll(); }

    template <typename T = QWidget> T *child(const QString &name) const
    {
        T *found = window->findChild<T *>(name);
        EXPECT_TRUE(found) << "no control " << name.toStdString();
        return found;
    }
    QString panelText(const QString &bar, const QString &key) const
    {
        return child<KeyedPanelBar>(bar)->panelText(key);
    }
    bool shown(const QString &name) const { return !child(name)->isHidden(); }
    void click(const QString &name)
    {
        QTest::mouseClick(child<QAbstractButton>(name), Qt::LeftButton);
    }

    // How often a sound was played.
    int plays(const QString &wave) const
    {
        int count = 0;
        for (const auto &sound : sounds->played)
            count += sound.path.endsWith(u'/' + wave) ? 1 : 0;
        return count;
    }

    // The values written to an item of the drive (first attempts), in order.
    QList<int> written(sim::ItemId item) const
    {
        QList<int> values;
        for (const sim::LoggedRequest &request : requests()) {
            if (request.isWrite() && request.attempt == 1 && request.item == item)
                values.append(request.value);
        }
        return values;
    }

    std::unique_ptr<KeypadWindow> window;
    std::unique_ptr<RecordedSleeps> sleeps;
};
