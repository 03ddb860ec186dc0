// The rated current, voltage and power tables (.def) on any bytes.
#include "FuzzSetup.h"
#include "common/DriveModels.h"
#include "common/Lists.h"
#include "common/Paths.h"

#include <QComboBox>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::setUp(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The three tables get the same bytes, then go through different readers: current and voltage
    // fill combo boxes, power is read as a section and by a single value.
    for (const QString &path :
        {ConcFileName_NominalCurrent(), ConcFileName_NominalVoltage(), ConcFileName_NominalPower()})
        fuzz::writeInput(path, data, size);
    // Fresh boxes for each input keep entries from piling up; as widgets, they need the
    // QApplication made by setUp().
    QComboBox currents, voltages;
    LoadComboBoxWithNominalCurrent(&currents, model::KVX09);
    LoadComboBoxWithNominalVoltage(&voltages, model::ZRT03);
    readRatingSection(ConcFileName_NominalPower(), model::YBN05);
    ratingValue(ConcFileName_NominalPower(), model::KVX09, QStringLiteral("15"));
    return 0;
}
