#pragma once

#include <QString>
#include <QTemporaryDir>

// Every test process runs with its own settings folder (XDG_CONFIG_HOME) and data folder
// (XDG_DATA_HOME) inside a temporary folder, so nothing a test does touches the user's
// settings or projects. The system's printers are out of its reach: without a PDF target
// of its own (PdfPrintTarget) a printout goes to the PDF file the program names.
class TestEnvironment
{
public:
    static TestEnvironment &instance();

    QString root() const { return m_root.path(); }
    QString configHome() const { return m_root.path() + QStringLiteral("/config"); }
    QString dataHome() const { return m_root.path() + QStringLiteral("/data"); }
    // A fresh empty folder under the test's root, e.g. a base folder for one test.
    QString makeFolder(const QString &name) const;
    // Forgets every stored setting of every application.
    void clearSettings() const;

private:
    TestEnvironment();
    QTemporaryDir m_root;
};
