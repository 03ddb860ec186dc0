// The keypad image on any bytes (its first 2048, an empty memory's 0xFF after a short
// input), turned into the parameter files of its three sets as the keypad-to-PC copy does,
// against the shipped driver and rating tables of a KVX-09.
#include "FuzzSetup.h"
#include "common/DriveModels.h"
#include "common/Paths.h"
#include "common/Records.h"
#include "keypadcopy/KeypadBlockConversion.h"
#include "parameters/KeypadImageLayout.h"

#include <algorithm>

namespace {
constexpr int kAddress = 1;
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::setUp(argc, argv);
    for (const char *name : {"KVX09V260E.wcd", "Current.def", "Voltage.def", "Power.def"})
        fuzz::installShippedDriver(QLatin1String(name));
    guDrive[kAddress].strAddress = QStringLiteral("01");
    guDrive[kAddress].strType = model::KVX09;
    guDrive[kAddress].strFirmwareVersion = QStringLiteral("2.60");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::clearErrorLog();

    QByteArray image(reinterpret_cast<const char *>(data),
        qsizetype(std::min<std::size_t>(size, keypadimage::kImageBytes)));
    image.append(keypadimage::kImageBytes - image.size(), char(0xFF));
    keypadimage::firmwareVersionOf(image);
    const struct
    {
        int start;
        QString path;
    } sets[] = {
        {0, ConcFileName_XX_par(kAddress)},
        {keypadimage::kUserSet1Start, ConcFileName_User1_par(kAddress)},
        {keypadimage::kUserSet2Start, ConcFileName_User2_par(kAddress)},
    };
    for (const auto &set : sets)
        keypad::ConverteArquivoHMIParaArquivoPAR(image, set.start, set.path, kAddress);
    return 0;
}
