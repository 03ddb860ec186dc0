/*
 * Builds the surroundings the fuzz targets run in and offers them small file helpers. setUp()
 * fills one static State and the program's globals for folders, settings and the open project; the
 * other functions then rely on those, so it has to run first. The files it creates lie under a
 * temporary folder that is removed when State is destroyed at exit.
 */
#include "FuzzSetup.h"

#include "common/DriveModels.h"
#include "common/Files.h"
#include "common/Paths.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <memory>

namespace fuzz {

namespace {

// Answers every box OK (Yes for a question), as a user clicking through would.
class AnswerEveryBox : public platform::MessageBoxHook
{
public:
    int answer(const platform::MessageBoxRequest &request) override
    {
        // The mask keeps the low four bits of the style, so flags set in higher bits do not hide a
        // Yes/No question.
        return (request.style & 0x0F) == platform::MessageStyle::YesNo
            ? platform::MessageAnswer::Yes
            : platform::MessageAnswer::Ok;
    }
};

struct State
{
    std::unique_ptr<QTemporaryDir> root;
    // Never destroyed: at exit, after Qt's own globals are gone, its destructor would crash.
    QApplication *application = nullptr;
    // Kept here because the hook is installed by address and must outlive setUp().
    AnswerEveryBox boxes;
    QString base;
    QString startFolder;
};

State &state()
{
    static State instance;
    return instance;
}

} // namespace

void setUp(int *argc, char ***argv)
{
    State &s = state();
    // Taken before anything can change the current folder; restoreCurrentFolder() returns to it.
    s.startFolder = QDir::currentPath();
    s.root = std::make_unique<QTemporaryDir>();
    // Both variables must be set before the QApplication is constructed, since Qt picks its
    // platform plugin at that point.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(s.root->path() + QStringLiteral("/config")));
    // A reader logs every line it refuses; at thousands of inputs a second that is noise.
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    s.application = new QApplication(*argc, *argv);
    platform::installMessageBoxHook(&s.boxes);

    s.base = s.root->path() + QStringLiteral("/base");
    MyTarvenhold = foldersUnder(s.base);
    for (const QString &folder : {MyTarvenhold.strBin, MyTarvenhold.strProjects,
             MyTarvenhold.strDrivers, MyTarvenhold.strHelps})
        QDir().mkpath(folder);
    MyConf = defaultConf();
    MyConf.strLanguage = QStringLiteral("English");
    gintLanguage = 1000;

    MyProject.strName = QStringLiteral("Fuzz");
    // The name is assigned first, as the folder and main file paths are derived from it.
    MyProject.strFolder = ConcFileName_ProjectFolder(MyProject.strName);
    MyProject.strMainFile = ConcFileName_MainFile(MyProject.strName);
    for (int address = kFirstDriveAddress; address <= kLastDriveAddress; ++address)
        MyProject.strDriveFile[std::size_t(address)] = ConcFileName_XX(address);
    QDir().mkpath(MyProject.strFolder);
}

QString baseFolder()
{
    return state().base;
}

QString projectFolder()
{
    return MyProject.strFolder;
}

void writeInput(const QString &path, const std::uint8_t *data, std::size_t size)
{
    QFile file(path);
    // Truncating matters when an input is shorter than the last one, whose tail would otherwise
    // remain in the file.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(reinterpret_cast<const char *>(data), qint64(size));
}

void installShippedDriver(const QString &name)
{
    const QString target = MyTarvenhold.strDrivers + u'/' + name;
    // QFile::copy() refuses to overwrite, so an earlier copy has to go first.
    QFile::remove(target);
    QFile::copy(QStringLiteral(SHIPPED_DRIVERS "/") + name, target);
}

void clearErrorLog()
{
    QFile::remove(MyTarvenhold.strBin + QStringLiteral("/Tarvenhold.log"));
}

void restoreCurrentFolder()
{
    QDir::setCurrent(state().startFolder);
}

} // namespace fuzz
