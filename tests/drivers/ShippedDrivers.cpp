/*
 * Loads the files of the shipped folder into memory and answers lookups by file name, model,
 * version and language letter from that copy. The single instance is built on the first call to
 * instance(): its constructor decodes each readable file into a map of lines and gathers the
 * problems met on the way. File names are put together from a model's stem, so versions() and
 * description() both end in a lookup through lines().
 */
#include "ShippedDrivers.h"

#include <QFile>

namespace driverfiles {

const QList<ModelInfo> &models()
{
    static const QList<ModelInfo> list{{QStringLiteral("KVX-02"), false},
        {QStringLiteral("DQV-(A)03"), true}, {QStringLiteral("KVX-03"), false},
        {QStringLiteral("KVX-04"), false}, {QStringLiteral("KVX-05"), true},
        {QStringLiteral("KVX-06"), false}, {QStringLiteral("KVX-07"), true},
        {QStringLiteral("KVX-08"), true}, {QStringLiteral("KVX-09"), true},
        {QStringLiteral("XKA-01"), true}, {QStringLiteral("ZRT-03"), true},
        {QStringLiteral("ZRT-04"), true}, {QStringLiteral("YBN-04"), true},
        {QStringLiteral("ZRT-05"), true}, {QStringLiteral("ZRT-06"), false},
        {QStringLiteral("DQV-04"), true}, {QStringLiteral("YBN-05"), true}};
    return list;
}

QString stem(const QString &model)
{
    // Turns "KVX-09" into "KVX09" and "DQV-(A)03" into "DQV(A)03". The name must hold a hyphen, as
    // the entries of models() do.
    QString text = model;
    text.remove(text.indexOf(u'-'), 1);
    return text;
}

const ShippedDrivers &ShippedDrivers::instance()
{
    static const ShippedDrivers drivers;
    return drivers;
}

ShippedDrivers::ShippedDrivers()
    : m_folder(QStringLiteral(DRIVERS_DIR))
{
    for (const QString &name : m_folder.entryList(QDir::Files)) {
        QFile file(m_folder.absoluteFilePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            // An unreadable file is recorded and left out of the map, so has() is false for it
            // while the rest still load.
            m_problems << name + QStringLiteral(": cannot be read");
            continue;
        }
        m_files.insert(name, readLines(file.readAll(), name, m_problems));
    }
}

QStringList ShippedDrivers::lines(const QString &fileName) const
{
    // An absent file and an empty one can both give an empty list here; has() tells them apart.
    return m_files.value(fileName);
}

QStringList ShippedDrivers::versions(const QString &model) const
{
    QStringList result;
    for (const QString &line : lines(stem(model) + QStringLiteral(".ver"))) {
        // Lines without a dot are skipped, so each version returned has the dot that
        // descriptionName() takes out.
        if (line.trimmed().contains(u'.'))
            result << line.trimmed();
    }
    return result;
}

QString ShippedDrivers::descriptionName(
    const QString &model, const QString &version, QChar language) const
{
    if (version.isEmpty())
        return stem(model) + language + QStringLiteral(".wcd");
    // For KVX-09, "2.60" and E this gives KVX09V260E.wcd; an empty version gives KVX09E.wcd.
    QString digits = version;
    digits.remove(digits.indexOf(u'.'), 1);
    return stem(model) + u'V' + digits + language + QStringLiteral(".wcd");
}

Description ShippedDrivers::description(
    const QString &model, const QString &version, QChar language) const
{
    QStringList ignored;
    const QString name = descriptionName(model, version, language);
    return readDescription(lines(name), name, ignored);
}

} // namespace driverfiles
