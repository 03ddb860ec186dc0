#pragma once

#include "MacroFile.h"
#include "ParameterList.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// The rules of the five control-scheme windows without their widgets: which choices each
// offers, what each choice writes (its parameter list, its description lines, the
// functions it gives the control terminals), where two choices claim one terminal, the
// macro file and the order in which the lists go to the drive. Written as tables so that
// every combination can be walked against them. Runs on the GUI thread (texts come in the
// current language).
//
//   const tSchemeBuild build = BuildScheme(SchemeKind::AlwaysLocal, {10, 4, 2});
//   build.lists[0];          // P221 = 8, P266 = 7, P267 = 7, P268 = 7
//   build.conflictCount();   // 1: start/stop "DI5" meets the multispeed inputs

enum class SchemeKind { AlwaysRemote, AlwaysLocal, Multispeed, LocalRemote, Local };

// One choice list of a window: its controls, caption, macro key and entries (text ids;
// the multispeed window fills its start/stop and speeds lists itself).
struct tSchemeChoice
{
    const char *combo; // "cboSpeedReference"
    const char *descriptionBox; // "rtfSpeedReference"
    const char *label; // "lblSpeedReference"
    int labelId;
    QString key; // macro-file key, without "="
    std::vector<int> items;
};

struct tSchemeDefinition
{
    SchemeKind kind;
    QString windowName; // also the settings section of its place
    int titleId;
    int descriptionId;
    int helpContext; // of the window and its print question
    QString extension;
    QString section; // the macro file's section line
    std::vector<tSchemeChoice> choices;
    bool speedBoxes; // the eight boxes P124..P131
    bool sketch; // a wiring sketch beside the grid
    int p220; // written before the lists; -1 for none
    int modeTextId; // the printout's mode line after "P220 = n"; 0 for none
};

const tSchemeDefinition &SchemeDefinition(SchemeKind kind);
// The macro-file keys: the choices', then P124..P131 when the window has speed boxes.
MacroFileFormat SchemeMacroFormat(SchemeKind kind);

// A function the scheme gives a control terminal: the grid row and its text id.
struct tTerminalMark
{
    int row;
    int textId;
    bool conflict = false; // the cell already held a function when this one was written
};

// What the current choices give.
struct tSchemeBuild
{
    std::vector<tParameterList> lists; // one per choice, in the choices' order
    std::vector<QString> descriptions; // one per choice: "P222=1" CR LF ..., then a note
    std::vector<tTerminalMark> marks; // in the order they are written
    bool speedBoxesEnabled = false; // the always-remote/local windows: speed reference Multispeed

    int conflictCount() const;
};

// The choices are list indexes in the order of the definition's choices, -1 for none. The
// multispeed window's number of speeds is the index of "02", "04", "08".
tSchemeBuild BuildScheme(SchemeKind kind, const std::vector<int> &choices);

// The order in which Send writes the lists: indexes into tSchemeBuild::lists, and
// kSpeedList for the list of the speed boxes.
inline constexpr int kSpeedList = -1;
std::vector<int> SchemeSendOrder(SchemeKind kind);

// The always-remote/local windows' speed reference that enables the speed boxes.
inline constexpr int kMultispeedReference = 10;
// The multispeed window's number of speeds for the index of its list (2, 4, 8; 0 for none).
int NumberOfSpeeds(int index);
// The entries of the multispeed window's number of speeds list.
QStringList NumberOfSpeedsItems();
// The levels of the inputs that select speed k (0 for P124) with `speeds` speeds:
// "DI4=0V", "DI5=24V" ...; only the inputs that number of speeds uses.
QStringList SpeedInputLevels(int k, int speeds);

// The whole number a speed box sends (rounded, halves to even), or nothing when it holds no
// number or one outside -32768..32767.
std::optional<std::int16_t> SpeedBoxValue(const QString &text);
