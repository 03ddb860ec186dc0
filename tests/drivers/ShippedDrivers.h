// The shipped Drivers folder as the tests see it: every file read once and decoded.
#pragma once

#include "DriverFileReader.h"

#include <QDir>

namespace driverfiles {

struct ModelInfo
{
    QString model;
    bool readsFirmware; // the identification reads a firmware version for it
};

// Every model of the drive-type table, in type-code order.
const QList<ModelInfo> &models();

QString stem(const QString &model);

class ShippedDrivers
{
public:
    static const ShippedDrivers &instance();

    QDir folder() const { return m_folder; }
    bool has(const QString &fileName) const { return m_files.contains(fileName); }
    QStringList fileNames() const { return m_files.keys(); }
    QStringList lines(const QString &fileName) const;
    // Every problem met while decoding the files (encoding, line ends).
    const QStringList &decodeProblems() const { return m_problems; }

    QStringList versions(const QString &model) const;
    // The descriptions of a model: version ("" for the versionless file) and language letter.
    Description description(const QString &model, const QString &version, QChar language) const;
    QString descriptionName(const QString &model, const QString &version, QChar language) const;

private:
    ShippedDrivers();
    QDir m_folder;
    QMap<QString, QStringList> m_files;
    QStringList m_problems;
};

} // namespace driverfiles
