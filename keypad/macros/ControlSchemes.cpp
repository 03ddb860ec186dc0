/*
 * Turns the selections of a control-scheme window into what has to be written, shown and stored.
 * Tables hold, by list position, the parameters, terminal functions and note of each selection,
 * and a table of definitions describes the windows themselves. BuildScheme walks the choices of
 * one definition, gets an entry for each through entryOf, and copies it into a parameter list, a
 * description and terminal marks. Nearly all lookups go by position, so the entry tables, the item
 * lists, the definitions and the enum must keep the same order.
 */
#include "ControlSchemes.h"

#include "common/Formatting.h"
#include "common/Texts.h"
#include "keypad/TextIds.h"
#include "keypad/macros/TextIds.h"

#include <cmath>
#include <limits>
#include <map>

namespace {

// Rows 1..6 of the grid are DI1..DI6; AI1+/AI1- rows 12/13, AI2+/AI2- rows 15/16.
constexpr int kDI1 = 1, kDI2 = 2, kDI3 = 3, kDI4 = 4, kDI5 = 5, kDI6 = 6;
constexpr int kAI1Plus = 12, kAI1Minus = 13, kAI2Plus = 15, kAI2Minus = 16;

// One parameter write. BuildScheme narrows both numbers to 16 bits, so table values must fit a
// std::int16_t.
struct Row
{
    int parameter;
    int value;
};

// A choice's entry: its rows, its terminal functions, the note after its lines.
struct Entry
{
    std::vector<Row> rows;
    std::vector<tTerminalMark> marks;
    // Text id; 0 means no note, and BuildScheme then adds nothing after the parameter lines.
    int note = 0;
};

// The always-remote and always-local windows: every list starts with the window's own
// parameter (P222/P221, P227/P224, P226/P223) and the value given first here.
struct CommandEntry
{
    // Value for the window's own parameter, whose number commandEntry supplies; this lets both
    // windows share one table.
    int first;
    std::vector<Row> rest;
    std::vector<tTerminalMark> marks;
    int note = 0;
};

// Indexed by the position in kSpeedReferenceItems, 13 entries each. Several entries write the same
// values and differ only in text and note, such as 0, 2 and 6. Position 10 is the multispeed entry
// that kMultispeedReference names, so inserting an entry before it means changing that constant
// too.
const std::vector<CommandEntry> kSpeedReference = {
    {1, {{235, 0}}, {{kAI1Plus, texts::SpeedAnalog10VAI1}, {kAI1Minus, texts::SpeedAnalog10VAI1}}},
    {2, {{239, 0}}, {{kAI2Plus, texts::SpeedAnalog10VAI2}, {kAI2Minus, texts::SpeedAnalog10VAI2}}},
    {1, {{235, 0}}, {{kAI1Plus, texts::SpeedAnalog20mAAI1}, {kAI1Minus, texts::SpeedAnalog20mAAI1}},
        texts::NoteAI1Switch},
    {2, {{239, 0}}, {{kAI2Plus, texts::SpeedAnalog20mAAI2}, {kAI2Minus, texts::SpeedAnalog20mAAI2}},
        texts::NoteAI2Switch},
    {1, {{235, 1}},
        {{kAI1Plus, texts::SpeedAnalog4To20mAAI1}, {kAI1Minus, texts::SpeedAnalog4To20mAAI1}},
        texts::NoteAI1Switch},
    {2, {{239, 1}},
        {{kAI2Plus, texts::SpeedAnalog4To20mAAI2}, {kAI2Minus, texts::SpeedAnalog4To20mAAI2}},
        texts::NoteAI2Switch},
    {1, {{235, 0}},
        {{kAI1Plus, texts::SpeedPotentiometerAI1}, {kAI1Minus, texts::SpeedPotentiometerAI1}}},
    {2, {{239, 0}},
        {{kAI2Plus, texts::SpeedPotentiometerAI2}, {kAI2Minus, texts::SpeedPotentiometerAI2}}},
    {7, {{265, 5}, {266, 5}},
        {{kDI3, texts::ElectronicPotAccelerates}, {kDI4, texts::ElectronicPotDecelerates}}},
    {7, {{267, 5}, {268, 5}},
        {{kDI5, texts::ElectronicPotAccelerates}, {kDI6, texts::ElectronicPotDecelerates}}},
    {8, {{266, 7}, {267, 7}, {268, 7}},
        {{kDI4, texts::Multispeed}, {kDI5, texts::Multispeed}, {kDI6, texts::Multispeed}}},
    {0, {}, {}},
    {9, {}, {}},
};

// Indexed by the position in kStartStopItems. P263 to P268 go with DI1 to DI6, as the marks show.
// Entries 2 to 5 move the function to another input and also set P263 to 0: index 4 writes P267=2,
// then P263=0, and marks only DI5.
const std::vector<CommandEntry> kStartStopCommand = {
    {1, {{263, 1}}, {{kDI1, texts::StartStop}}},
    {1, {{263, 2}}, {{kDI1, texts::GeneralEnableFunction}}},
    {1, {{265, 2}, {263, 0}}, {{kDI3, texts::GeneralEnableFunction}}},
    {1, {{266, 2}, {263, 0}}, {{kDI4, texts::GeneralEnableFunction}}},
    {1, {{267, 2}, {263, 0}}, {{kDI5, texts::GeneralEnableFunction}}},
    {1, {{268, 2}, {263, 0}}, {{kDI6, texts::GeneralEnableFunction}}},
    {1, {{263, 1}, {265, 2}}, {{kDI1, texts::RampDisable}, {kDI3, texts::GeneralEnableFunction}}},
    {1, {{263, 1}, {266, 2}}, {{kDI1, texts::RampDisable}, {kDI4, texts::GeneralEnableFunction}}},
    {1, {{263, 1}, {267, 2}}, {{kDI1, texts::RampDisable}, {kDI5, texts::GeneralEnableFunction}}},
    {1, {{263, 1}, {268, 2}}, {{kDI1, texts::RampDisable}, {kDI6, texts::GeneralEnableFunction}}},
    {0, {{263, 0}}, {}},
    {2, {}, {}},
};

// The value written is not the list position: index 2 (via DI) gives 4, while index 3 gives 2.
// Only index 2 occupies a terminal.
const std::vector<CommandEntry> kDirection = {
    {0, {}, {}},
    {1, {}, {}},
    {4, {{264, 0}}, {{kDI2, texts::CwCcw}}},
    {2, {}, {}},
    {3, {}, {}},
    {5, {}, {}},
    {6, {}, {}},
};

// The local/remote and local command windows: one entry per choice, the scheme fixed.
const std::vector<Entry> kLocalRemote = {
    {{{220, 2}, {221, 0}, {222, 1}, {223, 2}, {224, 0}, {225, 1}, {226, 4}, {227, 1}, {228, 2}},
        {}},
    {{{235, 0}, {263, 1}, {264, 0}, {265, 0}, {266, 0}, {267, 3}, {268, 0}},
        {{kDI1, texts::StartStop}, {kDI2, texts::DirectionOfRotation}, {kDI3, texts::NotUsed},
            {kDI4, texts::NotUsed}, {kDI5, texts::Jog}, {kDI6, texts::NotUsed}}},
};

// Looked up by the number of the choice, not by the selected item. The last entry writes what the
// always-local window writes for direction index 2, P223=4 and P264=0, but with another terminal
// text.
const std::vector<Entry> kLocal = {
    {{{220, 0}, {221, 0}}, {}},
    {{{263, 2}, {224, 1}, {225, 0}, {265, 14}, {266, 14}, {267, 0}, {268, 0}},
        {{kDI1, texts::GeneralEnable}, {kDI3, texts::ThreeWireStart}, {kDI4, texts::ThreeWireStop},
            {kDI5, texts::NotUsed}, {kDI6, texts::NotUsed}}},
    {{{223, 4}, {264, 0}}, {{kDI2, texts::DirectionOfRotation}}},
};

// Must stay parallel to kSpeedReference: an item without a table entry at its position makes at()
// throw std::out_of_range when it is selected.
const std::vector<int> kSpeedReferenceItems
    = {texts::SpeedAnalog10VAI1, texts::SpeedAnalog10VAI2, texts::SpeedAnalog20mAAI1,
        texts::SpeedAnalog20mAAI2, texts::SpeedAnalog4To20mAAI1, texts::SpeedAnalog4To20mAAI2,
        texts::SpeedPotentiometerAI1, texts::SpeedPotentiometerAI2, texts::SpeedElectronicPotDI3DI4,
        texts::SpeedElectronicPotDI5DI6, texts::Multispeed, texts::ViaHMIKeypad, texts::ViaSerial};
// Parallel to kStartStopCommand, position by position.
const std::vector<int> kStartStopItems = {texts::StartStopRampEnable,
    texts::StartStopGeneralEnableDI1, texts::StartStopGeneralEnableDI3,
    texts::StartStopGeneralEnableDI4, texts::StartStopGeneralEnableDI5,
    texts::StartStopGeneralEnableDI6, texts::StartStopRampGeneralDI3,
    texts::StartStopRampGeneralDI4, texts::StartStopRampGeneralDI5, texts::StartStopRampGeneralDI6,
    texts::ViaHMIKeypad, texts::ViaSerial};
// Parallel to kDirection, position by position.
const std::vector<int> kDirectionItems = {texts::DirectionOnlyCW, texts::DirectionOnlyCCW,
    texts::DirectionViaDI, texts::DirectionHMICW, texts::DirectionHMICCW, texts::DirectionSerialCW,
    texts::DirectionSerialCCW};

// Shared by both always-remote and always-local. The order matters: entryOf takes choice 0 as
// speed reference, 1 as start/stop and the remaining one as direction, and SchemeSendOrder uses
// the same numbers.
std::vector<tSchemeChoice> commandChoices()
{
    return {{"cboSpeedReference", "rtfSpeedReference", "lblSpeedReference",
                texts::SpeedReferenceLabel, QStringLiteral("SpeedReference"), kSpeedReferenceItems},
        {"cboStartStopCommand", "rtfStartStopCommand", "lblStartStopCommand",
            texts::StartStopCommandLabel, QStringLiteral("StartStopCommand"), kStartStopItems},
        {"cboDirection", "rtfDirection", "lblDirection", texts::DirectionLabel,
            QStringLiteral("Direction"), kDirectionItems}};
}

// Built on the first call and kept until the program ends, so references into it stay valid. It
// holds text ids rather than texts, so building it once does not tie it to one language. The
// entries stand in the order of SchemeKind, because SchemeDefinition uses the enum value as the
// index.
const std::vector<tSchemeDefinition> &definitions()
{
    static const std::vector<tSchemeDefinition> all = {
        {SchemeKind::AlwaysRemote, QStringLiteral("frmAlwaysRemoteCommand"),
            texts::AlwaysRemoteCommand, texts::CommandSchemeDescription, 29, QStringLiteral("ma3"),
            QStringLiteral("[ALWAYS REMOTE COMMAND MACRO]"), commandChoices(), true, false, 1,
            texts::AlwaysRemote},
        {SchemeKind::AlwaysLocal, QStringLiteral("frmAlwaysLocalCommand"),
            texts::AlwaysLocalCommand, texts::CommandSchemeDescription, 28, QStringLiteral("ma2"),
            QStringLiteral("[ALWAYS LOCAL COMMAND MACRO]"), commandChoices(), true, false, 0,
            texts::AlwaysLocal},
        {SchemeKind::Multispeed, QStringLiteral("frmMultispeed"), texts::MultispeedTitle,
            texts::MultispeedDescription, 30, QStringLiteral("ma4"),
            QStringLiteral("[MULTISPEED MACRO]"),
            {{"cboLocalRemoteSelection", "rtfLocalRemoteSelection", "lblLocalRemoteSelection",
                 texts::LocalRemoteSelectionLabel, QStringLiteral("LocalRemoteSelection"),
                 {texts::AlwaysLocal, texts::AlwaysRemote}},
                {"cboDirectionofRotation", "rtfDirectionofRotation", "lblDirectionofRotation",
                    texts::DirectionLabel, QStringLiteral("DirectionofRotation"),
                    {texts::CW, texts::CCW, texts::ReversalViaDI2}},
                {"cboStartStopviaDICommand", "rtfStartStopviaDICommand", "lblStartStopviaDICommand",
                    texts::StartStopViaDILabel, QStringLiteral("StartStopviaDICommand"), {}},
                {"cboNumberofSpeeds", "rtfNumberofSpeeds", "lblNumberofSpeeds",
                    texts::NumberOfSpeedsLabel, QStringLiteral("NumberofSpeeds"), {}}},
            true, false, -1, 0},
        {SchemeKind::LocalRemote, QStringLiteral("frmLocalRemoteCommand"),
            texts::LocalRemoteCommandTitle, texts::LocalRemoteDescription, 39,
            QStringLiteral("ma5"), QStringLiteral("[LOCAL REMOTE COMMAND MACRO]"),
            {{"cboLocalCommand", "rtfLocalCommand", "lblLocalCommand", texts::LocalCommandLabel,
                 QStringLiteral("LocalCommand"), {texts::HMIItem}},
                {"cboRemoteCommand", "rtfRemoteCommand", "lblRemoteCommand",
                    texts::RemoteCommandLabel, QStringLiteral("RemoteCommand"),
                    {texts::TerminalsItem}}},
            false, true, -1, 0},
        {SchemeKind::Local, QStringLiteral("frmLocalCommand"), texts::LocalCommandTitle,
            texts::CommandSchemeDescription, 40, QStringLiteral("ma6"),
            QStringLiteral("[LOCAL COMMAND MACRO]"),
            {{"cboSpeedReference", "rtfSpeedReference", "lblSpeedReference",
                 texts::SpeedReferenceLabel, QStringLiteral("SpeedReference"), {texts::HMIItem}},
                {"cboStartStopCommand", "rtfStartStopCommand", "lblStartStopCommand",
                    texts::StartStopCommandLabel, QStringLiteral("StartStopCommand"),
                    {texts::TerminalsItem}},
                {"cboDirection", "rtfDirection", "lblDirection", texts::DirectionLabel,
                    QStringLiteral("Direction"), {texts::TerminalItem}}},
            false, true, -1, 0},
    };
    return all;
}

// Joins the window's own parameter with the shared table entry. For example, speed reference index
// 8 with first parameter 222 gives P222=7, P265=5, P266=5 and marks DI3 and DI4.
Entry commandEntry(const std::vector<CommandEntry> &table, int index, int firstParameter)
{
    const CommandEntry &entry = table.at(std::size_t(index));
    Entry built{{{firstParameter, entry.first}}, entry.marks, entry.note};
    // Appended behind the window's own parameter, which therefore comes first in both the list and
    // the description.
    built.rows.insert(built.rows.end(), entry.rest.begin(), entry.rest.end());
    return built;
}

// The multispeed window: the local column when "Always Local" is chosen, else the other.
std::optional<Entry> multispeedEntry(int choice, int index, int localRemote)
{
    // Here localRemote is the selection of the first choice, handed in for every choice. With
    // nothing selected there (-1) the remote parameters are used, as for index 1.
    const bool local = localRemote == 0;
    switch (choice) {
    case 0:
        // The list position is itself the value of P220: 0 for always local, 1 for always remote.
        return Entry{{{220, index}}, {}};
    case 1: {
        // Positions 0 and 1 are written as they are, while position 2, reversal through DI2,
        // becomes 4. With always local, index 2 gives P221=8, P223=4 and P264=0.
        Entry entry{{{local ? 221 : 222, 8}, {local ? 223 : 226, index == 2 ? 4 : index}}, {}};
        if (index == 2) {
            entry.rows.push_back({264, 0});
            entry.marks.push_back({kDI2, texts::DirectionOfRotation});
        }
        return entry;
    }
    // The index plays no part beyond being a selection at all: each item of this list gives the
    // same rows.
    case 2:
        return Entry{{{local ? 224 : 227, 1}, {263, 1}}, {{kDI1, texts::StartStop}}};
    default: {
        Entry entry;
        const int inputs = index + 1; // 2, 4, 8 speeds: DI4, DI4..DI5, DI4..DI6
        for (int k = 0; k < inputs; ++k) {
            // The inputs and their parameters run in step: index 1 gives P266=7 and P267=7 with
            // marks in rows 4 and 5.
            entry.rows.push_back({266 + k, 7});
            entry.marks.push_back({kDI4 + k, texts::Multispeed});
        }
        return entry;
    }
    }
}

// Picks the table for a choice, and for the two command windows also the parameter that leads the
// entry. Only the multispeed window looks at firstChoice, since its parameters depend on the
// local/remote selection. No entry means that nothing is selected.
std::optional<Entry> entryOf(SchemeKind kind, int choice, int index, int firstChoice)
{
    // Has to come before the lookups, which convert the index to an unsigned size; it also keeps a
    // fixed scheme from writing anything while its list has no selection.
    if (index < 0)
        return std::nullopt;
    const bool remote = kind == SchemeKind::AlwaysRemote;
    switch (kind) {
    case SchemeKind::AlwaysRemote:
    case SchemeKind::AlwaysLocal:
        if (choice == 0)
            return commandEntry(kSpeedReference, index, remote ? 222 : 221);
        if (choice == 1)
            return commandEntry(kStartStopCommand, index, remote ? 227 : 224);
        return commandEntry(kDirection, index, remote ? 226 : 223);
    case SchemeKind::Multispeed:
        return multispeedEntry(choice, index, firstChoice);
    case SchemeKind::LocalRemote:
        // The choice number picks the entry here; the index has only decided whether there is one.
        return kLocalRemote.at(std::size_t(choice));
    case SchemeKind::Local:
        return kLocal.at(std::size_t(choice));
    }
    return std::nullopt;
}

} // namespace

