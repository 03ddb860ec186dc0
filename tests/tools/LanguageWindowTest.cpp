// The language window through the tools library's class: the copy it edits, the value
// "Language" it writes on closing, and the list's tool tip.
#include "ToolsFixture.h"
#include "tools/ToolsClass.h"

#include <QComboBox>

namespace {

class LanguageWindow : public ToolsTest
{
protected:
    void withLanguage(std::function<void(QWidget *)> steps)
    {
        // The ToolsClass is a temporary that lives until SelectLanguage() has returned and is then
        // destroyed, which is the moment "strLanguage" is written. The steps therefore see the
        // state before the release, and code after withLanguage() the state after it. The steps
        // have to close the window themselves.
        withWindow(
            "frmLanguage", [] { ToolsClass().SelectLanguage(); }, std::move(steps));
    }

    static QComboBox *list(QWidget *window) { return child<QComboBox>(window, "cboLanguage"); }
    static void choose(QWidget *window, int item) { list(window)->setCurrentIndex(item); }
    static void click(QWidget *window, const char *button)
    {
        EXPECT_TRUE(clickButton(window, QLatin1String(button))) << button;
    }
};

TEST_F(LanguageWindow, listsTheThreeLanguagesWithTheCurrentOneSelected)
{
    MyConf.strLanguage = QStringLiteral("Spanish");
    withLanguage([](QWidget *window) {
        EXPECT_EQ(window->windowTitle(), "Idioma");
        QStringList items;
        for (int i = 0; i < list(window)->count(); ++i)
            items << list(window)->itemText(i);
        EXPECT_EQ(items, QStringList({"Português", "English", "Español"}));
        // Item 2 is "Spanish": the list shows each language's own name, while the option holds the
        // English one.
        EXPECT_EQ(list(window)->currentIndex(), 2);
        EXPECT_EQ(textOf(window, "cmdCancel"), "&Cancelar");
        click(window, "cmdCancel");
    });
}

TEST_F(LanguageWindow, espanolThenCancel_keepsTheLanguage_andWritesTheOldOneAsLanguage)
{
    withLanguage([](QWidget *window) {
        choose(window, 2);
        click(window, "cmdCancel");
    });
    EXPECT_EQ(stored("MyConf", "strLanguage"), "English");
    // Closing writes this value even on Cancel, taken from the language as it was before the
    // choice.
    EXPECT_EQ(stored("MyConf", "Language"), "English");
    EXPECT_TRUE(played("NIMClick.wav"));
}

TEST_F(LanguageWindow, englishThenOk_writesLanguageAtOnce_andStrLanguageOnRelease)
{
    MyConf.strLanguage = QStringLiteral("Portuguese");
    withLanguage([](QWidget *window) {
        EXPECT_EQ(window->windowTitle(), "Idioma");
        choose(window, 1);
        click(window, "cmdOK");
        // Closed, the class not yet released.
        EXPECT_EQ(stored("MyConf", "Language"), "English");
        // Still the old value here, since OK has changed just the class's copy; the check after
        // withLanguage() sees the new one.
        EXPECT_EQ(stored("MyConf", "strLanguage"), "Portuguese");
    });
    EXPECT_EQ(stored("MyConf", "strLanguage"), "English");
}

TEST_F(LanguageWindow, theListsToolTipFollowsTheChoice)
{
    const struct
    {
        const char *language;
        int item;
        const char *toolTip;
    } cases[] = {
        {"English", 0, "Language"}, // the current language's word
        {"English", 2, "Idioma"},
        {"English", 1, "Language"},
        {"Portuguese", 0, "Idioma"},
        {"Portuguese", 1, "Language"}, // always the English word
        {"Portuguese", 2, "Idioma"},
    };
    for (const auto &c : cases) {
        MyConf.strLanguage = QLatin1String(c.language);
        const auto item = c.item;
        const QString toolTip = QLatin1String(c.toolTip);
        withLanguage([item, toolTip](QWidget *window) {
            // A combo box signals a change only when its index really changes. With English
            // current, choosing item 1 directly would do nothing, so the test goes to item 2 first
            // and then back to 1.
            choose(window, (item + 1) % 3);
            choose(window, item);
            EXPECT_EQ(list(window)->toolTip(), toolTip);
            click(window, "cmdCancel");
        });
    }
}

TEST_F(LanguageWindow, anUnknownStoredLanguage_leavesNoSelection_andOkHandsTheCopyBackUnchanged)
{
    MyConf.strLanguage = QStringLiteral("Klingon");
    withLanguage([](QWidget *window) {
        // No item matches the text, so the index is -1. OK must not take a text from that index,
        // as it would replace the stored language by an empty one.
        EXPECT_EQ(list(window)->currentIndex(), -1);
        EXPECT_TRUE(list(window)->toolTip().isEmpty());
        click(window, "cmdOK");
    });
    EXPECT_EQ(stored("MyConf", "strLanguage"), "Klingon");
    EXPECT_EQ(stored("MyConf", "Language"), "Klingon");
}

} // namespace
