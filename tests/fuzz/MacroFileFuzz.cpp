// The set-up macro files on any bytes, read as the windows read them: the basic
// application's (ma1), its values checked and formatted as its boxes do, and the always-local
// command scheme's (ma2), whose choices must be indexes of their lists (MacroReadFault
// otherwise), then built into the scheme.
#include "FuzzSetup.h"
#include "keypad/macros/BasicApplication.h"
#include "keypad/macros/ControlSchemes.h"
#include "keypad/macros/MacroFile.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::setUp(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::clearErrorLog();

    const QString basic = fuzz::projectFolder() + QStringLiteral("/Fuzz.ma1");
    fuzz::writeInput(basic, data, size);
    ReadMacroFile(basic, BasicApplicationMacro(), [](const QString &key, const QString &value) {
        const BasicValue kind
            = key == u"P100" || key == u"P101" ? BasicValue::Time : BasicValue::Speed;
        FormattedBasicValue(CheckedBasicValue(value, kind), kind);
    });

    const QString scheme = fuzz::projectFolder() + QStringLiteral("/Fuzz.ma2");
    fuzz::writeInput(scheme, data, size);
    const tSchemeDefinition &definition = SchemeDefinition(SchemeKind::AlwaysLocal);
    std::vector<int> choices(definition.choices.size(), -1);
    ReadMacroFile(scheme, SchemeMacroFormat(SchemeKind::AlwaysLocal),
        [&](const QString &key, const QString &value) {
            for (std::size_t k = 0; k < definition.choices.size(); ++k) {
                if (definition.choices[k].key == key)
                    choices[k] = MacroChoiceIndex(value, int(definition.choices[k].items.size()));
            }
        });
    BuildScheme(SchemeKind::AlwaysLocal, choices);
    return 0;
}
