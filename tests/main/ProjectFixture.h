#pragma once

#include "MainFixture.h"
#include "sim/SimulatedNetwork.h"
#include "tests/support/SimulatedDrives.h"
#include "tests/support/TestFiles.h"

#include <QApplication>
#include <QTimer>
#include <deque>
#include <memory>

// Readable failures.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray &bytes, std::ostream *out)
{
    QByteArray shown = bytes;
    shown.replace("\r", "\\r").replace("\n", "\\n");
    *out << '"' << shown.toStdString() << '"';
}

// Acts on the program's modal windows as a user would: each step waits until a modal
// window of its type is up and acts on it (types in, chooses, clicks). Steps run in order.
class ModalScript : public QObject
{
public:
    ModalScript()
    {
        connect(&m_timer, &QTimer::timeout, this, &ModalScript::poll);
        m_timer.start(5);
    }

    template <typename Window> ModalScript &then(std::function<void(Window *)> act)
    {
        m_steps.push_back([act](QWidget *widget) {
            auto *window = qobject_cast<Window *>(widget);
            if (!window)
                return false;
            act(window);
            return true;
        });
        return *this;
    }
    // Steps not taken yet (a window that never came up).
    std::size_t pending() const { return m_steps.size(); }
    // The object names of the windows acted on, in order.
    QStringList seen;

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || m_steps.empty() || !modal->isVisible())
            return;
        const QString name = modal->objectName();
        if (m_steps.front()(modal)) {
            m_steps.pop_front();
            seen << name;
        }
    }

    std::deque<std::function<bool(QWidget *)>> m_steps;
    QTimer m_timer;
};

// Chooses the item of that text in a list as a user would, so the list's handler runs.
inline void chooseItem(QComboBox *list, const QString &text)
{
    list->setCurrentIndex(list->findText(text));
    emit list->activated(list->currentIndex());
}

// A test of project folders without a main window: a fresh base folder in English with
// the shipped driver files, and helpers that write project folders as the program does.
class ProjectFolderTest : public MainTest
{
protected:
    void SetUp() override
    {
        MainTest::SetUp();
        SetupFolders(base);
        MyConf.strLanguage = QStringLiteral("English");
        SelectLanguage();
        useShippedDrivers();
    }

    // The shipped driver files in place of the base folder's empty Drivers folder.
    static void useShippedDrivers()
    {
        MyTarvenhold.strDrivers = QStringLiteral(TARVENHOLD_INSTALL_DIR "/Drivers");
        WinReg_SaveMyTarvenhold();
        WinReg_SaveMyconf();
    }

    QString projectFolder(const QString &name) const
    {
        return MyTarvenhold.strProjects + u'/' + name;
    }

    // A project folder written as the program writes one: its main file of the given
    // version and a drive record for each address.
    void makeProject(const QString &name, const std::map<int, QString> &drives = {},
        const QByteArray &version = "5.60")
    {
        const QString folder = projectFolder(name);
        QDir().mkpath(folder);
        writeTestFile(folder + QStringLiteral("/Project.qtp"),
            "[GENERAL]\r\nVersion=" + version + "\r\n\r\n");
        for (const auto &[address, type] : drives)
            writeTestFile(folder + u'/' + FormatXX(address) + QStringLiteral(".qtp"),
                "[DRIVE]\r\nType=" + type.toLatin1()
                    + "\r\nFirmware Version=" + shippedFirmware(type)
                    + "\r\nNominal Voltage=380\r\nNominal Current=10\r\n"
                      "Tag=Pump\r\nCommercial Reference=\r\nSerial Number=\r\n");
    }

    // The last firmware version the shipped drivers list for a model, so opening the
    // project warns about no generic driver; "" for a model without a version list.
    static QByteArray shippedFirmware(const QString &model)
    {
        QFile list(QStringLiteral(TARVENHOLD_INSTALL_DIR "/Drivers/") + QString(model).remove(u'-')
            + QStringLiteral(".ver"));
        QByteArray version;
        if (list.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : list.readAll().split('\n')) {
                if (line.contains('.'))
                    version = line.trimmed();
            }
        }
        return version;
    }

    static QStringList entries(const QString &folder)
    {
        return QDir(folder).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
};

// A test of the project commands and the drive identification: the same folders with the
// main window, and the drive simulator on the test's serial port.
class ProjectTest : public ProjectFolderTest
{
protected:
    static constexpr int kPort = 9;

    void SetUp() override
    {
        MainTest::SetUp();
        createWindow();
        useShippedDrivers();
    }

    void TearDown() override
    {
        simulator.reset();
        ProjectFolderTest::TearDown();
    }

    QString projectPanel() const
    {
        return gfrmMain->sbProjectName()->panelText(QStringLiteral("ProjectName"));
    }

    QStringList addressList() const
    {
        QStringList items;
        for (int i = 0; i < gfrmMain->cboDriveAddress()->count(); ++i)
            items << gfrmMain->cboDriveAddress()->itemText(i);
        return items;
    }

    // Link objects wait kScanTimeoutMs for an answer: short, since a scan asks every
    // address and most stay silent. A test of drives that answer and no scan gives
    // kTimeoutMs, far above a loaded machine's delays.
    static constexpr int kScanTimeoutMs = 120;
    static constexpr int kTimeoutMs = 2000;

    // The simulator serves the network on the test's port; the options every link object
    // loads give one attempt and `timeoutMs`.
    void startSimulator(const sim::NetworkDescription &network, int timeoutMs = kScanTimeoutMs)
    {
        simulator = std::make_unique<sim::SimulatedNetwork>(network);
        QString error;
        ASSERT_TRUE(simulator->start(&error)) << qPrintable(error);
        simulator->mapToPort(kPort);
        MyConf.intSerialPort = kPort;
        MyConf.intTrials = 1;
        MyConf.intTelegramTimeout = timeoutMs;
        WinReg_SaveMyconf();
    }

    std::unique_ptr<sim::SimulatedNetwork> simulator;
    ModalScript windows;
};
