// Checks the shipped Drivers folder against the rules its readers and users rely on. The checks
// read the files with their own small reader (DriverFileReader), not with the generator.
#include "ShippedDrivers.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using namespace driverfiles;

namespace {

// descriptionName() takes one of these letters to form a file name. A letter added here also needs
// an entry in languageNames below, or its Language= header would be compared with an empty text.
const QChar kLanguages[] = {u'P', u'E', u'S'};

// The pattern is anchored at both ends, so "-5" and "0.10" are numbers while "", "+1", ".5" and
// "1,5" are not. Callers that allow a blank field must test for it first.
bool isNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    return number.match(text).hasMatch();
}

// Every (model, version) pair that has descriptions; version "" is the versionless file.
QList<std::pair<QString, QString>> describedVersions()
{
    const auto &drivers = ShippedDrivers::instance();
    QList<std::pair<QString, QString>> result;
    for (const ModelInfo &info : models()) {
        // Listed versions come first and the versionless file last. A model without a version list
        // therefore gives just the pair with the empty version.
        for (const QString &version : drivers.versions(info.model))
            result.append({info.model, version});
        // Only the English name is probed. A missing Portuguese or Spanish file does not remove
        // the pair, so the tests still ask for that language.
        if (drivers.has(drivers.descriptionName(info.model, QString(), u'E')))
            result.append({info.model, QString()});
    }
    return result;
}

QString joined(const QStringList &problems)
{
    // At most 40 problems are printed, so that one mistake repeated over many files keeps the
    // failure message readable. A shorter list is returned whole.
    return problems.mid(0, 40).join(u'\n');
}

TEST(ShippedDrivers, everyFileIsWindows1252TextWithCrLfLineEnds)
{
    const auto &drivers = ShippedDrivers::instance();
    // The count guards against a wrong or nearly empty folder, where there would be hardly any
    // text to find a decoding problem in.
    EXPECT_GT(drivers.fileNames().size(), 100);
    EXPECT_TRUE(drivers.decodeProblems().isEmpty()) << joined(drivers.decodeProblems());
}

TEST(ShippedDrivers, everyModelHasItsVersionListAndADescriptionPerVersionAndLanguage)
{
    const auto &drivers = ShippedDrivers::instance();
    // One digit, a point and two digits: "2.40" passes, "2.4" and "10.00" do not.
    static const QRegularExpression versionText(QStringLiteral("^\\d\\.\\d\\d$"));
    // Collects every description name that a model and its versions account for. The last loop
    // uses it for the reverse check, so each branch below must add its names before moving on.
    QSet<QString> expected;
    for (const ModelInfo &info : models()) {
        const QString list = stem(info.model) + QStringLiteral(".ver");
        if (!info.readsFirmware) {
            // Without a firmware read only the versionless name can be found.
            EXPECT_FALSE(drivers.has(list)) << list;
            for (QChar language : kLanguages) {
                const QString name = drivers.descriptionName(info.model, QString(), language);
                EXPECT_TRUE(drivers.has(name)) << name;
                expected << name;
            }
            continue;
        }
        // The rest of the loop body reads this list, so a missing one ends the test here instead
        // of causing follow-on failures.
        ASSERT_TRUE(drivers.has(list)) << list;
        const QStringList versions = drivers.versions(info.model);
        EXPECT_FALSE(versions.isEmpty()) << list;
        // The raw lines are checked, not the result of versions(), so that a malformed line is
        // seen as it stands in the file. A line without a point counts as a heading and may hold
        // other text.
        for (const QString &line : drivers.lines(list)) {
            // A heading must not hold a point, or it would be offered as a version.
            if (line.contains(u'.')) {
                EXPECT_TRUE(versionText.match(line).hasMatch())
                    << list << ": " << line.toStdString();
            }
        }
        for (const QString &version : versions) {
            for (QChar language : kLanguages) {
                const QString name = drivers.descriptionName(info.model, version, language);
                EXPECT_TRUE(drivers.has(name)) << name;
                expected << name;
            }
        }
        // The versionless names are accepted here without being demanded. That they exist for a
        // model with firmware is checked through Padrao.def in the driver-uses tests.
        for (QChar language : kLanguages)
            expected << drivers.descriptionName(info.model, QString(), language);
    }
    // The reverse direction: a description left behind after its version was taken off the list is
    // reported. Names with another ending, such as .ver and .def, are not looked at.
    for (const QString &name : drivers.fileNames()) {
        if (name.endsWith(QStringLiteral(".wcd"))) {
            EXPECT_TRUE(expected.contains(name))
                << name << " belongs to no model or listed version";
        }
    }
}

