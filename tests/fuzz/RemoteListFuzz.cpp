// The update site's list of driver files (tarvenhold.rem) on any bytes, taken apart and
// compared with a Drivers folder as the update wizard does. A line the wizard would fetch
// must name a plain driver file, whose download path stays in the download folder.
#include "FuzzSetup.h"
#include "common/Files.h"
#include "common/Settings.h"
#include "wizards/update/RemoteList.h"

#include <QFile>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::setUp(argc, argv);
    for (const char *name : {"KVX09V260E.wcd", "KVX09.ver", "Padrao.def", "URLUpdate.def"})
        fuzz::installShippedDriver(QLatin1String(name));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString downloads = MyTarvenhold.strFtp;
    for (const QString &line : remoteListLines(bytes)) {
        const RemoteFile file = classifyRemoteLine(
            line, QStringLiteral("https://update.example/drivers"), MyTarvenhold.strDrivers);
        if (!file.wanted())
            continue;
        if (!isDriverFileName(file.name)
            || !isInsideFolder(downloads + u'/' + file.name, downloads))
            std::abort(); // the wizard would fetch a file outside its download folder
        bool sizeOk = false;
        downloadTimeLimitMs(file.siteSize.toLongLong(&sizeOk));
    }
    return 0;
}
