#pragma once

#include <QByteArray>
#include <QString>

// A pseudo-terminal pair in raw mode. The test holds the master side and plays the
// far end of a serial line; the program opens the slave device by its path. The slave
// stays open here too, so the program's open and close never hang up the line.
class PseudoTerminal
{
public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal &) = delete;
    PseudoTerminal &operator=(const PseudoTerminal &) = delete;

    bool isValid() const { return m_master >= 0; }
    QString devicePath() const { return m_path; }

    bool write(const QByteArray &bytes);
    // What arrived from the program within the time-out (all of it once something came
    // and the line stayed quiet for a moment).
    QByteArray read(int timeoutMs);

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_path;
};
