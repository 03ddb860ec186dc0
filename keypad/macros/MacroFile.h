#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

class QComboBox;

// The macro files of the set-up windows (extensions ma1..ma6): a section line, then one
// "key=value" line per key in the window's order. A value is a box's text exactly as shown
// (its decimal separator is never converted) or a choice's index counted from 0 (-1: none).
// Written whole (CR LF, Windows-1252); read tolerantly: keys in any order and not all
// present, comment lines ("'" first) and empty lines skipped, the later of two equal keys
// wins, a missing section line read all the same and then reported. Runs on the GUI thread.
//
//   const MacroFileFormat format{"[BASIC APPLICATION MACRO]", {"P100", "P101"}};
//   WriteMacroFile(path, format, {p100->text(), p101->text()});
//   ReadMacroFile(path, format, [&](const QString &key, const QString &value) { ... });

struct MacroFileFormat
{
    QString section; // the whole section line, brackets included
    QStringList keys; // in the window's order, without "="
};

struct MacroFileValue
{
    QString key;
    QString value;
};

// What the lines of a macro file give, in the order of the lines.
struct MacroFileContent
{
    bool blnValid = false; // some line holds the section line
    QList<MacroFileValue> values;
};

MacroFileContent ParseMacroFileLines(const QStringList &lines, const MacroFileFormat &format);

// A value the window cannot take (a choice index outside its list, a number that is no
// integer): the reading stops there and the fault is logged under "ReadMacroFile".
class MacroReadFault : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Reads the file and hands each value to `apply` in the order of the lines. A fault (the
// file cannot be read, `apply` throws MacroReadFault) stops the reading: the log entry
// "ReadMacroFile" is written and shown, values taken so far stay, and false comes back.
// A file without its section line gives text 1296 after its values; true then too.
bool ReadMacroFile(const QString &path, const MacroFileFormat &format,
    const std::function<void(const QString &key, const QString &value)> &apply);

// Writes the file: the section line and "key=value" for each key with the value at the same
// index. An existing file is replaced only after Yes to text 1225; No leaves it untouched.
// A file that cannot be written is named in a message. True when written.
bool WriteMacroFile(const QString &path, const MacroFileFormat &format, const QStringList &values);

// A stored choice: -1 clears the selection, 0..count-1 selects; anything else (not an
// integer, outside the list) throws MacroReadFault.
int MacroChoiceIndex(const QString &value, int count);
// Sets the combo box to the stored choice and runs `clicked` as the user's choice would,
// also when the index did not change (Qt reports nothing then).
void ApplyMacroChoice(QComboBox *combo, const QString &value, const std::function<void()> &clicked);
// The choice to store: the selected index, -1 for none.
QString MacroChoiceValue(const QComboBox *combo);
