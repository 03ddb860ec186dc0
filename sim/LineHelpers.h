#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <termios.h>

// What the drive network's line and the keypad's have in common.
namespace sim {

// Nanoseconds on the steady clock, which is CLOCK_MONOTONIC, the clock deadline timers run on.
std::int64_t nowNs();
// Closes the descriptor when it is open and marks it closed.
void closeIfOpen(int &fd);
// A pseudo-terminal pair in raw mode at `speed`: the master side non-blocking, both
// closed on exec; `path` is the slave device the program opens. False, with the reason.
bool openRawPseudoTerminal(int &master, int &slave, speed_t speed, QString *path, QString *error);

// Writes all the bytes to a non-blocking descriptor; false when the other side's queue is
// full and the rest was dropped.
bool sendAll(int fd, const QByteArray &bytes);
// Everything the non-blocking descriptor holds now.
QByteArray receiveAll(int fd);

} // namespace sim