// Each description, in each language, loads without a line that a reader would reject or misread,
// and its fields agree with each other.
TEST(ShippedDrivers, everyDescriptionIsWellFormedAndConsistent)
{
    const auto &drivers = ShippedDrivers::instance();
    // Captures the number of each mark, so notes holding "(1)(12)" give 1 and 12.
    static const QRegularExpression mark(QStringLiteral("\\((\\d+)\\)"));
    const QMap<QChar, QString> languageNames{{u'P', QStringLiteral("Portugu\u00eas")},
        {u'E', QStringLiteral("English")}, {u'S', QStringLiteral("Espa\u00f1ol")}};
    // Problems from all files gather here and are judged once at the end, so one run shows them
    // together.
    QStringList problems;
    for (const auto &[model, version] : describedVersions()) {
        for (QChar language : kLanguages) {
            const QString name = drivers.descriptionName(model, version, language);
            // The reader gets the same list, so lines it objects to are reported beside the checks
            // below. The lines are parsed here because drivers.description() offers no way to pass
            // that list.
            const Description d = readDescription(drivers.lines(name), name, problems);
            auto problem
                = [&](const QString &text) { problems << name + QStringLiteral(": ") + text; };
            if (d.headers.value(QStringLiteral("Type")) != model)
                problem(QStringLiteral("Type= is not the model"));
            // A versionless file has no version in its name to compare with, so its header is left
            // unchecked.
            if (!version.isEmpty()
                && d.headers.value(QStringLiteral("Firmware Version")) != version)
                problem(QStringLiteral("Firmware Version= is not the version of the name"));
            if (d.headers.value(QStringLiteral("Language")) != languageNames[language])
                problem(QStringLiteral("Language= does not match the letter"));
            if (d.records.isEmpty())
                problem(QStringLiteral("no parameter"));
            // The parameter grid has buttons for twenty footnotes, the soft-starter keypad
            // looks for marks (1) to (8) only.
            const int noteLimit = model.startsWith(QStringLiteral("ZRT")) ? 8 : 20;
            // The limit is inclusive: footnote 8 passes for a ZRT model and 9 is reported, while
            // the other models go up to 20.
            for (int k : d.footnotes.keys()) {
                if (k > noteLimit)
                    problem(QStringLiteral("footnote %1 cannot be shown").arg(k));
            }
            for (const Record &r : d.records) {
                // Pads the number to three digits, so parameter 7 is reported as P007.
                const QString p = QStringLiteral("P%1: ").arg(r.number, 3, 10, QChar(u'0'));
                // Unit names match in any letter case here, whereas the writable field below must
                // be exactly "Yes" or "No".
                if (!unitNames().contains(r.unitName, Qt::CaseInsensitive))
                    problem(p + QStringLiteral("unknown unit '%1'").arg(r.unitName));
                if (r.editable != u"Yes" && r.editable != u"No")
                    problem(p + QStringLiteral("writable field is '%1'").arg(r.editable));
                if (r.description.isEmpty())
                    problem(p + QStringLiteral("empty description"));
                for (const QString &number : {r.step, r.min, r.max}) {
                    if (!number.isEmpty() && !isNumber(number))
                        problem(p + QStringLiteral("'%1' is not a number").arg(number));
                }
                // Blank limits become 0 here, which is why each comparison with min or max first
                // asks hasLimits().
                const double min = r.min.toDouble(), max = r.max.toDouble();
                if (r.hasLimits() && min > max)
                    problem(p + QStringLiteral("minimum above maximum"));
                // A blank step also converts to 0, so this catches a missing step as well as a
                // zero or negative one.
                if (r.isEditable() && r.step.toDouble() <= 0)
                    problem(p + QStringLiteral("editable without a step"));
                // A factory value that is not a number is skipped. The limits themselves are
                // allowed: with 0.0 to 999.9, both 0.0 and 999.9 pass.
                if (isNumber(r.factory) && r.hasLimits()
                    && (r.factory.toDouble() < min || r.factory.toDouble() > max))
                    problem(p
                        + QStringLiteral("factory value %1 outside %2..%3")
                              .arg(r.factory, r.min, r.max));
                for (const QString &value : r.optionValues()) {
                    if (r.hasLimits() && (value.toDouble() < min || value.toDouble() > max))
                        problem(p + QStringLiteral("option %1 outside the limits").arg(value));
                }
                // Each mark in the notes needs its footnote. The opposite is not checked, so a
                // footnote that no parameter refers to passes.
                for (auto it = mark.globalMatch(r.notes); it.hasNext();) {
                    const int k = it.next().captured(1).toInt();
                    if (!d.footnotes.contains(k))
                        problem(p + QStringLiteral("footnote (%1) is missing").arg(k));
                }
                // These units take their scale from another parameter, which must be in the same
                // description. The name is matched by its beginning, so variants with a suffix
                // fall under the same rule.
                const std::pair<QString, int> dependencies[]
                    = {{QStringLiteral("DependsOnP210"), 210},
                        {QStringLiteral("DependsOnP529"), 529}, {QStringLiteral("13BitsRPM"), 208}};
                for (const auto &[unit, number] : dependencies) {
                    if (r.unitName.startsWith(unit, Qt::CaseInsensitive)
                        && !d.records.contains(number))
                        problem(p + QStringLiteral("scales by P%1, which is missing").arg(number));
                }
            }
        }
    }
    // The full count is printed because joined() cuts the list itself.
    EXPECT_TRUE(problems.isEmpty()) << problems.size() << " problems:\n"
                                    << joined(problems).toStdString();
}

