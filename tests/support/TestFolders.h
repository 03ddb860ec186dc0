#pragma once

#include "TestEnvironment.h"
#include "common/DriveModels.h"
#include "common/Formatting.h"
#include "common/Records.h"
#include "common/Settings.h"

#include <QDir>
#include <QString>

// Records: openTestProject writes MyProject; setTestDrive writes guDrive.

// A fresh base folder under the test's root, published in MyTarvenhold as the start-up
// would, with the Projects, Drivers, Graphics, Help and Media folders made.
inline QString makeTestBaseFolder(const QString &name)
{
    const QString base = TestEnvironment::instance().makeFolder(name);
    MyTarvenhold = foldersUnder(base);
    for (const char *folder : {"Projects", "Drivers", "Graphics", "Help", "Media"})
        QDir().mkpath(base + u'/' + QLatin1String(folder));
    return base;
}

// Makes `name` the open project of the records in memory, as the main program would have
// published it: its folder under the Projects folder (created), its main file and the
// thirty drive-record paths. Nothing is written into the folder.
inline QString openTestProject(const QString &name)
{
    const QString folder = MyTarvenhold.strProjects + u'/' + name;
    QDir().mkpath(folder);
    MyProject.strName = name;
    MyProject.strFolder = folder;
    MyProject.strMainFile = folder + QStringLiteral("/Project.qtp");
    for (int address = kFirstDriveAddress; address <= kLastDriveAddress; ++address)
        MyProject.strDriveFile[std::size_t(address)]
            = folder + QStringLiteral("/%1.qtp").arg(address, 2, 10, QChar(u'0'));
    return folder;
}

// Puts a drive of `model` with `firmware` at `address` of the records in memory, every
// other field empty, as a scan or a manual entry would leave it.
inline void setTestDrive(int address, const QString &model, const QString &firmware)
{
    tDrive &drive = guDrive[std::size_t(address)];
    drive = tDrive{};
    drive.strAddress = FormatXX(address);
    drive.strType = model;
    drive.strFirmwareVersion = firmware;
}
