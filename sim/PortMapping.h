#pragma once

#include <QString>

namespace sim {

// Points the program's port number `portNumber` at `device`: the value "COM<N>" of
// section "SerialPorts" in the program's settings store.
void mapPortToDevice(int portNumber, const QString &device);

} // namespace sim