// The three languages of one version describe one drive: only the texts may differ.
TEST(ShippedDrivers, theThreeLanguagesDescribeTheSameParameters)
{
    const auto &drivers = ShippedDrivers::instance();
    QStringList problems;
    for (const auto &[model, version] : describedVersions()) {
        // English is the reference, so a change made in English alone is reported against both
        // other languages.
        const Description english = drivers.description(model, version, u'E');
        for (QChar language : {u'P', u'S'}) {
            const Description other = drivers.description(model, version, language);
            const QString name = drivers.descriptionName(model, version, language);
            // The comparison below looks up each English number in the other language. It makes
            // sense only when both hold the same numbers, so a mismatch is reported once and the
            // file is skipped.
            if (other.records.keys() != english.records.keys()) {
                problems << name + QStringLiteral(": other parameters than in English");
                continue;
            }
            if (other.footnotes.keys() != english.footnotes.keys())
                problems << name + QStringLiteral(": other footnotes than in English");
            for (const Record &e : english.records) {
                const Record &o = other.records[e.number];
                // A numeric factory value must be the same text in each language, so "10" against
                // "10.0" is a difference. A factory value in words may be translated.
                const bool numericFactory = isNumber(e.factory);
                // Range lines hold translatable words, so only their count is compared. The option
                // values taken from them must still be equal.
                if (o.unitName != e.unitName || o.unitText != e.unitText || o.editable != e.editable
                    || o.min != e.min || o.max != e.max || o.step != e.step || o.notes != e.notes
                    || o.rangeLines.size() != e.rangeLines.size()
                    || o.optionValues() != e.optionValues()
                    || (numericFactory && o.factory != e.factory))
                    problems << name + QStringLiteral(": P%1 differs from English").arg(e.number);
            }
        }
    }
    EXPECT_TRUE(problems.isEmpty()) << joined(problems).toStdString();
}

TEST(ShippedDrivers, everyInverterDescriptionHoldsAtLeast100Parameters)
{
    const auto &drivers = ShippedDrivers::instance();
    for (const auto &[model, version] : describedVersions()) {
        // The lower bound applies to the KVX models, including their versionless files. The other
        // models may have far fewer parameters.
        if (!model.startsWith(QStringLiteral("KVX")))
            continue;
        for (QChar language : kLanguages) {
            EXPECT_GE(drivers.description(model, version, language).records.size(), 100)
                << drivers.descriptionName(model, version, language).toStdString();
        }
    }
}

} // namespace
