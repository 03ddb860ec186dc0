// The macro-file rules every set-up window shares: what a reader takes from a file, what it
// tells the user, where it stops, and the file-name prompt.
#include "keypad/macros/MacroFile.h"

#include "MacroFixture.h"
#include "keypad/macros/MacroFileControls.h"
#include "keypad/macros/SetupServices.h"

#include <QComboBox>
#include <QFileDialog>
#include <QPushButton>
#include <map>

namespace {

// Shown when the section line is missing. It is a warning: the reader still hands over the keys it
// finds and returns true.
const QString kNotValid = QStringLiteral("Not valid file format. Any data may be lost.");

class MacroFileTest : public MacroFixture
{
protected:
    static QString data(const char *name)
    {
        // MACRO_TEST_DATA has to be a string literal, as it is joined to the slash at compile
        // time.
        return QStringLiteral(MACRO_TEST_DATA "/") + QLatin1String(name);
    }
    QString logText() const
    {
        // Reads the log from the folder the program itself writes to, so the tests see exactly
        // what a fault leaves behind.
        return QString::fromLatin1(
            readTestFile(MyTarvenhold.strBin + QStringLiteral("/Tarvenhold.log")));
    }
};

struct ReaderCase
{
    const char *file;
    // A key still at "old" was never handed to the callback, which tells a skipped key from one
    // read as "0".
    std::map<QString, QString> values; // after reading, from "old" everywhere
    bool tellsNotValid;
};

TEST_F(MacroFileTest, aReaderTakesWhatTheLinesGive)
{
    // Values are compared as text, so "3.0" has to arrive with its decimal and not as 3. The file
    // without a section still yields P133 and P134, and it is the one case that also expects the
    // message.
    const ReaderCase cases[] = {
        {"section-after-keys.ma1",
            {{"P100", "12.5"}, {"P101", "3.0"}, {"P133", "90"}, {"P134", "1700"}}, false},
        {"no-section.ma1", {{"P100", "old"}, {"P101", "old"}, {"P133", "0"}, {"P134", "1800"}},
            true},
        {"comment-holds-key.ma1",
            {{"P100", "1.5"}, {"P101", "2.5"}, {"P133", "old"}, {"P134", "old"}}, false},
        {"key-twice.ma1", {{"P100", "old"}, {"P101", "old"}, {"P133", "200"}, {"P134", "old"}},
            false},
        {"lf-only.ma1", {{"P100", "4.0"}, {"P101", "5.0"}, {"P133", "60"}, {"P134", "1500"}},
            false},
    };
    const MacroFileFormat format{QStringLiteral("[BASIC APPLICATION MACRO]"),
        {QStringLiteral("P100"), QStringLiteral("P101"), QStringLiteral("P133"),
            QStringLiteral("P134")}};
    for (const ReaderCase &c : cases) {
        // Cleared for each case, so that a message from an earlier file is not counted against
        // this one.
        boxes->clear();
        std::map<QString, QString> values{
            {"P100", "old"}, {"P101", "old"}, {"P133", "old"}, {"P134", "old"}};
        EXPECT_TRUE(ReadMacroFile(data(c.file), format,
            [&](const QString &key, const QString &value) { values[key] = value; }))
            << c.file;
        // Comparing whole maps also catches a key outside the four, because the callback's
        // values[key] would have inserted it.
        EXPECT_EQ(values, c.values) << c.file;
        EXPECT_EQ(boxes->texts(), c.tellsNotValid ? QStringList{kNotValid} : QStringList())
            << c.file;
    }
}

TEST_F(MacroFileTest, aStoredChoiceOfMinusOneClearsAndABadIndexStopsTheReading)
{
    QComboBox first;
    QComboBox second;
    QComboBox third;
    for (QComboBox *combo : {&first, &second, &third}) {
        combo->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        // Starting at 1 makes each outcome visible: -1 is a cleared choice, 2 is a changed one,
        // and 1 is either untouched or set to the same index.
        combo->setCurrentIndex(1);
    }
    int clicks = 0;
    const MacroFileFormat format{QStringLiteral("[LOCAL COMMAND MACRO]"),
        {QStringLiteral("P221"), QStringLiteral("P222"), QStringLiteral("P223")}};
    const auto apply = [&](const QString &key, const QString &value) {
        QComboBox *combo = key == u"P221" ? &first : key == u"P222" ? &second : &third;
        // The callback stands for whatever a window does when a choice is made; counting its runs
        // shows what the index alone cannot.
        ApplyMacroChoice(combo, value, [&] { ++clicks; });
    };

    // -1 is "nothing chosen"; an unchanged index still runs the choice's behaviour.
    EXPECT_TRUE(ReadMacroFile(data("choice-none.ma6"), format, apply));
    EXPECT_EQ(first.currentIndex(), -1);
    // The box was at 1 before the reading, so only the click count shows that a stored 1 was
    // really applied.
    EXPECT_EQ(second.currentIndex(), 1);
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(boxes->boxes().isEmpty());
    EXPECT_FALSE(QFile::exists(MyTarvenhold.strBin + QStringLiteral("/Tarvenhold.log")));

    // 7 is outside the list: logged, shown, the reading stops; the choice before it stays.
    clicks = 0;
    // Unlike a missing section, a bad index makes the reader return false. P221 has already been
    // applied by then, and nothing is rolled back.
    EXPECT_FALSE(ReadMacroFile(data("choice-bad.ma6"), format, apply));
    EXPECT_EQ(first.currentIndex(), 2);
    EXPECT_EQ(second.currentIndex(), 1);
    EXPECT_EQ(third.currentIndex(), 1) << "P223 comes after the fault";
    // The one click belongs to P221; the rejected index of P222 runs no behaviour, and P223 is
    // never reached.
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(logText().contains(QStringLiteral("Sub/Function = ReadMacroFile")));
    // Checked with ASSERT because the next line takes the first text, which needs at least one
    // box.
    ASSERT_EQ(boxes->boxes().size(), 1);
    EXPECT_TRUE(boxes->texts().first().contains(QStringLiteral("ReadMacroFile")));
    EXPECT_FALSE(isHourglassShown());
}

TEST_F(MacroFileTest, anUnreadableFileIsAFaultOfTheReader)
{
    const MacroFileFormat format{QStringLiteral("[X]"), {QStringLiteral("P100")}};
    // The callback fails the test if it is called at all: a file that cannot be opened must hand
    // over no key before the fault is logged.
    EXPECT_FALSE(ReadMacroFile(MyProject.strFolder + QStringLiteral("/missing.ma1"), format,
        [](const QString &, const QString &) { ADD_FAILURE(); }));
    EXPECT_TRUE(logText().contains(QStringLiteral("Sub/Function = ReadMacroFile")));
}

TEST_F(MacroFileTest, theNamePromptBuildsANameInTheProjectFolderAsTyped)
{
    struct Case
    {
        // No value means that the prompt was cancelled, which is kept apart from a blank answer,
        // though both give an empty name and no message.
        std::optional<QString> answer;
        QString name; // "" for none
        bool refused;
    };
    // Spaces are kept as typed, so " two  words " becomes " two  words .ma1", yet an answer of
    // spaces alone counts as none. Answers that would lead out of the project folder or into a
    // subfolder are refused, and so is ".." without any slash.
    const Case cases[] = {
        {QStringLiteral("pump"), QStringLiteral("pump.ma1"), false},
        {QStringLiteral(" two  words "), QStringLiteral(" two  words .ma1"), false},
        {QStringLiteral("   "), QString(), false},
        {std::nullopt, QString(), false},
        {QStringLiteral("../outside"), QString(), true},
        {QStringLiteral("sub/inner"), QString(), true},
        {QStringLiteral(".."), QString(), true},
    };
    for (const Case &c : cases) {
        boxes->clear();
        // The answer is queued first, because InputMacroFileName returns only once its prompt has
        // been dealt with.
        answerPrompt(c.answer);
        const QString result = InputMacroFileName(QStringLiteral("ma1"));
        // An expected empty name means an empty result, not the bare folder path, so callers can
        // test for isEmpty().
        EXPECT_EQ(result, c.name.isEmpty() ? QString() : MyProject.strFolder + u'/' + c.name)
            << c.answer.value_or(QStringLiteral("<cancel>")).toStdString();
        EXPECT_EQ(boxes->boxes().size(), c.refused ? 1 : 0);
    }
}

TEST_F(MacroFileTest, openingANameReadsAnExistingFileAndEnablesSaveForGood)
{
    QWidget window;
    // The three widgets are children of the window, which deletes them. The controls object is
    // declared later and is therefore destroyed before them.
    auto *box = new MacroFileNameBox(&window);
    auto *browse = new QPushButton(&window);
    auto *save = new QPushButton(&window);
    QStringList read;
    MacroFileControls controls(&window, box, browse, save, QStringLiteral("ma1"),
        [&](const QString &path) { read << path; });
    // A new QPushButton is enabled, so it is the controls object that turned Save off.
    EXPECT_FALSE(save->isEnabled());

    // The program's own setting of the box's text asks nothing.
    box->setText(QStringLiteral("typed by the program"));
    EXPECT_EQ(script->handled(QStringLiteral("InputMacroFileName")), 0);

    answerPrompt(QStringLiteral("new"));
    // The double click is what brings up the name prompt, in contrast to the setText call above,
    // which left its count at 0.
    QTest::mouseDClick(box, Qt::LeftButton);
    const QString created = MyProject.strFolder + QStringLiteral("/new.ma1");
    EXPECT_EQ(box->text(), created);
    EXPECT_TRUE(read.isEmpty()) << "a name that does not exist is not read";
    EXPECT_TRUE(save->isEnabled());

    // An existing name is read, and the name it gives is shown.
    writeTestFile(MyProject.strFolder + QStringLiteral("/old.ma1"), "[X]\r\n");
    // The file has to be on disk before this call, since its existence decides whether the read
    // callback runs.
    controls.OpenMacroFile(MyProject.strFolder + QStringLiteral("/old.ma1"));
    EXPECT_EQ(read, QStringList{MyProject.strFolder + QStringLiteral("/old.ma1")});
    EXPECT_EQ(box->text(), MyProject.strFolder + QStringLiteral("/old.ma1"));

    // Browse offers the project's macro files; a cancelled dialog changes nothing.
    script->on(QStringLiteral("dlgFileOpen"), [](QWidget *widget) {
        auto *dialog = qobject_cast<QFileDialog *>(widget);
        // ASSERT leaves only this handler, not the test; it guards the dialog calls below against
        // a null pointer.
        ASSERT_TRUE(dialog);
        EXPECT_EQ(
            QDir(dialog->directory()).absolutePath(), QDir(MyProject.strFolder).absolutePath());
        EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("Macro Files (*.ma1)")});
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
        static_cast<QDialog *>(dialog)->reject();
    });
    browse->click();
    EXPECT_EQ(script->handled(QStringLiteral("dlgFileOpen")), 1);
    EXPECT_EQ(box->text(), MyProject.strFolder + QStringLiteral("/old.ma1"));
    // The single entry is the earlier reading of old.ma1, so cancelling neither read it again nor
    // added another path.
    EXPECT_EQ(read.size(), 1);
}

} // namespace
