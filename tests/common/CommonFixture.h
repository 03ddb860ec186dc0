#pragma once

#include "common/Records.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>

// Each test starts from empty settings and records, with a fresh base folder whose
// folders are those the program would use.
class CommonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestEnvironment::instance().clearSettings();
        MyConf = defaultConf();
        MyProject = tProject{};
        MyTarvenhold = tFolders{};
        Reset_guDrive();
        gintLanguage = 0;
        setCurrentHelpFile({});
        QLocale::setDefault(QLocale::c());
    }

    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // A base folder with Projects, Drivers, Graphics, Help and Media, published in
    // MyTarvenhold as the start-up would.
    QString makeBaseFolder(const QString &name) { return makeTestBaseFolder(name); }

    // Opens (creating its folder) a project the way the main program fills MyProject.
    QString openProject(const QString &name) { return openTestProject(name); }
};

// The two decimal separators every number test runs under.
inline const QLocale kPointLocale{QLocale::English, QLocale::UnitedStates};
inline const QLocale kCommaLocale{QLocale::Portuguese, QLocale::Brazil};
