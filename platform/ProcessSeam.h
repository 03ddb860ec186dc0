#pragma once

#include <QCoreApplication>
#include <QVariant>

// The platform layer is linked statically into every deliverable, so each library
// carries its own copy of it. The few seams that tests replace (message boxes, help,
// the serial-port factory) must nonetheless be one per process, or a test could not
// answer a box that a library raises. They are kept as a property of the application
// object, which all deliverables of the process share.
namespace platform::seam {

template <typename T> void install(const char *name, T *object)
{
    if (auto *app = QCoreApplication::instance())
        app->setProperty(name, QVariant::fromValue(reinterpret_cast<quintptr>(object)));
}

template <typename T> T *find(const char *name)
{
    const auto *app = QCoreApplication::instance();
    return app ? reinterpret_cast<T *>(app->property(name).value<quintptr>()) : nullptr;
}

} // namespace platform::seam
