#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QSettings;

namespace platform {

// The application name under which the program keeps its options, project and folders.
inline constexpr auto kMainApplication = "Tarvenhold v5.60";

// The per-user store of named text values: application, section, value name.
// One INI file per application, $XDG_CONFIG_HOME/Tarvenhold/<application>.ini.
// Writes are kept until the store object is released or synced; every store object of
// the process sees the others' writes at once.
//
// Section and value names are taken literally: "/" and "\" in a name are encoded, so a
// project called "a/b" never reaches into another section.
class SettingsStore
{
public:
    explicit SettingsStore(const QString &application = QString::fromLatin1(kMainApplication));
    ~SettingsStore();
    SettingsStore(const SettingsStore &) = delete;
    SettingsStore &operator=(const SettingsStore &) = delete;

    QString get(const QString &section, const QString &key, const QString &defaultValue = {}) const;
    void save(const QString &section, const QString &key, const QString &value);
    // Removes a whole section; a missing section is not an error.
    void deleteSection(const QString &section);
    // The value names of a section, in the store's order.
    QStringList keys(const QString &section) const;
    bool contains(const QString &section, const QString &key) const;
    void sync();

    QString fileName() const;

private:
    std::unique_ptr<QSettings> m_settings;
};

} // namespace platform
