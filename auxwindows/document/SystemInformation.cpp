#include "SystemInformation.h"

#include <QStandardPaths>

namespace {

// Programs that show what the machine is and how it is doing, most informative first.
constexpr const char *kSystemInformationPrograms[] = {
    "hardinfo",
    "kinfocenter",
    "gnome-system-monitor",
    "plasma-systemmonitor",
    "ksysguard",
    "mate-system-monitor",
    "xfce4-taskmanager",
};

} // namespace

QString findSystemInformationProgram()
{
    for (const char *name : kSystemInformationPrograms) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty())
            return path;
    }
    return {};
}
