#pragma once

#include <QString>

// A symbolic link that gives the simulator's changing device a fixed name.
class DeviceLink
{
public:
    ~DeviceLink();
    // Makes `link` point at `device`. An existing link there is replaced; anything else
    // is left alone and refused.
    bool create(const QString &link, const QString &device, QString *error);
    QString path() const { return m_link; }

private:
    QString m_link;
    QString m_device;
};