// The enum value is the position, so SchemeKind::Local reads element 4. A new kind needs its
// definition at the matching place.
const tSchemeDefinition &SchemeDefinition(SchemeKind kind)
{
    return definitions().at(std::size_t(kind));
}

// The order of the keys is a contract with WriteMacroFile, which pairs values with keys by
// position. The always-remote window has 3 choice keys and 8 speed keys, 11 in all; the multispeed
// window has 12.
MacroFileFormat SchemeMacroFormat(SchemeKind kind)
{
    const tSchemeDefinition &definition = SchemeDefinition(kind);
    MacroFileFormat format{definition.section, {}};
    for (const tSchemeChoice &choice : definition.choices)
        format.keys << choice.key;
    if (definition.speedBoxes) {
        for (int parameter = 124; parameter <= 131; ++parameter)
            format.keys << FormatPXXX(parameter);
    }
    return format;
}

// Counts marks, not terminals: a terminal claimed by three choices counts as two conflicts,
// because the first claim is none.
int tSchemeBuild::conflictCount() const
{
    int count = 0;
    for (const tTerminalMark &mark : marks)
        count += mark.conflict ? 1 : 0;
    return count;
}

// Handles the choices in the definition's order, so the later of two claims on a terminal carries
// the conflict. For always-remote with {8, 7, 2}, the speed reference takes DI3 and DI4,
// start/stop takes DI1 and then meets DI4, and direction takes DI2: one conflict.
tSchemeBuild BuildScheme(SchemeKind kind, const std::vector<int> &choices)
{
    const tSchemeDefinition &definition = SchemeDefinition(kind);
    tSchemeBuild build;
    std::map<int, int> cells; // row -> text id, starting from an emptied function column
    const int first = choices.empty() ? -1 : choices.front();
    for (std::size_t choice = 0; choice < definition.choices.size(); ++choice) {
        // Fresh for each choice, so no rows of an earlier choice remain in it.
        tParameterList list{};
        QString description;
        // A vector shorter than the definition is accepted: the choices it lacks count as not
        // selected.
        const int index = choice < choices.size() ? choices[choice] : -1;
        if (const std::optional<Entry> entry = entryOf(kind, int(choice), index, first)) {
            for (std::size_t row = 0; row < entry->rows.size(); ++row) {
                // The list type must have room for the longest entry, the nine rows at the start
                // of kLocalRemote.
                list[row] = {
                    std::int16_t(entry->rows[row].parameter), std::int16_t(entry->rows[row].value)};
                description += QStringLiteral("P%1=%2\r\n")
                                   .arg(entry->rows[row].parameter, 3, 10, QLatin1Char('0'))
                                   .arg(entry->rows[row].value);
            }
            // Each parameter line ends in CR LF, so the note starts on a line of its own.
            if (entry->note != 0)
                description += languageText(entry->note);
            // Taken by copy, because the entry is const and the conflict flag is set here.
            for (tTerminalMark mark : entry->marks) {
                // Must be asked before the cell is written below, or every mark would conflict
                // with itself.
                mark.conflict = cells.count(mark.row) != 0;
                // The later text replaces the earlier one in the cell, while build.marks keeps
                // both.
                cells[mark.row] = mark.textId;
                build.marks.push_back(mark);
            }
        }
        // Added even when nothing is selected, so that lists[n] and descriptions[n] belong to
        // choice n, as the indexes from SchemeSendOrder require.
        build.lists.push_back(list);
        build.descriptions.push_back(description);
    }
    // The multispeed window has speed boxes too, but its result leaves this false whatever its
    // choices are.
    build.speedBoxesEnabled = (kind == SchemeKind::AlwaysRemote || kind == SchemeKind::AlwaysLocal)
        && first == kMultispeedReference;
    return build;
}

