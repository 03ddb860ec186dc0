#pragma once

#include "common/Paths.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "common/TextFile.h"
#include "conversion/ProjectStore.h"

// A store of the open project under another name as the conversions run it, for the tests
// that stop one part-way (in this process, or in the child program store_child).
//
// Records: writes MyProject, guDrive and guParameter.

// What the store asks of the program: the project context and its main file, as the main
// program sets them; no name is ever asked.
class StoreRunHost : public ProjectStoreHost
{
public:
    void SetCurrentProject(const QString &strProjectName) override
    {
        MyProject.strName = strProjectName;
        MyProject.strFolder = ConcFileName_ProjectFolder(strProjectName);
        MyProject.strMainFile = ConcFileName_MainFile(strProjectName);
        for (int address = kFirstDriveAddress; address <= kLastDriveAddress; ++address)
            MyProject.strDriveFile[std::size_t(address)] = ConcFileName_XX(address);
    }
    void WriteMainFileHeader() override
    {
        writeTextFileLines(MyProject.strMainFile,
            {QStringLiteral("[GENERAL]"), QStringLiteral("Version=5.60"), QString()});
    }
    QString InputBox(const QString &, const QString &, const QString &, int) override { return {}; }
};

// Opens the project of that name in Projects as the conversions find it before they store:
// its records, and the description and parameter set of each configured address (the
// drivers from MyTarvenhold.strDrivers).
void loadOpenProject(StoreRunHost &host, const QString &name);

// Stores the open project as `name`, with the English texts, logging into its conversion log.
ProjectStoreOutcome storeOpenProjectAs(StoreRunHost &host, const QString &name);
