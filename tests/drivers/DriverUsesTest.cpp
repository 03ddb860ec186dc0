// Checks that the shipped descriptions and tables hold what the rest of the system reads or
// writes by number: identification, status decoding, the model-specific rules, the keypad and
// set-up windows, the transfer, the conversion and the keypad memory image.
#include "ShippedDrivers.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using namespace driverfiles;

namespace {

// One group of parameter numbers that a model must describe, with the oldest version it applies
// to. The use text is printed with a missing number, so that the reader knows what would stop
// working.
struct Required
{
    QString model;
    QString fromVersion; // "" for every version
    QList<int> numbers;
    const char *use;
};

// Written from the uses across the system, apart from the model sources' own lists.
const QList<Required> &requiredParameters()
{
    // The table is built once, on the first call, and the returned reference stays valid until the
    // program ends.
    static const QList<Required> table = [] {
        QList<Required> t;
        const QString k9 = QStringLiteral("KVX-09");
        t.append({k9, {}, {23, 295, 296}, "identification"});
        t.append({k9, {}, {1, 2, 210, 202, 136, 169, 990, 991}, "model-specific rules"});
        t.append({k9, {}, {6, 14, 15, 16, 17, 60, 61, 62, 63, 64, 65}, "status decoding"});
        t.append({k9, {}, {12, 13, 208, 220, 221, 222, 223, 224, 225, 226, 227, 228},
            "inverter keypad"});
        t.append({k9, {},
            {100, 101, 133, 134, 124, 125, 126, 127, 128, 129, 130, 131, 204, 235, 239, 263, 264,
                265, 266, 267, 268},
            "set-up macros"});
        t.append({k9, {}, {201, 400, 401, 402, 403, 404, 405, 406, 408, 409, 410, 411, 412, 413},
            "commissioning wizards and motor data"});
        t.append({k9, {}, {0, 200, 308}, "transfer"});
        t.append({k9, {}, {138, 203, 214, 320}, "parameter grid reminders"});
        t.append({k9, {},
            {324, 500, 501, 502, 503, 504, 505, 506, 507, 508, 509, 510, 511, 600, 601, 602, 603,
                610, 612},
            "keypad memory image"});
        t.append({k9, {},
            {121, 122, 123, 145, 146, 151, 153, 156, 157, 158, 288, 289, 290, 303, 304, 305, 321,
                322, 323},
            "conversion range rules"});
        // These numbers are demanded from 2.40 on. A model may have several rows, and all rows
        // whose version bound is met apply together.
        t.append({k9, QStringLiteral("2.40"),
            {40, 529, 521, 522, 269, 270, 275, 276, 277, 278, 279, 280, 331},
            "P529 rule and conversion"});
        // The family test below expects these same five parameters to be absent in 2.41 and
        // present in 2.60, so this bound and that test must change together.
        t.append({k9, QStringLiteral("2.60"), {132, 283, 284, 285, 286},
            "conversion, parameters of 2.6x"});
        // The numbers shared by KVX-05, KVX-07 and XKA-01. Each of them adds its own few numbers,
        // so a change here affects all three models.
        const QList<int> groupK{
            23, 295, 296, 133, 134, 220, 221, 222, 223, 224, 225, 226, 227, 228, 308};
        t.append({QStringLiteral("KVX-05"), {}, groupK + QList<int>{5, 6},
            "identification, keypad, status, transfer"});
        t.append({QStringLiteral("KVX-07"), {}, groupK + QList<int>{2},
            "identification, keypad, transfer"});
        t.append({QStringLiteral("XKA-01"), {}, groupK + QList<int>{2},
            "identification, keypad, transfer"});
        // This model does not use the shared group: it needs P229 to P231 in place of P223 to
        // P228, and P296 is asked for only from 3.00, in the next row.
        t.append({QStringLiteral("KVX-08"), {},
            {2, 5, 208, 23, 295, 133, 134, 220, 221, 222, 229, 230, 231, 308},
            "identification, P002 rule, keypad, transfer"});
        t.append({QStringLiteral("KVX-08"), QStringLiteral("3.00"), {296},
            "identification of the rated voltage"});
        for (const char *model : {"ZRT-03", "ZRT-04"})
            t.append({QString::fromLatin1(model), {}, {22, 23, 62, 71, 72},
                "identification, keypad, transfer"});
        t.append(
            {QStringLiteral("ZRT-05"), {}, {2, 23, 295, 308}, "identification, keypad, transfer"});
        t.append({QStringLiteral("YBN-04"), {}, {0, 2, 3, 6, 7, 8, 9, 14, 15, 16, 28, 55, 67, 93},
            "identification, servo keypad, transfer"});
        t.append({QStringLiteral("YBN-05"), {},
            {2, 3, 6, 14, 23, 50, 99, 117, 119, 121, 202, 295, 308, 432},
            "identification, status, servo keypad, transfer"});
        t.append({QStringLiteral("DQV-04"), {},
            {0, 4, 13, 14, 19, 20, 21, 22, 23, 24, 26, 27, 32, 33, 56, 57, 65, 84, 98},
            "identification, status, P014 rule, keypad, transfer"});
        t.append(
            {QStringLiteral("DQV-(A)03"), {}, {0, 4, 5, 13, 26, 27}, "identification, transfer"});
        return t;
    }();
    return table;
}

// A model without listed versions yields one empty version, which names its versionless file. With
// an empty list the loops over versions would run zero times and the model would pass unchecked.
// For a model that has versions, the versionless file is not included.
QStringList versionsOf(const QString &model)
{
    const QStringList versions = ShippedDrivers::instance().versions(model);
    return versions.isEmpty() ? QStringList{QString()} : versions;
}

TEST(DriverUses, everyParameterReadOrWrittenByNumberIsDescribed)
{
    const auto &drivers = ShippedDrivers::instance();
    QStringList problems;
    for (const Required &required : requiredParameters()) {
        for (const QString &version : versionsOf(required.model)) {
            // Versions compare as numbers, so 2.41 is below 2.60. An empty version converts to 0
            // and would be skipped by a row that has a bound.
            if (!required.fromVersion.isEmpty()
                && version.toDouble() < required.fromVersion.toDouble())
                continue;
            // English alone is enough here, because another test demands the same parameter
            // numbers in all three languages.
            const Description d = drivers.description(required.model, version, u'E');
            for (int number : required.numbers) {
                // The search goes on after a missing number, so one run lists all the gaps with
                // their model, version and use.
                if (!d.records.contains(number))
                    problems << QStringLiteral("%1 %2 lacks P%3 (%4)")
                                    .arg(required.model, version)
                                    .arg(number)
                                    .arg(QLatin1String(required.use));
            }
        }
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}

TEST(DriverUses, servoPositioningBoardsHaveTheirParameters)
{
    const auto &drivers = ShippedDrivers::instance();
    // The version is fixed, so 1.20 here and 1.10 below must stay among the shipped versions or be
    // replaced in this test.
    const auto ybn04
        = drivers.description(QStringLiteral("YBN-04"), QStringLiteral("1.20"), u'E').records;
    const auto ybn05
        = drivers.description(QStringLiteral("YBN-05"), QStringLiteral("1.10"), u'E').records;
    // The key iterators walk the parameter numbers without touching the records. At least six
    // numbers above 100 are needed, since exactly five does not pass.
    EXPECT_GT(std::count_if(ybn04.keyBegin(), ybn04.keyEnd(), [](int n) { return n > 100; }), 5);
    // Both ends of the range count, so P750 and P899 are included.
    EXPECT_GT(
        std::count_if(ybn05.keyBegin(), ybn05.keyEnd(), [](int n) { return n >= 750 && n <= 899; }),
        5);
}

// Identification reads firmware and scaled values with fixed unit codes; the keypad lamps and
// the acquisition read the digital inputs as bit strings.
TEST(DriverUses, parametersHaveTheUnitsTheirReadersExpect)
{
    const auto &drivers = ShippedDrivers::instance();
    // The unit name that one parameter must carry in all listed versions of its model.
    struct Case
    {
        const char *model;
        int number;
        const char *unit;
    };
    // A different unit would scale the raw value differently for its reader, so a change to one of
    // these in a model source needs a matching change in the code that reads it.
    const Case cases[] = {{"KVX-05", 23, "DividedBy100F2"}, {"KVX-07", 23, "DividedBy100F2"},
        {"KVX-08", 23, "DividedBy100F2"}, {"KVX-09", 23, "DividedBy100F2"},
        {"XKA-01", 23, "DividedBy100F2"}, {"ZRT-05", 23, "DividedBy100F2"},
        {"YBN-05", 23, "DividedBy100F2"}, {"DQV-04", 23, "DividedBy100F2"},
        {"YBN-04", 0, "DividedBy100F2"}, {"ZRT-03", 71, "DividedBy100F2"},
        {"ZRT-04", 71, "DividedBy100F2"}, {"KVX-09", 1, "DependsOnP210"},
        {"KVX-09", 2, "DependsOnP210"}, {"KVX-09", 40, "DependsOnP529"}, {"KVX-09", 12, "DI1DI8"},
        {"KVX-09", 13, "RL1RL2RL3DO1DO2"}, {"KVX-09", 100, "TimeF1"}, {"KVX-09", 101, "TimeF1"},
        {"KVX-09", 401, "CurrentF1"}, {"KVX-09", 403, "DirectF0"}, {"DQV-04", 98, "DirectF0"},
        {"DQV-04", 27, "DividedBy10F1"}};
    for (const Case &c : cases) {
        const QString model = QString::fromLatin1(c.model);
        for (const QString &version : versionsOf(model)) {
            const auto records = drivers.description(model, version, u'E').records;
            if (!records.contains(c.number))
                continue; // reported by the required-parameter test
            // This comparison is exact, including letter case, and so stricter than the check of
            // unit names in the description test.
            EXPECT_EQ(records[c.number].unitName.toStdString(), c.unit)
                << c.model << " " << version.toStdString() << " P" << c.number;
        }
    }
}

// The codes the identification can read must each have a rated value to show.
TEST(DriverUses, everyRatedValueCodeTheIdentificationMayReadIsInTheTables)
{
    const auto &drivers = ShippedDrivers::instance();
    QStringList problems;
    // Anything the table reader objects to goes into the same list as the missing codes, so a
    // malformed table also fails this test.
    const auto current = readRatingTable(
        drivers.lines(QStringLiteral("Current.def")), QStringLiteral("Current.def"), problems);
    const auto voltage = readRatingTable(
        drivers.lines(QStringLiteral("Voltage.def")), QStringLiteral("Voltage.def"), problems);
    // Ties a parameter that holds a rating code to the table its codes are looked up in. The
    // pointer refers to the local tables above, which outlive the list.
    struct Lookup
    {
        const char *model;
        const RatingTables *table;
        int number;
        const char *fromVersion;
    };
    // An empty version text converts to 0 and so admits every version. KVX-08 has a bound of 3.00
    // for P296, the same as in the table of required parameters.
    const Lookup lookups[] = {{"KVX-05", &current, 295, ""}, {"KVX-05", &voltage, 296, ""},
        {"KVX-07", &current, 295, ""}, {"KVX-07", &voltage, 296, ""}, {"KVX-08", &current, 295, ""},
        {"KVX-08", &voltage, 296, "3.00"}, {"KVX-09", &current, 295, ""},
        {"KVX-09", &voltage, 296, ""}, {"XKA-01", &current, 295, ""}, {"XKA-01", &voltage, 296, ""},
        {"ZRT-03", &current, 22, ""}, {"ZRT-03", &voltage, 23, ""}, {"ZRT-04", &current, 22, ""},
        {"ZRT-04", &voltage, 23, ""}, {"YBN-04", &current, 93, ""}, {"YBN-05", &current, 295, ""},
        {"ZRT-05", &current, 295, ""}, {"DQV-04", &voltage, 26, ""},
        {"DQV-(A)03", &current, 27, ""}, {"DQV-(A)03", &voltage, 26, ""}};
    for (const Lookup &lookup : lookups) {
        const QString model = QString::fromLatin1(lookup.model);
        // The keys of the model's section, gathered once for all its versions. If the section is
        // missing the set is empty, and each code is then reported.
        QSet<QString> keys;
        for (const auto &[key, value] : lookup.table->value(model))
            keys << key;
        for (const QString &version : versionsOf(model)) {
            if (version.toDouble() < QString::fromLatin1(lookup.fromVersion).toDouble())
                continue;
            const auto records = drivers.description(model, version, u'E').records;
            // The codes are the option values of the description. A missing parameter gives an
            // empty record here, not a failure.
            const QList<QString> codes = records.value(lookup.number).optionValues();
            // Without options the loop below would have nothing to check and the lookup would
            // pass, so an empty list is a problem in itself.
            if (codes.isEmpty())
                problems << QStringLiteral("%1 %2 P%3 offers no codes")
                                .arg(model, version)
                                .arg(lookup.number);
            for (const QString &code : codes) {
                // KVX-07 current code 105 and DQV-(A)03 voltage code 3 are told apart by
                // another parameter's value.
                QStringList wanted{code};
                // For these two codes the plain key is replaced, not extended: code 105 needs both
                // "105-0" and "105-1", and a key "105" alone would not do.
                if ((model == u"KVX-07" && lookup.number == 295 && code == u"105")
                    || (model == u"DQV-(A)03" && lookup.number == 26 && code == u"3"))
                    wanted = {code + QStringLiteral("-0"), code + QStringLiteral("-1")};
                for (const QString &key : wanted) {
                    if (!keys.contains(key))
                        problems << QStringLiteral("%1 %2: no rated value for P%3 code %4")
                                        .arg(model, version)
                                        .arg(lookup.number)
                                        .arg(key);
                }
            }
        }
    }
    // The DQV-04 rated current is read as a number with one decimal and looked up by that text,
    // always written with a point.
    static const QRegularExpression oneDecimal(QStringLiteral("^\\d+\\.\\d$"));
    // An empty section would let the loop below pass without checking a key.
    EXPECT_FALSE(current.value(QStringLiteral("DQV-04")).isEmpty());
    // The key must match the looked-up text exactly: "25.0" is accepted, while "25" and "25,0" are
    // reported.
    for (const auto &[key, value] : current.value(QStringLiteral("DQV-04"))) {
        if (!oneDecimal.match(key).hasMatch())
            problems << QStringLiteral(
                "DQV-04 rated-current key %1 is not a one-decimal number with a point")
                            .arg(key);
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}

// Rated currents are sorted as numbers in the drive window and enter the keypad-image formulas.
TEST(DriverUses, ratedCurrentsAreNumbersAndTheKvx09TableIsTheConversionTable)
{
    const auto &drivers = ShippedDrivers::instance();
    QStringList problems;
    const auto current = readRatingTable(
        drivers.lines(QStringLiteral("Current.def")), QStringLiteral("Current.def"), problems);
    // Unlike the pattern for parameter values, this one allows no sign, because a rated current
    // cannot be negative.
    static const QRegularExpression number(QStringLiteral("^\\d+(\\.\\d+)?$"));
    // All models in the table are checked, not only KVX-09, and each bad entry is reported with
    // its model and key.
    for (auto it = current.cbegin(); it != current.cend(); ++it) {
        for (const auto &[key, value] : it.value()) {
            if (!number.match(value).hasMatch())
                problems << it.key() + QStringLiteral(" ") + key + QStringLiteral("=") + value;
        }
    }
    // The position is the code: 0 stands for 3.6, 38 for 2 and 81 for 1345. The values are not
    // sorted, and sorting them would give nearly every code another current. The 82 entries end at
    // code 81, which is the maximum of P295 expected for 2.60 below, and the first 66 end at code
    // 65, the maximum for 2.41.
    const QStringList kvx09{"3.6", "4", "5.5", "6", "7", "9", "10", "13", "16", "24", "28", "30",
        "38", "45", "54", "60", "70", "86", "105", "130", "142", "180", "240", "361", "450", "600",
        "200", "230", "320", "400", "570", "700", "900", "686", "855", "1140", "1283", "1710", "2",
        "2.9", "4.2", "12", "14", "22", "27", "32", "44", "53", "63", "79", "100", "107", "127",
        "147", "179", "211", "225", "247", "259", "305", "315", "340", "343", "418", "428", "472",
        "33", "312", "492", "515", "580", "646", "652", "794", "813", "869", "897", "969", "978",
        "1191", "1220", "1345"};
    const auto section = current.value(QStringLiteral("KVX-09"));
    // Equal sizes are required before going on, because the loop reads both lists by the same
    // index.
    ASSERT_EQ(section.size(), kvx09.size());
    for (int code = 0; code < kvx09.size(); ++code) {
        // The lines of the section must also stand in code order without gaps, since entry number
        // 5 must have the key "5".
        EXPECT_EQ(section[code].first, QString::number(code));
        // Values are compared as text, so "4.0" in place of "4" fails although the number is the
        // same.
        EXPECT_EQ(section[code].second, kvx09[code]) << "code " << code;
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}

// A section is found by the first line that holds the model text, so no other line may hold one.
TEST(DriverUses, ratingTablesHoldEachModelOnceAndNoModelTextElsewhere)
{
    const auto &drivers = ShippedDrivers::instance();
    for (const char *file : {"Current.def", "Voltage.def", "Power.def"}) {
        const QString name = QString::fromLatin1(file);
        ASSERT_TRUE(drivers.has(name)) << file;
        QStringList problems;
        // The parsed table is not needed here; the call is made for the problems it reports about
        // the file's form.
        readRatingTable(drivers.lines(name), name, problems);
        for (const QString &line : drivers.lines(name)) {
            // Section headings are the one place where a model text belongs, so they are passed
            // over.
            if (line.startsWith(u'['))
                continue;
            for (const ModelInfo &info : models()) {
                // The search covers the whole line, so a model text in a remark or in a value is
                // reported just like a stray heading.
                if (line.contains(info.model))
                    problems << line;
            }
        }
        EXPECT_TRUE(problems.isEmpty()) << file << ": " << problems.join(u'\n').toStdString();
    }
}

TEST(DriverUses, motorPowerCodesHaveADescription)
{
    const auto &drivers = ShippedDrivers::instance();
    QStringList problems;
    const auto power = readRatingTable(
        drivers.lines(QStringLiteral("Power.def")), QStringLiteral("Power.def"), problems);
    for (const char *model : {"KVX-05", "KVX-07", "KVX-08", "KVX-09", "XKA-01"}) {
        const QString text = QString::fromLatin1(model);
        QSet<QString> keys;
        for (const auto &[key, value] : power.value(text))
            keys << key;
        // Only the last version in the list is examined, so the .ver file has to keep its newest
        // version at the end. The list must not be empty.
        const QString latest = drivers.versions(text).last();
        // The codes are the options of P404. The check runs one way: a table entry that no option
        // uses is accepted.
        for (const QString &code :
            drivers.description(text, latest, u'E').records.value(404).optionValues()) {
            if (!keys.contains(code))
                problems << text + QStringLiteral(" power code ") + code;
        }
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}

TEST(DriverUses, theGenericDriverListNamesShippedVersionlessDrivers)
{
    const auto &drivers = ShippedDrivers::instance();
    const QStringList lines = drivers.lines(QStringLiteral("Padrao.def"));
    // An empty list would skip the checks of the loop below, so the test stops here.
    ASSERT_FALSE(lines.isEmpty());
    QSet<QString> listed;
    for (const QString &line : lines) {
        // Blanks around a name are dropped and blank lines are skipped, so neither counts as a
        // listed driver.
        const QString name = line.trimmed();
        if (name.isEmpty())
            continue;
        listed << name;
        EXPECT_TRUE(drivers.has(name)) << name.toStdString();
    }
    // Every model with firmware versions has a generic driver for the versions it does not know,
    // and it is listed; a model without firmware has its one driver, which is not generic.
    for (const ModelInfo &info : models()) {
        for (QChar language : {u'P', u'E', u'S'}) {
            const QString name = drivers.descriptionName(info.model, QString(), language);
            // The equality works in both directions: a model with firmware must be listed in all
            // three languages, and one without must not be listed in any.
            EXPECT_EQ(listed.contains(name), info.readsFirmware) << name.toStdString();
        }
    }
}

// Values that windows and engines write without asking the user must be inside the limits the
// description gives, or the drive refuses them.
TEST(DriverUses, valuesWrittenByTheSystemAreInsideTheLimits)
{
    const auto &drivers = ShippedDrivers::instance();
    // Values that are written to one parameter, with the first version in which they may be
    // written. A parameter can stand in more than one row when a value is allowed only from some
    // version on.
    struct Write
    {
        const char *model;
        int number;
        QList<int> values;
        const char *fromVersion;
    };
    // P204 of KVX-09 shows the use of the bound: 0 and 5 are checked in every version, but 6 only
    // from 2.60. When a window or engine starts to write another value, it has to be added here to
    // be covered.
    const QList<Write> writes{// keypad-control lists of the inverter keypad
        {"KVX-05", 220, {4, 5, 6}, ""}, {"KVX-05", 221, {0, 5}, ""}, {"KVX-05", 222, {1, 5}, ""},
        {"KVX-05", 223, {3, 4}, ""}, {"KVX-05", 224, {0, 2}, ""}, {"KVX-05", 225, {2, 3}, ""},
        {"KVX-05", 226, {3, 4}, ""}, {"KVX-05", 227, {1, 2}, ""}, {"KVX-05", 228, {2, 3}, ""},
        {"KVX-07", 220, {4, 5, 6}, ""}, {"KVX-07", 221, {0, 5}, ""}, {"KVX-07", 222, {1, 5}, ""},
        {"KVX-07", 223, {3, 4}, ""}, {"KVX-07", 224, {0, 2}, ""}, {"KVX-07", 225, {2, 3}, ""},
        {"KVX-07", 226, {3, 4}, ""}, {"KVX-07", 227, {1, 2}, ""}, {"KVX-07", 228, {2, 3}, ""},
        {"XKA-01", 220, {4, 5, 6}, ""}, {"XKA-01", 221, {0, 5}, ""}, {"XKA-01", 222, {1, 5}, ""},
        {"XKA-01", 223, {3, 4}, ""}, {"XKA-01", 224, {0, 2}, ""}, {"XKA-01", 225, {2, 3}, ""},
        {"XKA-01", 226, {3, 4}, ""}, {"XKA-01", 227, {1, 2}, ""}, {"XKA-01", 228, {2, 3}, ""},
        {"KVX-08", 220, {2, 5, 6}, ""}, {"KVX-08", 221, {0, 5}, ""}, {"KVX-08", 222, {1, 5}, ""},
        {"KVX-08", 229, {0, 2}, ""}, {"KVX-08", 230, {1, 2}, ""}, {"KVX-08", 231, {2}, ""},
        {"DQV-04", 19, {0, 1}, ""}, {"DQV-04", 20, {0, 1}, ""}, {"DQV-04", 21, {0, 1}, ""},
        {"DQV-04", 22, {0, 1}, ""}, {"DQV-04", 65, {0, 1}, ""}, {"DQV-04", 24, {4}, ""},
        {"DQV-04", 4, {1}, ""}, {"DQV-04", 13, {1}, ""}, {"DQV-(A)03", 4, {1}, ""},
        {"DQV-(A)03", 13, {1}, ""}, {"YBN-04", 7, {0, 1, 2}, ""}, {"YBN-05", 99, {0, 1, 2}, ""},
        {"YBN-04", 67, {0}, ""},
        // KVX-09 keypad lists and set-up macros
        {"KVX-09", 220, {0, 1, 2, 5, 6}, ""}, {"KVX-09", 221, {0, 1, 2, 7, 8, 9}, ""},
        {"KVX-09", 222, {0, 1, 2, 7, 8, 9}, ""}, {"KVX-09", 223, {0, 1, 2, 3, 4, 5, 6}, ""},
        {"KVX-09", 224, {0, 1, 2}, ""}, {"KVX-09", 225, {0, 1, 3}, ""},
        {"KVX-09", 226, {0, 1, 2, 3, 4, 5, 6}, ""}, {"KVX-09", 227, {0, 1, 2}, ""},
        {"KVX-09", 228, {1, 2, 3}, ""}, {"KVX-09", 235, {0, 1}, ""}, {"KVX-09", 239, {0, 1}, ""},
        {"KVX-09", 263, {0, 1, 2}, ""}, {"KVX-09", 264, {0}, ""},
        {"KVX-09", 265, {0, 2, 5, 14}, ""}, {"KVX-09", 266, {0, 2, 5, 7, 14}, ""},
        {"KVX-09", 267, {0, 2, 3, 5, 7}, ""}, {"KVX-09", 268, {0, 2, 5, 7}, ""},
        {"KVX-09", 204, {0, 5}, ""}, {"KVX-09", 204, {6}, "2.60"},
        // factory parameter file of a KVX-09
        {"KVX-09", 295, {0}, ""}, {"KVX-09", 296, {1}, ""}, {"KVX-09", 400, {380}, ""},
        // after-writing step of a KVX-09 and the commissioning wizard's checks
        {"KVX-09", 202, {0, 1, 2, 3, 4}, ""}, {"KVX-09", 408, {0, 1, 2, 3, 4}, ""},
        {"YBN-05", 202, {1, 2, 3, 4}, ""}, {"YBN-04", 28, {0, 1, 2, 3}, ""},
        {"DQV-04", 14, {0, 1}, ""}};
    QStringList problems;
    for (const Write &write : writes) {
        const QString model = QString::fromLatin1(write.model);
        for (const QString &version : versionsOf(model)) {
            // Rows with an empty bound apply to all versions, because the empty text converts to
            // 0.
            if (version.toDouble() < QString::fromLatin1(write.fromVersion).toDouble())
                continue;
            const Record r = drivers.description(model, version, u'E').records.value(write.number);
            // Without fixed limits there is nothing to compare with. For KVX-09 the next test pins
            // down which editable parameters may be in that state.
            if (!r.hasLimits())
                continue;
            for (int value : write.values) {
                // The limits themselves are allowed: a written 4 passes when the maximum is 4 and
                // is reported when it is 3.
                if (value < r.min.toDouble() || value > r.max.toDouble())
                    problems << QStringLiteral("%1 %2 P%3 = %4 outside %5..%6")
                                    .arg(model, version)
                                    .arg(write.number)
                                    .arg(value)
                                    .arg(r.min, r.max);
            }
        }
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}

// The conversion review asks the version rules for exactly the parameters without fixed limits;
// a parameter with limits 0..0 that no rule knows would accept only 0.
TEST(DriverUses, kvx09LimitsLeftToTheVersionRulesAreExactlyTheRuledParameters)
{
    const auto &drivers = ShippedDrivers::instance();
    // These parameters get their limits from the version rules. A parameter that gains or loses
    // such a rule must be added or removed here too.
    QSet<int> ruled{121, 122, 123, 133, 134, 145, 146, 151, 153, 156, 157, 158, 169, 288, 289, 290,
        303, 304, 305, 321, 322, 323, 401, 402, 403, 410};
    // Adds P124 to P131, both ends included.
    for (int n = 124; n <= 131; ++n)
        ruled << n;
    for (const QString &version : drivers.versions(QStringLiteral("KVX-09"))) {
        const auto records = drivers.description(QStringLiteral("KVX-09"), version, u'E').records;
        for (const Record &r : records) {
            // A parameter that cannot be written needs no limits, so only editable ones are
            // compared.
            if (r.isEditable()) {
                // This fails in both directions: for a parameter outside the set that lacks
                // limits, and for one in the set that has fixed limits. It holds for each listed
                // version, so a limit added in a single version is found as well.
                EXPECT_EQ(!r.hasLimits(), ruled.contains(r.number)) << version << " P" << r.number;
            }
        }
    }
}

// Firmware families 2.4x, 2.6x and 3.1x differ where the conversion rules say they do.
TEST(DriverUses, kvx09FirmwareFamiliesDifferWhereTheConversionExpects)
{
    const auto &drivers = ShippedDrivers::instance();
    const QString model = QStringLiteral("KVX-09");
    const QStringList versions = drivers.versions(model);
    // A family is recognised by the start of its version text, so "2.4" covers both 2.40 and 2.41.
    for (const char *family : {"2.4", "2.6", "3.1"}) {
        EXPECT_TRUE(std::any_of(versions.begin(), versions.end(), [&](const QString &v) {
            return v.startsWith(QLatin1String(family));
        })) << family;
    }
    // One version stands for each family in the checks below. These three must remain shipped, or
    // the lookups that follow have no record to read.
    const auto v24 = drivers.description(model, QStringLiteral("2.41"), u'E').records;
    const auto v26 = drivers.description(model, QStringLiteral("2.60"), u'E').records;
    const auto v31 = drivers.description(model, QStringLiteral("3.10"), u'E').records;
    // The version bound 2.60 in the table of required parameters rests on this difference.
    for (int n : {132, 283, 284, 285, 286}) {
        EXPECT_FALSE(v24.contains(n)) << n;
        EXPECT_TRUE(v26.contains(n)) << n;
    }
    // Maxima are compared as text, including their decimals. The values 65 and 81 are also the
    // last rated-current codes of the two families in the KVX-09 table above.
    EXPECT_EQ(v24[295].max, QStringLiteral("65"));
    EXPECT_EQ(v26[295].max, QStringLiteral("81"));
    EXPECT_EQ(v24[404].max, QStringLiteral("45"));
    EXPECT_EQ(v26[404].max, QStringLiteral("50"));
    EXPECT_EQ(v24[521].max, QStringLiteral("9.999"));
    EXPECT_EQ(v26[521].max, QStringLiteral("7.999"));
    EXPECT_EQ(v26[522].max, QStringLiteral("3.499"));
    EXPECT_EQ(v26[331].max, QStringLiteral("10.0"));
    // Only a rise above 10.0 is demanded for 3.10, so its exact maximum may change without failing
    // this test.
    EXPECT_GT(v31[331].max.toDouble(), 10.0);
    // Option 20 of P270 must appear with 2.60. Its absence in 2.41 is checked as well, so that the
    // option is not offered for the older family.
    EXPECT_FALSE(v24[270].optionValues().contains(QStringLiteral("20")));
    EXPECT_TRUE(v26[270].optionValues().contains(QStringLiteral("20")));
    EXPECT_EQ(v24[265].max, QStringLiteral("20"));
    EXPECT_EQ(v26[265].max, QStringLiteral("22"));
    EXPECT_EQ(v24[275].max, QStringLiteral("28"));
    EXPECT_EQ(v26[275].max, QStringLiteral("29"));
    // The ranges the review's content rules narrow (P151, P153 from 2.6x) and widen (P401,
    // P156 in 3.1x) say so.
    for (int n : {151, 153}) {
        // P151 and P153 are among the parameters without fixed limits, so the difference between
        // the families shows in the range text and not in min or max.
        EXPECT_EQ(v24[n].range, QStringLiteral("325 ... 1200")) << n;
        EXPECT_EQ(v26[n].range, QStringLiteral("339 ... 1200")) << n;
    }
    for (int n : {156, 401}) {
        // The short text "1.6" is enough to rule out any mention of that factor in 2.60, while
        // 3.10 must hold the full phrase.
        EXPECT_FALSE(v26[n].range.contains(QStringLiteral("1.6"))) << n;
        EXPECT_TRUE(v31[n].range.contains(QStringLiteral("1.6 or 1.8 x P295"))) << n;
    }
}

// The keypad memory holds the current set in 512 bytes: one word for P023 and for each
// parameter from P100 on, two for P136 and P169, and the words it always keeps.
TEST(DriverUses, kvx09ParameterSetFitsTheKeypadMemory)
{
    const auto &drivers = ShippedDrivers::instance();
    // These 19 words are counted whether or not a version describes the parameters. They are the
    // same numbers as in the keypad memory row of the required parameters, and both lists must
    // change together.
    const QSet<int> alwaysKept{324, 500, 501, 502, 503, 504, 505, 506, 507, 508, 509, 510, 511, 600,
        601, 602, 603, 610, 612};
    for (const QString &version : drivers.versions(QStringLiteral("KVX-09"))) {
        const auto records = drivers.description(QStringLiteral("KVX-09"), version, u'E').records;
        // The count starts with the kept words. Of the 256 words in 512 bytes, that leaves 237 for
        // all other parameters.
        int words = int(alwaysKept.size());
        for (int n : records.keys()) {
            // The kept numbers are skipped because they are already counted. P990, P991 and those
            // below P100 other than P023 take no word.
            if (alwaysKept.contains(n) || n == 990 || n == 991 || (n < 100 && n != 23))
                continue;
            // P136 and P169 take two words each, so those two alone use 8 of the 512 bytes.
            words += (n == 136 || n == 169) ? 2 : 1;
        }
        // A word is two bytes, so 256 words fill the memory exactly and still pass, while one more
        // parameter fails. Each version is checked alone, because newer ones may describe more
        // parameters.
        EXPECT_LE(words * 2, 512) << version.toStdString();
    }
}

} // namespace
