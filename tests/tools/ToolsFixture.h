#pragma once

#include "common/Records.h"
#include "common/Settings.h"
#include "tests/support/RecordedSounds.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestFolders.h"
#include "tests/wizards/ModalScript.h"

#include <QMap>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Texts read plainly in a failed expectation.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// Each test starts from empty settings, in English, with sounds on and no closing effect,
// with a fresh base folder and an open project "Plant" without drives, published as the
// main program does before it creates a library's class. Boxes are answered by script,
// sounds recorded, and the user is played at modal windows by `script`. A window still
// open after 20 seconds is a failure and is closed, so no fault hangs.
class ToolsTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Publishes the test's options, project and folders for the next library class.
    static void publish();

    // The values of a section of the settings store, by name.
    static QMap<QString, QString> storedSection(const QString &section);
    static QString stored(const QString &section, const QString &key);
    static void store(const QString &section, const QString &key, const QString &value);

    // A drive record file for the address in the project folder.
    void writeDrive(
        int address, const QString &model, const QString &firmware, const QString &tag = {}) const;
    QString file(const QString &name) const { return folder + u'/' + name; }
    // The project folder's files and folders, by name.
    QStringList projectEntries() const;
    bool played(const QString &wave) const;

    QString base;
    QString folder;
    std::unique_ptr<ScriptedMessageBoxes> boxes;
    std::unique_ptr<RecordedSounds> sounds;
    std::unique_ptr<ModalScript> script;

private:
    QTimer m_watchdog;
};

// A window's child of that name and type; a test failure when there is none.
template <typename T> T *child(QWidget *window, const char *name)
{
    T *found = window->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name << " in " << qPrintable(window->objectName());
    return found;
}
