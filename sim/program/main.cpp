// tarvenhold-sim: a simulated network of drives on a pseudo-terminal, for trying the
// program without hardware and for tests that want the simulator as a process of its own.

#include "DeviceLink.h"
#include "KeypadMode.h"
#include "ProgramOutput.h"
#include "common/DriveModels.h"
#include "sim/Models.h"
#include "sim/PortMapping.h"
#include "sim/SimulatedNetwork.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <cstdio>
#include <pthread.h>

namespace {

// Lists the drives for the "drives:" line, each as its address and model name. A drive at address
// 3 whose type id matches no model appears as "3 (unknown type)", and a network without drives
// gives "none".
QString describe(const sim::NetworkDescription &network)
{
    QStringList drives;
    for (const auto &[address, drive] : network.drives) {
        const auto model = sim::modelOfTypeId(drive.typeId());
        drives << QStringLiteral("%1 %2").arg(address).arg(
            model ? QLatin1String(model->name) : QLatin1String("(unknown type)"));
    }
    return drives.isEmpty() ? QStringLiteral("none") : drives.join(QStringLiteral(", "));
}

} // namespace

// Sets everything up in an order that matters: signals, options, network description, simulator,
// link, port mapping, and the "ready" line last. A failure before that line returns 1 through
// failWith(). After it, the main thread only waits for signals while the simulator answers on its
// own thread.
int main(int argc, char **argv)
{
    // The stop signals are taken by sigwait below; blocked before any thread starts, so
    // the simulator's thread never sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    // SIGUSR1 reads the network file again and exchanges the drives it now describes.
    sigaddset(&stopSignals, SIGUSR1);
    // sigwait needs the signals blocked. Unblocked, SIGTERM would end the process on the spot,
    // leaving the link behind. One that arrives during the set-up stays pending and is taken as
    // soon as sigwait is reached. runKeypadMode() relies on the same mask.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Output piped into a reader that went away must not end the simulator unawares.
    std::signal(SIGPIPE, SIG_IGN);

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tarvenhold-sim"));
    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral(
        "Serves a simulated network of drives on a pseudo-terminal until stopped (Ctrl+C)."));
    options.addHelpOption();
    const QCommandLineOption network(QStringLiteral("network"),
        QStringLiteral("The network file to serve (default: the "
                       "example network built in)."),
        QStringLiteral("file"));
    const QCommandLineOption link(QStringLiteral("link"),
        QStringLiteral("Also make <path> a symbolic link to the "
                       "simulator's device."),
        QStringLiteral("path"));
    const QCommandLineOption port(QStringLiteral("port"),
        QStringLiteral("Point the program's port <number> at the "
                       "simulator (value COM<number> of section "
                       "SerialPorts in the program's settings)."),
        QStringLiteral("number"));
    const QCommandLineOption fault(QStringLiteral("fault"),
        QStringLiteral("Add a fault, e.g. \"late=400 address=1 "
                       "item=P100 first=2\" (repeatable; see "
                       "sim/README.md)."),
        QStringLiteral("fault"));
    const QCommandLineOption pace(QStringLiteral("pace"),
        QStringLiteral("Send at the line's real speed (9600 baud, 10 "
                       "bits a character, unless the file says "
                       "otherwise)."));
    const QCommandLineOption logTo(QStringLiteral("log"),
        QStringLiteral("Append one line per request to <file> (- for "
                       "standard output)."),
        QStringLiteral("file"));
    const QCommandLineOption keypad(QStringLiteral("keypad"),
        QStringLiteral("Serve a drive's keypad instead of the network, "
                       "its 2048-byte memory kept in <file>."),
        QStringLiteral("file"));
    const QCommandLineOption keypadFault(QStringLiteral("keypad-fault"),
        QStringLiteral("Add a keypad fault, e.g. \"first=7\" or "
                       "\"refuse=100\" (repeatable; see sim/README.md)."),
        QStringLiteral("fault"));
    options.addOptions({network, link, port, fault, pace, logTo, keypad, keypadFault});
    // Prints the help or an error and exits by itself for --help or an unknown option, so the code
    // below sees only known options.
    options.process(app);
    if (!options.positionalArguments().isEmpty())
        return failWith(QStringLiteral("unexpected argument %1 (see --help)")
                            .arg(options.positionalArguments().first()));
    // Branches off before the network file is read, so --network, --fault and --log have no effect
    // in keypad mode.
    if (options.isSet(keypad)) {
        // Text that is not a number gives 0 and is refused by the range check. Without --port the
        // value is 0 too, which runKeypadMode() takes as "no mapping".
        const int keypadPort = options.value(port).toInt();
        if (options.isSet(port) && (keypadPort < 1 || keypadPort > 255))
            return failWith(QStringLiteral("--port needs a port number from 1 to 255"));
        return runKeypadMode({options.value(keypad), options.values(keypadFault),
                                 options.isSet(pace), options.value(link), keypadPort},
            stopSignals);
    }

    QString error;
    // Made absolute because a reload opens it again later. The path beginning with ":/" is a
    // resource inside the program, so a reload without --network brings back the same example
    // drives.
    const QString file = options.isSet(network)
        ? QFileInfo(options.value(network)).absoluteFilePath()
        : QStringLiteral(":/sim/example.net");
    auto description = sim::NetworkDescription::load(file, &error);
    if (!description)
        return failWith(error);
    // These are added behind the faults the network file already describes; the first one that
    // cannot be parsed ends the program.
    for (const QString &faultText : options.values(fault)) {
        const auto parsed = sim::Fault::parse(faultText, &error);
        if (!parsed)
            return failWith(QStringLiteral("--fault %1: %2").arg(faultText, error));
        description->faults.push_back(*parsed);
    }
    // Only switches pacing on. The speed stays as the description has it, and a file that enables
    // pacing itself needs no --pace.
    if (options.isSet(pace))
        description->pacing.enabled = true;
    // 0 stands for "no mapping"; the check below lets only 1 to 255 through.
    int portNumber = 0;
    if (options.isSet(port)) {
        bool ok = false;
        portNumber = options.value(port).toInt(&ok);
        if (!ok || portNumber < 1 || portNumber > 255)
            return failWith(QStringLiteral("--port needs a port number from 1 to 255"));
    }

    std::FILE *logFile = nullptr;
    if (options.isSet(logTo)) {
        const QString path = options.value(logTo);
        // Opened for appending, so requests of earlier runs stay in the file. With "-" the
        // requests appear among the status lines on standard output.
        logFile = path == QLatin1String("-")
            ? stdout
            : std::fopen(QFile::encodeName(QFileInfo(path).absoluteFilePath()).constData(), "a");
        if (!logFile)
            return failWith(QStringLiteral("cannot write the log %1").arg(path));
    }

    // The simulator gets a copy, so `description` still holds the starting state for the lines
    // printed below.
    sim::SimulatedNetwork simulator(*description);
    if (logFile) {
        // Set before start() so that the first request is not missed. It runs on the simulator's
        // thread and holds the bare file pointer, so the file must stay open until the simulator
        // has stopped. The flush after each line lets another process, such as a test calling
        // SimulatorProcess::log(), read a request as soon as it is logged.
        simulator.setLogSink([logFile](const sim::LoggedRequest &entry) {
            std::fputs(qPrintable(entry.toLine() + u'\n'), logFile);
            std::fflush(logFile);
        });
    }
    if (!simulator.start(&error))
        return failWith(error);
    // Comes after start(), since the device path is known only then. Being declared later than the
    // simulator, it is destroyed first, also on the early returns.
    DeviceLink deviceLink;
    if (options.isSet(link)
        && !deviceLink.create(options.value(link), simulator.devicePath(), &error))
        return failWith(error);
    // A mapping to the link stays valid in later runs that use the same link, while the device
    // itself may get another name.
    const QString device = options.isSet(link) ? deviceLink.path() : simulator.devicePath();

    say(QStringLiteral("device: %1").arg(simulator.devicePath()));
    if (options.isSet(link))
        say(QStringLiteral("link: %1").arg(deviceLink.path()));
    if (portNumber > 0) {
        sim::mapPortToDevice(portNumber, device);
        say(QStringLiteral("port: COM%1 of the program opens %2").arg(portNumber).arg(device));
    }
    say(QStringLiteral("network: %1").arg(QFileInfo(file).fileName()));
    say(QStringLiteral("drives: %1").arg(describe(*description)));
    if (description->pacing.enabled) {
        say(QStringLiteral("pacing: %1 baud, %2 bits a character")
                .arg(description->pacing.baud)
                .arg(description->pacing.bitsPerCharacter));
    }
    // SimulatorProcess::start() waits for a line beginning with this word, so it must keep that
    // beginning and come after the link and the port mapping are made.
    say(QStringLiteral("ready; stop with Ctrl+C"));

    int received = 0;
    // Any signal of the set except SIGUSR1 ends the loop. Several SIGUSR1 sent during one reload
    // merge into a single pending one, which is enough because the file is read anew each time.
    while (sigwait(&stopSignals, &received) == 0 && received == SIGUSR1) {
        // Another drive (model, firmware, values) put at an address while the program
        // runs; faults, rules and the log stay as they are.
        const auto reloaded = sim::NetworkDescription::load(file, &error);
        // A file that cannot be loaded, perhaps half written, leaves the present drives in place
        // and the simulator running.
        if (!reloaded) {
            say(QStringLiteral("network not reloaded: %1").arg(error));
            continue;
        }
        // Walks through every possible address rather than the file's drives, so that drives no
        // longer listed go away. If the file had drives 1 and 2 and now has 2 and 3, then 1 is
        // removed, 2 is replaced and 3 is added. A replaced drive takes its values from the file,
        // so those written to it meanwhile are lost.
        for (int address = kFirstDriveAddress; address <= kLastDriveAddress; ++address) {
            const auto drive = reloaded->drives.find(address);
            if (drive != reloaded->drives.end())
                simulator.setDrive(address, drive->second);
            else
                simulator.removeDrive(address);
        }
        say(QStringLiteral("drives: %1").arg(describe(*reloaded)));
    }
    // Must come before the log file is closed, because the sink writes to it from the simulator's
    // thread.
    simulator.stop();
    // Standard output is not ours to close.
    if (logFile && logFile != stdout)
        std::fclose(logFile);
    return 0;
}
