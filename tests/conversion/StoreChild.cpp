// Stores an open project under another name as the conversions do, for the test that stops
// a store part-way:
//   store_child <base folder> <drivers folder> <open project> <new name> [<largest file>]
// With a largest file (bytes), no file it writes may grow beyond it, as on a full disk. It
// says "storing" on its standard output as the store begins; exit 0 when the project was
// stored, 1 when it was not.
#include "common/Paths.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "common/TextFile.h"
#include "common/Texts.h"
#include "conversion/ConversionLog.h"
#include "conversion/ProjectStore.h"
#include "drivecomm/DriverReader.h"
#include "drivecomm/ParameterFile.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <csignal>
#include <cstdio>
#include <sys/resource.h>

namespace {

class Host : public ProjectStoreHost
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

// No one is there to answer a box.
class FirstButton : public platform::MessageBoxHook
{
public:
    int answer(const platform::MessageBoxRequest &) override { return platform::MessageAnswer::Ok; }
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 5 && arguments.size() != 6)
        return 2;
    FirstButton boxes;
    platform::installMessageBoxHook(&boxes);
    MyTarvenhold = foldersUnder(arguments[1]);
    MyTarvenhold.strDrivers = arguments[2];
    MyConf = defaultConf();
    MyConf.strLanguage = QStringLiteral("English");
    gintLanguage = 1000;

    Host host;
    host.SetCurrentProject(arguments[3]);
    File_ReadDrive(0);
    for (int address = kFirstDriveAddress; address <= kLastDriveAddress; ++address) {
        if (!guDrive[std::size_t(address)].strType.isEmpty() && ReadFile_Driver(address))
            ReadFile_ParametersXX(address, false);
    }
    if (arguments.size() == 6) {
        const rlim_t largest = arguments[5].toULongLong();
        const rlimit limit{largest, largest};
        std::signal(SIGXFSZ, SIG_IGN); // a write beyond it fails instead
        setrlimit(RLIMIT_FSIZE, &limit);
    }

    ProjectStoreTexts texts;
    texts.creatingProject = QStringLiteral("Creating project: ");
    texts.folderNotCreated = QStringLiteral("Failure on creating folder ");
    texts.savingDrive = QStringLiteral("Saving drive information on address ");
    texts.copyingFile = QStringLiteral("Copying file: ");
    texts.copyTo = QStringLiteral(" to ");
    texts.projectStored = QStringLiteral("Project stored successfully: ");
    const QString logPath = conversionLogPath();
    std::fputs("storing\n", stdout);
    std::fflush(stdout);
    const ProjectStoreOutcome outcome = storeProjectAs(host, texts, arguments[4], logPath);
    return outcome.result == ProjectStoreOutcome::Result::Stored ? 0 : 1;
}
