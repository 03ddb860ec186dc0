// The settings store on any bytes: the program's settings file read into the options,
// the open project and the folders, as every deliverable does when it starts.
#include "FuzzSetup.h"
#include "common/Settings.h"
#include "common/Texts.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace {

QString settingsFile()
{
    return qEnvironmentVariable("XDG_CONFIG_HOME")
        + QStringLiteral("/Tarvenhold/Tarvenhold v5.60.ini");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::setUp(argc, argv);
    QDir().mkpath(QFileInfo(settingsFile()).path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::writeInput(settingsFile(), data, size);
    // A new time for every input, so the settings are read again and not taken from the
    // copy the store keeps of a file it has seen.
    static qint64 seconds = 0;
    QFile file(settingsFile());
    if (file.open(QIODevice::ReadWrite))
        file.setFileTime(
            QDateTime::fromSecsSinceEpoch(++seconds), QFileDevice::FileModificationTime);
    file.close();
    const tFolders folders = MyTarvenhold;
    WinReg_GetMyConf();
    SelectLanguage();
    WinReg_GetMyProject();
    WinReg_GetMyTarvenhold();
    MyTarvenhold = folders;
    return 0;
}
