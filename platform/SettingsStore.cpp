/*
 * Reads and writes text values in a per-user QSettings INI file. Section and key are encoded
 * separately and then joined with one "/", so that slash is the only group separator QSettings
 * sees: section "a/b" with key "x" becomes "a%2Fb/x". Lookups, writes and removals use the same
 * encoding, and keys() undoes it for the names it lists.
 */
#include "SettingsStore.h"

#include <QSettings>

namespace platform {

namespace {

// QSettings reads "/" (and "\" on some platforms) as a group separator; a name given
// to us is one level only, so both are encoded, and so is the escape character itself.
QString encodeName(const QString &name)
{
    QString out;
    out.reserve(name.size());
    for (QChar c : name) {
        // A single pass over the input, so a "%" added by an escape is not itself escaped again.
        if (c == u'%')
            out += QStringLiteral("%25");
        else if (c == u'/')
            out += QStringLiteral("%2F");
        else if (c == u'\\')
            out += QStringLiteral("%5C");
        else
            out += c;
    }
    return out;
}

QString decodeName(const QString &name)
{
    QString out = name;
    out.replace(QStringLiteral("%2F"), QStringLiteral("/"));
    out.replace(QStringLiteral("%5C"), QStringLiteral("\\"));
    // This must come last: "%252F" then decodes to the name "%2F", whereas decoding "%25" first
    // would turn it into "/".
    out.replace(QStringLiteral("%25"), QStringLiteral("%"));
    return out;
}

QString path(const QString &section, const QString &key)
{
    return encodeName(section) + u'/' + encodeName(key);
}

} // namespace

SettingsStore::SettingsStore(const QString &application)
    : m_settings(std::make_unique<QSettings>(
        QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tarvenhold"), application))
{ }

// Defined here because unique_ptr needs the complete QSettings to delete it, and the header only
// declares that class.
SettingsStore::~SettingsStore() = default;

QString SettingsStore::get(
    const QString &section, const QString &key, const QString &defaultValue) const
{
    const QVariant value = m_settings->value(path(section, key));
    // Only a missing value gives the default; a stored empty text is returned as it is.
    return value.isValid() ? value.toString() : defaultValue;
}

void SettingsStore::save(const QString &section, const QString &key, const QString &value)
{
    m_settings->setValue(path(section, key), value);
}

void SettingsStore::deleteSection(const QString &section)
{
    m_settings->remove(encodeName(section));
}

QStringList SettingsStore::keys(const QString &section) const
{
    m_settings->beginGroup(encodeName(section));
    QStringList names = m_settings->childKeys();
    // The group must be closed again, as the other methods pass paths that start at the root.
    m_settings->endGroup();
    for (QString &name : names)
        name = decodeName(name);
    return names;
}

bool SettingsStore::contains(const QString &section, const QString &key) const
{
    return m_settings->contains(path(section, key));
}

void SettingsStore::sync()
{
    m_settings->sync();
}

QString SettingsStore::fileName() const
{
    return m_settings->fileName();
}

} // namespace platform
