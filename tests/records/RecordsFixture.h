#pragma once

#include "common/Records.h"
#include "common/Settings.h"
#include "sim/SimulatedNetwork.h"
#include "tests/support/RecordedSounds.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestFolders.h"
#include "tests/wizards/ModalScript.h"

#include <QComboBox>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

class DataClass;

// Texts read plainly in a failed expectation.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// Each test starts from empty settings, in English, with a fresh base folder holding the
// shipped pictures, the shipped driver files and an open project "Plant" without files,
// published as a caller does before it creates the data library's class. Boxes are
// answered by script, sounds recorded, and the user is played at the windows by `script`.
// A window still open after 20 seconds is a failure and is closed, so no fault hangs.
class RecordsTest : public ::testing::Test
{
protected:
    static constexpr int kPort = 13;
    // Link objects wait this long for an answer: far above a loaded machine's delays. A
    // test of a silent address calls useShortTimeout first.
    static constexpr int kTimeoutMs = 2000;
    static constexpr int kShortTimeoutMs = 150;

    void SetUp() override;
    void TearDown() override;

    // Publishes the test's options, project and folders for the next DataClass.
    static void publish();
    // Runs `call` on a fresh DataClass (created after publishing) and returns its result.
    static bool withDataClass(const std::function<bool(DataClass &)> &call);

    // The files of the project folder, by name.
    QStringList projectFiles() const;
    QString file(const QString &name) const { return folder + u'/' + name; }
    bool played(const QString &wave) const;

    // The simulator serves this network on the test's port.
    void startSimulator(const sim::NetworkDescription &network);
    // The link Update makes waits kShortTimeoutMs for an answer from now on.
    static void useShortTimeout();

    QString base;
    QString folder;
    std::unique_ptr<ScriptedMessageBoxes> boxes;
    std::unique_ptr<RecordedSounds> sounds;
    std::unique_ptr<ModalScript> script;
    std::unique_ptr<sim::SimulatedNetwork> simulator;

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

// Chooses the item of that text in a list, as a user's click does (nothing when absent).
void choose(QWidget *window, const char *list, const QString &item);
// The items of a list.
QStringList itemsOf(QWidget *window, const char *list);
// The selected item of a list, or "" without a selection; the text of an editable one.
QString selectedIn(QWidget *window, const char *list);
QString textIn(QWidget *window, const char *combo);
// Replaces the text of a line or text box as typing would.
void type(QWidget *window, const char *box, const QString &text);
QString boxText(QWidget *window, const char *box);
