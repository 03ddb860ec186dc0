/*
 * Exercises the functions that fill, sort and search combo boxes, the value lookup in the rating
 * tables and the check for known drive models. The fixture sets up a base folder, and tests write
 * small definition files into its Drivers folder; a loader then turns such a file into entries of
 * the shared combo, and items() copies them into a list that is compared whole. Each load replaces
 * what the combo held, so several loads can follow one another on it.
 */
#include "common/Lists.h"

#include "CommonFixture.h"

#include <QComboBox>

namespace {

QStringList items(const QComboBox &combo)
{
    QStringList list;
    for (int i = 0; i < combo.count(); ++i)
        list << combo.itemText(i);
    return list;
}

class Lists : public CommonTest
{
protected:
    void SetUp() override
    {
        CommonTest::SetUp();
        makeBaseFolder("lists");
    }
    void driversFile(const QString &name, const QByteArray &content)
    {
        writeTestFile(MyTarvenhold.strDrivers + "/" + name, content);
    }
    QComboBox combo;
};

TEST_F(Lists, addressesAndModelsFillAListWithNothingSelected)
{
    // The old, selected entry proves that a load both clears the list and drops the selection.
    combo.addItem("old");
    combo.setCurrentIndex(0);
    LoadComboBoxWithNumbers(&combo, 1, 30);
    EXPECT_EQ(combo.count(), 30);
    EXPECT_EQ(combo.itemText(0), "01");
    EXPECT_EQ(combo.itemText(29), "30");
    EXPECT_EQ(combo.currentIndex(), -1);
    // The first number lies above the last, so the range is empty: the list is cleared and nothing
    // is added.
    LoadComboBoxWithNumbers(&combo, 5, 4);
    EXPECT_EQ(combo.count(), 0);

    LoadComboBoxWithDriveType(&combo);
    EXPECT_EQ(items(combo),
        QStringList({"KVX-05", "KVX-07", "KVX-08", "KVX-09", "ZRT-03", "ZRT-04", "ZRT-05", "YBN-04",
            "YBN-05", "DQV-04"}));
    EXPECT_EQ(combo.currentIndex(), -1);
    // Indexes count from 0, so the fourth model gives 3. Letter case matters, and a text that is
    // not found gives -1, in an empty list too.
    EXPECT_EQ(FindIndexInCombobox(&combo, "KVX-09"), 3);
    EXPECT_EQ(FindIndexInCombobox(&combo, "kvx-09"), -1);
    combo.clear();
    EXPECT_EQ(FindIndexInCombobox(&combo, "KVX-09"), -1);
}

TEST_F(Lists, aVersionListOffersTheLinesThatHoldAPointInFileOrder)
{
    // The file differs from the "KVX09" asked for in letter case and mixes its line ends. Of its
    // six lines three hold a point; they are trimmed and keep their file order, so 2.60 stays
    // ahead of 2.11.
    driversFile("kvx09.VER", "Versions of the KVX-09\r\n  2.60  \r\n\r\n2.11\nremark\r\n3.01\r\n");
    combo.addItem("old");
    LoadComboBoxWithFirmwareVersion(&combo, "KVX09");
    EXPECT_EQ(items(combo), QStringList({"2.60", "2.11", "3.01"}));
    EXPECT_EQ(combo.currentIndex(), -1);

    LoadComboBoxWithFirmwareVersion(&combo, "KVX08"); // no list
    EXPECT_EQ(combo.count(), 0);
    LoadComboBoxWithFirmwareVersion(&combo, "../KVX09");
    EXPECT_EQ(combo.count(), 0);
}

TEST_F(Lists, aRatingSectionStartsAtItsExactModelLineAndEndsAtTheNext)
{
    // The KVX-09A section comes first, so a match on the start of the name would wrongly give 99
    // A. "[ KVX-07 ]" still ends the KVX-08 section, which is why 13 A is not in that list. A line
    // without "=" is listed whole, and "4=24=A" is cut at its first "=", giving "24=A".
    driversFile("Current.def",
        "[KVX-09A]\r\n"
        "1=99 A\r\n"
        "[KVX-08]\r\n"
        "1 = 3,6 A\r\n"
        "\r\n"
        "2=10 A\r\n"
        "[ KVX-07 ]\r\n"
        "105-1=13 A\r\n"
        "  [KVX-09]  \r\n"
        "\r\n"
        "no code here\r\n"
        " 3 = 16 A \r\n"
        "4=24=A\r\n");
    LoadComboBoxWithNominalCurrent(&combo, "KVX-09");
    EXPECT_EQ(items(combo), QStringList({"no code here", "16 A", "24=A"}))
        << "[KVX-09A] does not answer for KVX-09, and the last section runs to the end";
    EXPECT_EQ(combo.currentIndex(), -1);

    LoadComboBoxWithNominalCurrent(&combo, "KVX-08");
    EXPECT_EQ(items(combo), QStringList({"3,6 A", "10 A"}));
    LoadComboBoxWithNominalCurrent(&combo, "kvx-08");
    EXPECT_EQ(combo.count(), 0) << "the model's letter case counts";
    LoadComboBoxWithNominalCurrent(&combo, "ZRT-03");
    EXPECT_EQ(combo.count(), 0);
    LoadComboBoxWithNominalVoltage(&combo, "KVX-08"); // no Voltage.def
    EXPECT_EQ(combo.count(), 0);

    const QString table = MyTarvenhold.strDrivers + "/Current.def";
    // Code and value are both trimmed, so " 3 = 16 A " answers for "3". A code is looked up in its
    // own model's section only: "1" exists for KVX-09A and not for KVX-09.
    EXPECT_EQ(ratingValue(table, "KVX-09", "3"), "16 A");
    EXPECT_EQ(ratingValue(table, "KVX-09", "1"), "");
    EXPECT_EQ(ratingValue(table, "KVX-09A", "1"), "99 A");
    EXPECT_EQ(ratingValue(table, "KVX-07", "105-1"), "") << "the section line is exact";
    EXPECT_EQ(ratingValue(table, "KVX-09", "no code here"), "");
    EXPECT_EQ(ratingValue(MyTarvenhold.strDrivers + "/Power.def", "KVX-09", "3"), "");
}

TEST_F(Lists, theVoltageTableFillsItsListTheSameWay)
{
    driversFile("voltage.def", "[ZRT-03]\r\n0=220-230 V\r\n1=380-480 V\r\n[ZRT-04]\r\n0=690 V\r\n");
    LoadComboBoxWithNominalVoltage(&combo, "ZRT-03");
    EXPECT_EQ(items(combo), QStringList({"220-230 V", "380-480 V"}));
}

TEST_F(Lists, aNumericSortOrdersByValueUnderEitherSeparator)
{
    // The default locale is switched because parsing must not depend on it: "1,25" sorts below
    // "1.5" under both. Equal values both stay, and the text without a number goes last.
    for (const QLocale &locale : {kPointLocale, kCommaLocale}) {
        QLocale::setDefault(locale);
        combo.clear();
        combo.addItems({"10", "2", "1.5", "1,25", "36 A", "n/a", "0.5", "2"});
        SortNumericComboBox(&combo);
        EXPECT_EQ(items(combo), QStringList({"0.5", "1,25", "1.5", "2", "2", "10", "36 A", "n/a"}))
            << qPrintable(locale.name());
    }
    combo.clear();
    SortNumericComboBox(&combo);
    EXPECT_EQ(combo.count(), 0);
}

TEST_F(Lists, theKnownModelsAreTheModelsADriveCanReport)
{
    // More models are known than the type list offers: KVX-02 and XKA-01, for instance, are
    // missing there.
    for (const char *model : {"KVX-02", "DQV-(A)03", "XKA-01", "ZRT-06", "KVX-09", "YBN-05"})
        EXPECT_TRUE(isKnownDriveModel(model)) << model;
    for (const char *model : {"", "kvx-09", "KVX-10", "KVX09"})
        EXPECT_FALSE(isKnownDriveModel(model)) << model;
    EXPECT_TRUE(isKnownDriveModelWithoutHyphen("DQV(A)03"));
    // Ties the list to the check, so a model added to one and not accepted by the other shows up
    // here.
    for (const QString &model : driveModelList())
        EXPECT_TRUE(isKnownDriveModel(model));
}

} // namespace
