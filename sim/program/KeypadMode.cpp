/*
 * Runs the keypad simulator from loading its memory file to the final save. Faults, pacing and the
 * save-on-write sink are set before the keypad starts; the link and port mapping need its device
 * path and so come after. The function then sits in sigwait until a stop signal comes, which
 * requires the caller to have blocked `stopSignals` already.
 */
#include "KeypadMode.h"

#include "DeviceLink.h"
#include "ProgramOutput.h"
#include "sim/KeypadSimulator.h"
#include "sim/PortMapping.h"

#include <QFileInfo>
#include <cstdio>

int runKeypadMode(const KeypadModeOptions &options, sigset_t &stopSignals)
{
    QString error;
    sim::KeypadFaults faults;
    for (const QString &fault : options.faults) {
        if (!sim::addKeypadFault(faults, fault, &error))
            return failWith(QStringLiteral("--keypad-fault %1: %2").arg(fault, error));
    }
    // Made absolute once, so that the load, the saves after writes and the last save all use the
    // same file.
    const QString file = QFileInfo(options.memoryFile).absoluteFilePath();
    sim::KeypadSimulator keypad;
    if (!keypad.loadMemory(file, &error))
        return failWith(error);
    keypad.setFaults(faults);
    // The speed is fixed here and written out again in the "pacing" line below; the two must be
    // changed together.
    keypad.setPacing({options.pace, 19200, 11});
    // A failed save is only reported here and the keypad goes on serving; the last save at the end
    // decides the exit code.
    keypad.setWriteEndSink([&keypad, file] {
        if (!keypad.saveMemory(file))
            std::fputs(
                qPrintable(QStringLiteral("tarvenhold-sim: cannot save %1\n").arg(file)), stderr);
    });
    if (!keypad.start(&error))
        return failWith(error);
    // Declared after the keypad, so it is destroyed first and the link is removed while the keypad
    // object still exists.
    DeviceLink deviceLink;
    if (!options.link.isEmpty() && !deviceLink.create(options.link, keypad.devicePath(), &error))
        return failWith(error);
    // The port is pointed at the link when there is one, because that name stays the same from run
    // to run.
    const QString device = options.link.isEmpty() ? keypad.devicePath() : deviceLink.path();

    say(QStringLiteral("device: %1").arg(keypad.devicePath()));
    if (!options.link.isEmpty())
        say(QStringLiteral("link: %1").arg(deviceLink.path()));
    if (options.portNumber > 0) {
        sim::mapPortToDevice(options.portNumber, device);
        say(QStringLiteral("port: COM%1 of the program opens %2")
                .arg(options.portNumber)
                .arg(device));
    }
    say(QStringLiteral("keypad memory: %1").arg(file));
    if (options.pace)
        say(QStringLiteral("pacing: 19200 baud, 11 bits a character"));
    say(QStringLiteral("ready; stop with Ctrl+C"));

    int received = 0;
    // SIGUSR1 has nothing to reload in this mode and is swallowed; without this it would end the
    // keypad like a stop signal.
    while (sigwait(&stopSignals, &received) == 0 && received == SIGUSR1) { }
    // Stopped before the violations are listed and the memory is saved, so both are taken after
    // serving has ended.
    keypad.stop();
    for (const QString &violation : keypad.violations())
        say(QStringLiteral("frame refused: %1").arg(violation));
    if (!keypad.saveMemory(file))
        return failWith(QStringLiteral("cannot save %1").arg(file));
    return 0;
}
