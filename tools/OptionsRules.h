#pragma once

#include "common/Settings.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The rules of the options window that need no window: which option each check box
// stands for, and the restore of the defaults.

// The tabs of the options window, in order.
enum class OptionsTab { General = 0, BackColor = 1, Standard = 2, Startup = 3, Effect = 4 };
inline constexpr int kOptionsTabCount = 5;

// A check box of the options window: a ticked box stands for "Yes", a cleared one for "No".
struct OptionBox
{
    const char *name; // the check box's object name
    int textId; // its caption
    OptionsTab tab;
    QString tConf::*field; // the option it edits
};
const std::array<OptionBox, 6> &optionBoxes();

// "Yes" for a ticked box, "No" for a cleared one.
QString optionText(bool ticked);
// Ticked for "Yes", cleared for "No"; nothing for any other text (the box stays as it is).
std::optional<bool> tickedFor(const QString &option);

// The window sections that Restore Defaults forgets, in the order it deletes them. The
// keypad windows' "Advanced" sections, the projects' selected addresses ("SelectedAddress"),
// "MyProject" and "MyTarvenhold" are kept.
const QStringList &defaultedWindowSections();

// Restore Defaults in the settings store: deletes "MyConf" and the window sections, then
// loads the defaults into MyConf and saves them. Writes MyConf.
void restoreDefaultSettings();
