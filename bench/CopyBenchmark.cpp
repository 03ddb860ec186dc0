// The keypad copy against a keypad paced at 19200 baud (11 bits a character) by
// tarvenhold-sim --keypad in a process of its own: keypad to PC and PC to keypad of the
// whole 2048-byte memory, as the copy window's two commands run them. Wall time is set
// against the wire time of the frames exchanged; the processor time is this process's.
//
//   build/bench/copy_bench

#include "BenchEnvironment.h"
#include "ProcessTime.h"
#include "common/DriveModels.h"
#include "common/Paths.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "keypadcopy/CopyCommands.h"
#include "keypadcopy/KeypadLink.h"
#include "sim/SimulatorProcess.h"
#include "tests/support/ScriptedMessageBoxes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

using bench::measure;
using bench::Sample;

namespace {

constexpr int kPort = 1;
constexpr int kAddress = 1;
constexpr int kMemoryBytes = 2048;
constexpr double kCharacterSeconds = 11.0 / 19200;
// Each byte is one 44-byte frame and its 8-byte reply; the transfer ends with one frame.
constexpr double kWireSeconds = (kMemoryBytes * (44 + 8) + 44) * kCharacterSeconds;

class QuietHost : public keypad::CopyHost
{
public:
    void lockWindow() override { }
    void releaseWindow() override { }
    void showProgress(int, int) override { }
    // As the window does between frames, so its cost is in the figures.
    void letEventsIn() override { QCoreApplication::processEvents(); }
};

void report(const char *title, const Sample &sample, const ScriptedMessageBoxes &boxes)
{
    std::printf("%s\n", title);
    std::printf("  messages      %s\n", qPrintable(boxes.texts().join(QStringLiteral(" | "))));
    std::printf("  wall time     %.2f s\n", sample.wallSeconds);
    std::printf("  wire time     %.2f s (2048 x (44 + 8) + 44 characters)\n", kWireSeconds);
    std::printf("  wall / wire   %.3f (target 1.05 or less)\n", sample.wallSeconds / kWireSeconds);
    std::printf("  CPU time      %.3f s = %.2f %% of one core (user %.3f s; target under 2 %%)\n",
        sample.cpuSeconds, 100 * sample.cpuSeconds / sample.wallSeconds, sample.userSeconds);
    std::printf("  wake-ups      %.1f per byte\n", double(sample.wakeUps) / kMemoryBytes);
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir folder;
    bench::prepareWindowedBenchmark(folder);
    QApplication app(argc, argv);

    // A base folder with the shipped drivers and a project with a KVX-09 2.60 at address 1,
    // its parameter file the test fixture.
    MyTarvenhold = foldersUnder(folder.filePath(QStringLiteral("base")));
    MyTarvenhold.strDrivers = QStringLiteral(SHIPPED_DRIVERS);
    const QString project = MyTarvenhold.strProjects + QStringLiteral("/Bench");
    QDir().mkpath(project);
    MyProject.strName = QStringLiteral("Bench");
    MyProject.strFolder = project;
    MyProject.strMainFile = project + QStringLiteral("/Project.qtp");
    MyProject.strDriveFile[kAddress] = project + QStringLiteral("/01.qtp");
    MyConf = defaultConf();
    MyConf.intSerialPort = kPort;
    MyConf.strSound = QStringLiteral("No");
    MyConf.strShrinkEffect = QStringLiteral("No");
    MyConf.strLanguage = QStringLiteral("English");
    SelectLanguage();
    guDrive[kAddress].strAddress = QStringLiteral("01");
    guDrive[kAddress].strType = model::KVX09;
    guDrive[kAddress].strFirmwareVersion = QStringLiteral("2.60");
    WinReg_SaveMyconf();
    WinReg_SaveMyProject();
    WinReg_SaveMyTarvenhold();
    File_WriteDrive(guDrive[kAddress]);
    QFile::copy(QStringLiteral(FIXTURES "/kvx09-260.par"), ConcFileName_XX_par(kAddress));
    QFile::copy(QStringLiteral(FIXTURES "/kvx09-260.hmi"), ConcFileName_EEPROM_HMI(kAddress));

    sim::SimulatorProcess keypadProcess;
    QString error;
    if (!keypadProcess.start(QString(),
            {QStringLiteral("--keypad"), folder.filePath(QStringLiteral("keypad.bin")),
                QStringLiteral("--pace")},
            &error)) {
        std::fprintf(stderr, "the keypad simulator did not start: %s\n", qPrintable(error));
        return 1;
    }
    keypadProcess.mapToPort(kPort);
    std::printf("keypad paced at 19200 baud, 11 bits a character, by tarvenhold-sim (pid %lld)\n\n",
        keypadProcess.processId());

    keypad::KeypadLink link;
    QuietHost host;
    ScriptedMessageBoxes boxes;
    const Sample toKeypad = measure([&] { keypad::copyPcToKeypad(link, host, kAddress); });
    report("PC to keypad (checks, image rebuilt, 2048 bytes, end frame)", toKeypad, boxes);
    boxes.clear();
    std::printf("\n");
    const Sample toPc = measure([&] { keypad::copyKeypadToPc(link, host, kAddress); });
    report("Keypad to PC (2048 bytes, image and three parameter files)", toPc, boxes);
    keypadProcess.stop();
    return boxes.texts().size() == 1 ? 0 : 2;
}