// The numbers index the lists of BuildScheme. kSpeedList is -1 and no valid index, so a caller
// must test for it before indexing. The multispeed window starts with list 3, the number of
// speeds, and ends with the speed boxes.
std::vector<int> SchemeSendOrder(SchemeKind kind)
{
    switch (kind) {
    case SchemeKind::AlwaysRemote:
    case SchemeKind::AlwaysLocal:
        return {0, kSpeedList, 1, 2};
    case SchemeKind::Multispeed:
        return {3, 0, 1, 2, kSpeedList};
    case SchemeKind::LocalRemote:
        return {0, 1};
    case SchemeKind::Local:
        return {0, 1, 2};
    }
    return {};
}

int NumberOfSpeeds(int index)
{
    // Shifting gives 2, 4 and 8 for 0, 1 and 2. The range is tested first because a shift by a
    // negative count, such as -1 for no selection, is undefined.
    return index >= 0 && index <= 2 ? 2 << index : 0;
}

// The positions must match NumberOfSpeeds, which computes the number from the index and does not
// read these texts.
QStringList NumberOfSpeedsItems()
{
    return {QStringLiteral("02"), QStringLiteral("04"), QStringLiteral("08")};
}

// Reads k as a binary number whose lowest bit is DI4. With 8 speeds, k = 5 is binary 101 and gives
// DI4=24V, DI5=0V, DI6=24V. Any number of speeds other than 2, 4 or 8 gives an empty list.
QStringList SpeedInputLevels(int k, int speeds)
{
    QStringList levels;
    const int inputs = speeds == 8 ? 3 : speeds == 4 ? 2 : speeds == 2 ? 1 : 0;
    for (int bit = 0; bit < inputs; ++bit) {
        levels << QStringLiteral("DI%1=%2").arg(4 + bit).arg(
            (k >> bit) & 1 ? QStringLiteral("24V") : QStringLiteral("0V"));
    }
    return levels;
}

std::optional<std::int16_t> SpeedBoxValue(const QString &text)
{
    const std::optional<double> value = parseNumber(text);
    if (!value)
        return std::nullopt;
    // With the default rounding mode 2.5 becomes 2 and 3.5 becomes 4. Rounding comes before the
    // range test, so 32767.4 is accepted as 32767, while 32767.5 becomes 32768 and is refused.
    const double rounded = std::nearbyint(*value);
    // Needed before the cast, since converting a double outside the target's range is undefined.
    if (rounded < std::numeric_limits<std::int16_t>::min()
        || rounded > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return std::int16_t(rounded);
}
