// The set-up macro files on any bytes, read as the windows read them: the basic
// application's (ma1), its values checked and formatted as its boxes do, and those of the
// five control schemes (ma2 always local, ma3 always remote, ma4 multispeed, ma5
// local/remote, ma6 local), each choice taken as an index of its list as the window fills
// it (MacroReadFault otherwise), the scheme built again after every choice and the speed
// boxes checked as they are typed.
#include "FuzzSetup.h"
#include "common/Formatting.h"
#include "keypad/macros/BasicApplication.h"
#include "keypad/macros/ControlSchemes.h"
#include "keypad/macros/MacroFile.h"

namespace {

constexpr int kFirstSpeed = 124; // P124..P131

void readBasicApplication(const std::uint8_t *data, std::size_t size)
{
    const QString file = fuzz::projectFolder() + QStringLiteral("/Fuzz.ma1");
    fuzz::writeInput(file, data, size);
    ReadMacroFile(file, BasicApplicationMacro(), [](const QString &key, const QString &value) {
        const BasicValue kind
            = key == u"P100" || key == u"P101" ? BasicValue::Time : BasicValue::Speed;
        FormattedBasicValue(CheckedBasicValue(value, kind), kind);
    });
}

void readScheme(SchemeKind kind, const std::uint8_t *data, std::size_t size)
{
    const tSchemeDefinition &definition = SchemeDefinition(kind);
    const QString file = fuzz::projectFolder() + QStringLiteral("/Fuzz.") + definition.extension;
    fuzz::writeInput(file, data, size);

    // The entries of each list as the window fills them: the multispeed window lists its
    // numbers of speeds, and its start/stop entry once local or remote is chosen.
    std::vector<int> counts;
    for (const tSchemeChoice &choice : definition.choices)
        counts.push_back(int(choice.items.size()));
    const bool multispeed = kind == SchemeKind::Multispeed;
    if (multispeed)
        counts[3] = int(NumberOfSpeedsItems().size());
    std::vector<int> choices(definition.choices.size(), -1);

    ReadMacroFile(file, SchemeMacroFormat(kind), [&](const QString &key, const QString &value) {
        for (std::size_t k = 0; k < definition.choices.size(); ++k) {
            if (definition.choices[k].key != key)
                continue;
            choices[k] = MacroChoiceIndex(value, counts[k]);
            if (multispeed && k == 0 && (choices[0] == 0 || choices[0] == 1)) {
                choices[1] = -1;
                choices[2] = -1;
                counts[2] = 1;
            }
            if (multispeed && k == 3)
                NumberOfSpeeds(choices[3]);
            BuildScheme(kind, choices);
            return;
        }
        for (int k = 0; k < 8; ++k) {
            if (FormatPXXX(kFirstSpeed + k) == key)
                SpeedBoxValue(value);
        }
    });
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::setUp(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::clearErrorLog();
    readBasicApplication(data, size);
    for (SchemeKind kind : {SchemeKind::AlwaysLocal, SchemeKind::AlwaysRemote,
             SchemeKind::Multispeed, SchemeKind::LocalRemote, SchemeKind::Local})
        readScheme(kind, data, size);
    return 0;
}
