#pragma once

#include "platform/SerialPort.h"
#include "sim/KeypadSimulator.h"
#include "tests/support/RecordedSleeps.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/SimulatedDrives.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestFolders.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// The system's serial port with a faster line: the keypad's 19200 baud would make each of
// the 2048 exchanges of a transfer take its real 30 ms, since the port sleeps through the
// time the line needs. Bytes still go over the pseudo-terminal to the keypad simulator.
class FastLinePort : public platform::SerialPort
{
public:
    explicit FastLinePort(std::unique_ptr<platform::SerialPort> inner)
        : m_inner(std::move(inner))
    { }
    bool open() override
    {
        m_inner->setPortNumber(portNumber());
        m_inner->setDevice(m_device);
        m_inner->setSettings(QStringLiteral("921600,e,8,1"));
        return m_inner->open();
    }
    void close() override { m_inner->close(); }
    bool isOpen() const override { return m_inner->isOpen(); }
    QString errorString() const override { return m_inner->errorString(); }
    bool write(const QByteArray &bytes) override { return m_inner->write(bytes); }
    int bytesWaiting() override { return m_inner->bytesWaiting(); }
    QByteArray readAll() override { return m_inner->readAll(); }
    void discardBuffers() override { m_inner->discardBuffers(); }
    bool waitForBytes(int count, int timeoutMs) override
    {
        return m_inner->waitForBytes(count, timeoutMs);
    }
    bool setDtr(bool on) override { return m_inner->setDtr(on); }
    bool dtr() const override { return m_inner->dtr(); }
    bool setRts(bool on) override { return m_inner->setRts(on); }
    bool rts() const override { return m_inner->rts(); }
    bool cts() override { return m_inner->cts(); }
    bool cd() override { return m_inner->cd(); }

private:
    std::unique_ptr<platform::SerialPort> m_inner;
};

class FastLines : public platform::SerialPortFactory
{
public:
    FastLines() { platform::installSerialPortFactory(this); }
    ~FastLines() override { platform::installSerialPortFactory(nullptr); }
    std::unique_ptr<platform::SerialPort> create() override
    {
        platform::installSerialPortFactory(nullptr);
        auto inner = platform::SerialPort::create();
        platform::installSerialPortFactory(this);
        return std::make_unique<FastLinePort>(std::move(inner));
    }
};

// A test of the keypad copy: empty settings, English, a fresh base folder with the
// shipped Drivers folder, an open project "Plant" with a KVX-09 at firmware 2.60 at
// address 1, sounds and closing effects off, the keypad's port number published. Fixed
// waits are recorded, not spent.
class KeypadCopyTest : public ::testing::Test
{
protected:
    static constexpr int kPort = 11;
    static constexpr int kAddress = 1;

    void SetUp() override;
    void TearDown() override;

    // The records in memory published as the main program would (options, folders,
    // project and the drive records written to the project's files).
    static void publishSettings();
    // The drive at address 1 with another firmware version, published.
    static void setDriveFirmware(const QString &firmware);

    QString projectFile(const QString &name) const { return project + u'/' + name; }
    // A fixture file of tests/keypadcopy/data copied into the project under `name`.
    void copyFixture(const QString &fixture, const QString &name) const;
    static QByteArray fixture(const QString &name);
    // A parameter file's lines P<nnn>=<content> as a map (the header left out).
    static std::map<int, QString> parameterFile(const QString &path);

    // The keypad simulator holding `memory`, on the test's port.
    void startKeypad(const QByteArray &memory = QByteArray(2048, char(0xFF)));
    // Every frame the PC has sent the keypad so far (it has read its whole line first), so
    // a frame too many shows.
    QList<sim::KeypadFrame> sentFrames() const;
    // The golden image of the fixture drive in the first set and user set 1, user set 2
    // empty (0xFF), the last block a pattern.
    static QByteArray keypadMemory();

    QString base;
    QString project;
    std::unique_ptr<FastLines> fastLines = std::make_unique<FastLines>();
    std::unique_ptr<sim::KeypadSimulator> keypad;
    ScriptedMessageBoxes boxes;
    RecordedSleeps sleeps;
};
