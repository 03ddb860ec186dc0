#pragma once

#include <QString>
#include <functional>
#include <optional>

struct tParameter;

// What the keypads do with the parameter table of their drive, without a window: which
// number a box names, which parameter Up and Down reach, the footnotes of a parameter and
// the content keys' steps. Reads no program-wide record; the callers pass the table
// (guParameter of their address).

enum class Browse { Up, Down };

// The parameter a box names: its trimmed text as a whole number 0..999; nothing for any
// other text (empty, not a number, a fraction, out of range).
std::optional<int> parameterNumber(const QString &text);

// The next number from `from` in the direction (999 wraps to 0 and 0 to 999) that
// `accepts`. Every number is tried once, `from` itself last; nothing when none is
// accepted, so a table that did not load leaves the display as it is.
std::optional<int> nextParameter(
    int from, Browse direction, const std::function<bool(int)> &accepts);

// The lowest number the table holds; nothing for an empty table.
std::optional<int> lowestParameter(const tParameter &table);

// The footnotes (1) to (highestMark) that the marks name (such as "(2)(5)"), in that order,
// one a line. The soft-starter and inverter keypads join the footnotes found (the
// inverter's driver files number them up to 30); the servo keypad puts every footnote after
// the first on a line of its own, so that a note without footnote 1 starts with an empty
// line.
enum class FootnoteLines { Joined, AfterFirstLine };
QString markedFootnotes(
    const tParameter &table, const QString &marks, FootnoteLines lines, int highestMark = 8);

// The content after one step of a content key, as the keypad shows it (single precision,
// the locale's decimal separator); nothing when the step would pass the limit (the caller
// beeps) or the content is not a number. The servo keypad reads a maximum of 0 as "no upper
// limit"; the soft-starter keypad does not.
enum class ZeroMaximum { IsLimit, MeansNoLimit };
std::optional<QString> steppedContent(const QString &content, float step, float minimum,
    float maximum, Browse direction, ZeroMaximum zeroMaximum);

// Whose value a keypad's content box holds: the parameter the window last filled it for (a
// display refresh or a read of the drive), and whether the user has changed it since, by
// typing or with the content keys. PROG and Enter write the box only into that parameter and
// only once the user changed it there: a number typed and entered before the display has
// caught up must not receive the value of the parameter shown before it.
class ContentOwner
{
public:
    void filledFor(int n)
    {
        m_parameter = n;
        m_changed = false;
    }
    void changedByUser() { m_changed = true; }
    bool holds(int n) const { return m_parameter == n; }
    bool mayWrite(int n) const { return m_changed && m_parameter == n; }

private:
    std::optional<int> m_parameter;
    bool m_changed = false;
};
