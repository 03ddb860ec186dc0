/*
 * Compares the installed help pages with the program: the contexts it opens and the menu names it
 * shows. The first test reads the anchors of each language's page, holds the other two against the
 * English set and then looks up the known contexts in that set. The second takes the menu captions
 * from the program's own texts and checks each mention of a menu against them.
 */
#include "common/Texts.h"
#include "main/TextIds.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives an empty text, which the tests notice as missing contexts or
// as a failed assertion.
QString helpFile(const QString &fileName)
{
    QFile file(QStringLiteral(TARVENHOLD_INSTALL_DIR "/Help/") + fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// An id of ctx23 yields 23. A set ignores order and repeats, so the languages may arrange their
// topics differently.
QSet<int> anchorsOf(const QString &fileName)
{
    const QString html = helpFile(fileName);
    QSet<int> anchors;
    static const QRegularExpression anchor(QStringLiteral("id=\"ctx(\\d+)\""));
    for (const auto &match : anchor.globalMatch(html))
        anchors.insert(match.captured(1).toInt());
    return anchors;
}

TEST(HelpFiles, everyLanguageOpensAtTheSameContextsTheProgramAsksFor)
{
    const QSet<int> english = anchorsOf("Qundrae.html");
    EXPECT_EQ(anchorsOf("Qundrap.html"), english);
    EXPECT_EQ(anchorsOf("Qundras.html"), english);
    // Contexts the main window, its messages and the libraries built so far open.
    for (int context : {0, 1, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 34, 35, 37, 39, 40, 44,
             51, 52, 53, 54, 55, 56, 62, 63, 65, 66, 67, 68, 71, 72, 73, 75, 81, 82, 83, 84, 91, 92,
             101, 152, 153, 195, 202, 203, 204})
        EXPECT_TRUE(english.contains(context)) << "no help at context " << context;
}

// The menus of the main window's menu bar in a language, as the user reads them.
QStringList menuCaptions(int offset)
{
    QStringList captions;
    // Project must stay first, because the main window check below takes the first caption as the
    // project menu. The ampersands that mark shortcut keys are removed, since the help shows plain
    // words.
    for (int id : {texts::Project, texts::View, texts::Offline, texts::Online, texts::Tools,
             texts::Help, texts::Macros})
        captions << resourceText(id + offset).value_or(QString()).remove(u'&');
    return captions;
}

// The offset is added to a text id to reach that language: 0 for the Portuguese page, 1000 for the
// English and 2000 for the Spanish.
struct HelpLanguage
{
    const char *file;
    int offset;
    const char *menuWord;
    bool captionBeforeWord; // "the Project menu" or "o menu Projeto"
};

// A menu the help sends the user to is a menu of the program in that language, and the
// main window's help says where projects are made.
TEST(HelpFiles, theMenusTheHelpNamesAreTheProgramsOwn)
{
    const HelpLanguage languages[] = {
        {"Qundrae.html", 1000, "menu", true},
        {"Qundrap.html", 0, "menu", false},
        {"Qundras.html", 2000, "menú", false},
    };
    for (const HelpLanguage &language : languages) {
        SCOPED_TRACE(language.file);
        const QString html = helpFile(QLatin1String(language.file));
        ASSERT_FALSE(html.isEmpty());
        const QStringList captions = menuCaptions(language.offset);
        const QString word = QString::fromUtf8(language.menuWord);
        // Without Unicode properties the ú of "menú" would not count as a letter and the closing
        // word boundary would not match before a space. The boundaries also keep plurals such as
        // "menus" out.
        const QRegularExpression mention(
            QStringLiteral("\\b%1\\b").arg(word), QRegularExpression::UseUnicodePropertiesOption);
        int mentions = 0;
        for (const auto &match : mention.globalMatch(html)) {
            ++mentions;
            const QString before = html.left(match.capturedStart());
            const QString after = html.mid(match.capturedEnd());
            // The caption must touch the word with a single space between them, on the side the
            // language puts it.
            const bool named = std::any_of(captions.begin(), captions.end(), [&](const QString &c) {
                return language.captionBeforeWord ? before.endsWith(c + u' ')
                                                  : after.startsWith(u' ' + c);
            });
            EXPECT_TRUE(named) << qPrintable(html.mid(match.capturedStart() - 40, 80));
        }
        // Without a mention the loop above would check nothing and still pass.
        EXPECT_GE(mentions, 1);

        // Cuts out the topic of context 1, from its anchor up to the next h2 heading, so a mention
        // in another topic does not count.
        const qsizetype main = html.indexOf(QStringLiteral("id=\"ctx1\""));
        const QString mainWindow = html.mid(main, html.indexOf(u"<h2", main + 1) - main);
        const QString projectMenu = language.captionBeforeWord ? captions.first() + u' ' + word
                                                               : word + u' ' + captions.first();
        EXPECT_TRUE(mainWindow.contains(projectMenu)) << qPrintable(mainWindow);
    }
}

} // namespace
