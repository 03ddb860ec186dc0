/*
 * Saves a device under a port's settings key, port 3 as "COM3", then syncs.
 */
#include "PortMapping.h"

#include "platform/SettingsStore.h"

namespace sim {

void mapPortToDevice(int portNumber, const QString &device)
{
    platform::SettingsStore store;
    store.save(QStringLiteral("SerialPorts"), QStringLiteral("COM%1").arg(portNumber), device);
    store.sync();
}

} // namespace sim
