#pragma once

#include "ModalScript.h"
#include "common/HandOff.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "tests/support/RecordedSounds.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Texts read plainly in a failed expectation.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// A wizard's navigation buttons, in the order of WizardWindow::NavButton.
enum Nav { Help = 0, Cancel = 1, Back = 2, Next = 3, Finish = 4 };

// The object name of a wizard's navigation button.
inline QString nav(int index)
{
    return QStringLiteral("cmdNav_%1").arg(index);
}

// Whether the wizard's navigation button may be clicked.
inline bool navEnabled(QWidget *wizard, int index)
{
    return wizard->findChild<QWidget *>(nav(index))->isEnabled();
}

// Each test starts from empty settings with a fresh base folder, in English, and
// publishes them as a caller does before it creates a wizard's class.
class WizardFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestEnvironment::instance().clearSettings();
        MyConf = defaultConf();
        MyConf.strLanguage = QStringLiteral("English");
        MyProject = tProject{};
        Reset_guDrive();
        gintLanguage = 1000;
        const QString name
            = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
        base = makeTestBaseFolder(QStringLiteral("base-") + name);
        boxes = std::make_unique<ScriptedMessageBoxes>();
        sounds = std::make_unique<RecordedSounds>();
        script = std::make_unique<ModalScript>();
    }

    void TearDown() override
    {
        script.reset();
        sounds.reset();
        boxes.reset();
    }

    bool played(const QString &wave) const
    {
        for (const auto &sound : sounds->played) {
            if (sound.path.endsWith(u'/' + wave))
                return true;
        }
        return false;
    }

    QString base;
    std::unique_ptr<ScriptedMessageBoxes> boxes;
    std::unique_ptr<RecordedSounds> sounds;
    std::unique_ptr<ModalScript> script;
};
