#pragma once

#include "conversion/ConversionTypes.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TestFolders.h"

#include <QLocale>
#include <QObject>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

class frmParameterConversion;

// Readable failures.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
inline std::ostream &operator<<(std::ostream &stream, const QString &text)
{
    return stream << text.toStdString();
}

inline const QLocale kPointLocale{QLocale::English, QLocale::UnitedStates};
inline const QLocale kCommaLocale{QLocale::Portuguese, QLocale::Brazil};

// A conversion test starts in English with empty records and tables, a fresh base folder
// whose Projects folder is empty, the shipped driver files and a point as the decimal
// separator; message boxes are recorded and answered by `boxes`.
class ConversionTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A project folder (created) made the open project the way the main program sets it.
    QString openProject(const QString &name);
    // The drive record of an address.
    // The shipped description of the drive's firmware version, loaded into its table.
    static void loadDriver(int address);
    // One parameter of a table, described (exists, editable) with a content and factory text.
    static void setParameter(
        int address, int n, const QString &content, const QString &factory = QString());
    // A Drivers folder of the test's own, holding copies of the named shipped files.
    QString useDrivers(const QStringList &shippedFiles);
    // One more driver of that folder: a copy of a shipped file under another name.
    void addDriver(const QString &shippedFile, const QString &name);

    // The messages of a conversion log, without their date and time.
    static QStringList logMessages(const QString &path);
    // The texts of the boxes shown so far.
    QStringList boxTexts() const { return boxes.texts(); }

    QString base;
    ScriptedMessageBoxes boxes;
};

// Acts on every review window the code under test shows modally: `action` runs once the
// window is up and must close it (OK or Cancel); a window it leaves open is cancelled so a
// test cannot hang. Without an action, OK is clicked.
class ReviewWindows : public QObject
{
public:
    using Action = std::function<void(frmParameterConversion &)>;
    explicit ReviewWindows(Action action = {});
    ~ReviewWindows() override;

    int shown() const { return m_shown; }
    // Each window's status-bar texts "vOrigem" and "vDestino", as "2.4x -> 3.1x" with the
    // window's own words stripped.
    const QStringList &versions() const { return m_versions; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Action m_action;
    int m_shown = 0;
    QStringList m_versions;
};

// Sends a key to a widget the way the user's keyboard would.
void pressKey(QWidget *widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
    const QString &text = QString());
