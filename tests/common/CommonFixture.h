#pragma once

#include "TestEnvironment.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "common/Texts.h"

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
    QString makeBaseFolder(const QString &name)
    {
        const QString base = TestEnvironment::instance().makeFolder(name);
        MyTarvenhold.strBin = base;
        MyTarvenhold.strDrivers = base + "/Drivers";
        MyTarvenhold.strGraphics = base + "/Graphics";
        MyTarvenhold.strHelps = base + "/Help";
        MyTarvenhold.strProjects = base + "/Projects";
        MyTarvenhold.strMedia = base + "/Media";
        MyTarvenhold.strFtp = base + "/Ftp";
        MyTarvenhold.strDriversBackup = base + "/DriversBackup";
        for (const char *folder : {"Projects", "Drivers", "Graphics", "Help", "Media"})
            QDir().mkpath(base + "/" + folder);
        return base;
    }

    // Opens (creating its folder) a project the way the main program fills MyProject.
    QString openProject(const QString &name)
    {
        const QString folder = MyTarvenhold.strProjects + "/" + name;
        QDir().mkpath(folder);
        MyProject.strName = name;
        MyProject.strFolder = folder;
        MyProject.strMainFile = folder + "/Project.qtp";
        for (int address = 1; address <= 30; ++address)
            MyProject.strDriveFile[address]
                = folder + QStringLiteral("/%1.qtp").arg(address, 2, 10, QChar('0'));
        return folder;
    }

    static void writeBytes(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
        file.write(bytes);
    }

    static QByteArray readBytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// The two decimal separators every number test runs under.
inline const QLocale kPointLocale{QLocale::English, QLocale::UnitedStates};
inline const QLocale kCommaLocale{QLocale::Portuguese, QLocale::Brazil};
