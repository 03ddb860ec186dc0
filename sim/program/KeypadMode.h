#pragma once

#include <QString>
#include <QStringList>
#include <csignal>

// tarvenhold-sim --keypad FILE: a keypad on the pseudo-terminal in place of the drive
// network, its memory loaded from FILE (empty when there is none) and saved back to it
// after each write into the keypad and at the end.
struct KeypadModeOptions
{
    QString memoryFile;
    QStringList faults;
    bool pace = false;
    QString link;
    int portNumber = 0;
};

int runKeypadMode(const KeypadModeOptions &options, sigset_t &stopSignals);
