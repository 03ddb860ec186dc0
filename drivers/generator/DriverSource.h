// The source of one drive model's communication drivers: every parameter description with its
// three languages' texts and the firmware versions it applies to, the footnotes, the rated-value
// codes of the model and the parameters other parts of the system rely on. One tab-separated file
// per model; the row kinds are described in drivers/README.md.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace driversgen {

enum class Language { Portuguese, English, Spanish };
inline constexpr Language kLanguages[]
    = {Language::Portuguese, Language::English, Language::Spanish};

// A text in the three languages; a language-neutral text has the same value in each.
struct Texts
{
    QString pt, en, es;
    const QString &in(Language language) const
    {
        return language == Language::Portuguese ? pt : language == Language::English ? en : es;
    }
};

// Inclusive bounds of the firmware versions a row applies to; an empty bound is open.
struct VersionSpan
{
    QString from, to;
    bool contains(const QString &version) const;
};

// A continuation line under a parameter: one more line of its range text (an option of a
// selection parameter, or free text) and, optionally, of its factory text.
struct ContinuationLine
{
    VersionSpan span;
    Texts range;
    QString factory;
};

struct ParameterRow
{
    int sourceLine = 0;
    int number = 0;
    VersionSpan span;
    bool editable = false;
    QString unitName; // the unit name the reader converts to a unit code, e.g. DirectF0
    QString unitText; // shown beside the value
    QString min, max, step;
    Texts factory;
    QString notes; // footnote marks such as "(1)(3)"
    Texts description;
    Texts range;
    QList<ContinuationLine> lines;
};

struct GroupRow
{
    VersionSpan span;
    Texts title;
};

// One item of the description, in file order: a group title or a parameter.
struct Item
{
    std::optional<GroupRow> group;
    std::optional<ParameterRow> parameter;
};

struct Footnote
{
    int number = 0;
    Texts text;
};

enum class RatingTable { Current, Voltage, Power };

struct Rating
{
    RatingTable table;
    QString code, description;
};

// A parameter that another part of the system reads or writes by number, for the versions of the
// span, and what needs it.
struct Requirement
{
    int number = 0;
    VersionSpan span;
    QString use;
};

struct ModelSource
{
    QString fileName;
    QString model; // model text, e.g. KVX-09
    QString driverVersion; // the "Driver Version=" header
    QStringList versions; // firmware versions in version-list order; empty: no firmware read
    QString genericVersion; // the version the versionless generic driver describes, if any
    QList<Footnote> footnotes;
    QList<Item> items;
    QList<Rating> ratings;
    QList<Requirement> requirements;
};

// Reads a model source; problems are appended to errors as "file:line: message".
std::optional<ModelSource> readModelSource(const QString &path, QStringList &errors);

int compareVersions(const QString &a, const QString &b);

} // namespace driversgen
