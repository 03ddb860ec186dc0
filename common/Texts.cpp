/*
 * Chooses the language offset, help file and licence file from MyConf.strLanguage, and replaces
 * the numeric ids in a window by texts. The options must be loaded before the Select functions
 * run, the folders before the two that build paths, and SelectLanguage must run before texts are
 * fetched, because gintLanguage is added at each lookup. LoadResStrings treats the window itself,
 * then walk() descends through its children, loadWidget() picks the properties by widget kind, and
 * loadInto() sets a text when the id is a number and the table has it.
 */
#include "common/Texts.h"

#include "common/Formatting.h"
#include "common/Logging.h"
#include "common/Settings.h"
#include "platform/StringTable.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QWidget>
#include <cmath>

int gintLanguage = 0;

namespace {

// A local static is built on first use, so the path can be used whatever the order in which other
// globals are initialised.
QString &helpFile()
{
    static QString file;
    return file;
}

struct LanguageChoice
{
    const char *language;
    int offset;
    const char *helpFile;
    const char *licenseFile;
};

// The file names start with "/" because they are appended to a folder path that has no final
// separator.
constexpr LanguageChoice kLanguages[] = {
    {"Portuguese", 0, "/Qundrap.html", "/Licenca.html"},
    {"English", 1000, "/Qundrae.html", "/License.html"},
    {"Spanish", 2000, "/Qundras.html", "/Licencia.html"},
};

// The match is exact, so "english" finds nothing. On nullptr the callers keep the offset and help
// file they had.
const LanguageChoice *currentLanguage()
{
    for (const LanguageChoice &choice : kLanguages) {
        if (MyConf.strLanguage == QLatin1String(choice.language))
            return &choice;
    }
    return nullptr;
}

// The id a text holds: a number, rounded, that with the offset stays a 16-bit id.
std::optional<int> idIn(const QString &text)
{
    const std::optional<double> number = parseNumber(text);
    if (!number)
        return std::nullopt;
    // A value such as 1010.4 counts as id 1010.
    const double id = std::round(*number);
    // Checked while still a double, since converting one that does not fit an int is undefined.
    // With offset 2000, id 31000 is refused because 33000 exceeds 32767.
    if (id < -32768 || id > 32767 || id + gintLanguage > 32767)
        return std::nullopt;
    return int(id);
}

std::optional<QString> loadedFrom(const QString &text)
{
    const std::optional<int> id = idIn(text);
    if (!id)
        return std::nullopt;
    // The offset is added here, so callers pass the Portuguese id: "1010" in English looks up
    // 2010.
    return resourceText(*id + gintLanguage);
}

// The text that holds a caption's id: the "tag" property when the object has one.
QString captionIdText(const QObject *object, const QString &caption)
{
    // A tag survives the loading, so its caption can be loaded again in another language. An id
    // written in the caption is overwritten by its text and is gone after the first load.
    const QVariant tag = object->property("tag");
    return tag.isValid() ? tag.toString() : caption;
}

template <typename Set> void loadInto(const QString &idText, Set set)
{
    // The setter runs before this returns, so the callers' lambdas may capture locals by
    // reference.
    if (const std::optional<QString> text = loadedFrom(idText))
        set(*text);
}

void loadToolTip(QWidget *widget)
{
    loadInto(widget->toolTip(), [&](const QString &t) { widget->setToolTip(t); });
}

void loadAction(QAction *action)
{
    loadInto(captionIdText(action, action->text()), [&](const QString &t) { action->setText(t); });
    // An action without its own tooltip reports its text; only a tooltip of its own counts.
    const QString toolTip = action->toolTip();
    // Compared after the caption was set, because a derived tooltip follows it: "&Open" reports
    // "Open". Such a tooltip is skipped, so it goes on following the caption.
    if (toolTip != QString(action->text()).remove(u'&'))
        loadInto(toolTip, [&](const QString &t) { action->setToolTip(t); });
}

void loadTabs(QTabBar *tabs)
{
    for (int i = 0; i < tabs->count(); ++i) {
        // Data set on a tab takes the place of its text even when it holds no id; the tab then
        // keeps its designed text.
        const QVariant data = tabs->tabData(i);
        loadInto(data.isValid() ? data.toString() : tabs->tabText(i),
            [&](const QString &t) { tabs->setTabText(i, t); });
        loadInto(tabs->tabToolTip(i), [&](const QString &t) { tabs->setTabToolTip(i, t); });
    }
}

void loadHeaders(QTreeWidgetItem *header)
{
    for (int column = 0; column < header->columnCount(); ++column) {
        loadInto(header->text(column), [&](const QString &t) { header->setText(column, t); });
    }
}

void loadWidget(QWidget *widget)
{
    // The first matching kind decides which caption is loaded. Classes derived from these, such as
    // check boxes from QAbstractButton, are covered by their base.
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        loadInto(captionIdText(label, label->text()), [&](const QString &t) { label->setText(t); });
    } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        loadInto(
            captionIdText(button, button->text()), [&](const QString &t) { button->setText(t); });
    } else if (auto *group = qobject_cast<QGroupBox *>(widget)) {
        loadInto(
            captionIdText(group, group->title()), [&](const QString &t) { group->setTitle(t); });
    } else if (auto *menu = qobject_cast<QMenu *>(widget)) {
        loadInto(captionIdText(menu, menu->title()), [&](const QString &t) { menu->setTitle(t); });
    } else if (auto *tabWidget = qobject_cast<QTabWidget *>(widget)) {
        loadTabs(tabWidget->tabBar());
    } else if (auto *tabBar = qobject_cast<QTabBar *>(widget)) {
        // A tab widget's own bar is handled with the tab widget.
        if (!qobject_cast<QTabWidget *>(tabBar->parentWidget()))
            loadTabs(tabBar);
    } else if (auto *tree = qobject_cast<QTreeWidget *>(widget)) {
        loadHeaders(tree->headerItem());
    } else if (auto *table = qobject_cast<QTableWidget *>(widget)) {
        for (int column = 0; column < table->columnCount(); ++column) {
            // Null for a column that was given no header item. Qt shows a column number there,
            // which is not an id.
            if (QTableWidgetItem *item = table->horizontalHeaderItem(column))
                loadInto(item->text(), [&](const QString &t) { item->setText(t); });
        }
    } else if (auto *textEdit = qobject_cast<QTextEdit *>(widget)) {
        loadInto(textEdit->toPlainText(), [&](const QString &t) { textEdit->setPlainText(t); });
    } else if (auto *plainEdit = qobject_cast<QPlainTextEdit *>(widget)) {
        loadInto(plainEdit->toPlainText(), [&](const QString &t) { plainEdit->setPlainText(t); });
    }
    // Outside the chain, so kinds that matched no branch get their tooltip too.
    loadToolTip(widget);
}

// Walks a window's widgets and actions in creation order, leaving out child windows
// other than menus (those load their own texts) and each action it has met already.
void walk(QWidget *parent, QSet<QAction *> &actions)
{
    // The same action can sit in a menu, in a toolbar and among the window's children. The set is
    // shared through the whole recursion, so each is loaded once, at the first place it is met.
    const auto loadActionsOf = [&](QWidget *widget) {
        for (QAction *action : widget->actions()) {
            if (!actions.contains(action)) {
                actions.insert(action);
                loadAction(action);
            }
        }
    };
    loadActionsOf(parent);
    for (QObject *child : parent->children()) {
        if (auto *action = qobject_cast<QAction *>(child)) {
            if (!actions.contains(action)) {
                actions.insert(action);
                loadAction(action);
            }
            continue;
        }
        auto *widget = qobject_cast<QWidget *>(child);
        // Qt counts a QMenu as a window because it is a popup, hence the exception; without it the
        // menus' titles and actions would be left out.
        if (!widget || (widget->isWindow() && !qobject_cast<QMenu *>(widget)))
            continue;
        loadWidget(widget);
        walk(widget, actions);
    }
}

} // namespace

void SelectLanguage()
{
    if (const LanguageChoice *choice = currentLanguage())
        gintLanguage = choice->offset;
}

void SelectHelpFile()
{
    // The path is built now and kept. After a change of language or of the Help folder this has to
    // be called again, whereas SelectLicenseFile works its path out on each call.
    if (const LanguageChoice *choice = currentLanguage())
        helpFile() = MyTarvenhold.strHelps + QLatin1String(choice->helpFile);
}

QString SelectLicenseFile()
{
    const LanguageChoice *choice = currentLanguage();
    return choice ? MyTarvenhold.strHelps + QLatin1String(choice->licenseFile) : QString();
}

QString currentHelpFile()
{
    return helpFile();
}

void setCurrentHelpFile(const QString &file)
{
    helpFile() = file;
}

QString languageText(int portugueseId)
{
    // Id 1010 with offset 2000 looks up 3010. A missing text is logged here, while a missing id in
    // a window is passed over silently.
    if (std::optional<QString> text = resourceText(portugueseId + gintLanguage))
        return *text;
    qCWarning(lcCommon) << "no text" << portugueseId << "in language offset" << gintLanguage;
    return {};
}

std::optional<QString> resourceText(int id)
{
    return platform::deliverableTexts().text(id);
}

void LoadResStrings(QWidget *window)
{
    if (!window)
        return;
    // walk() handles what lies below the window, so the window's own title and tooltip are loaded
    // here.
    loadInto(captionIdText(window, window->windowTitle()),
        [&](const QString &t) { window->setWindowTitle(t); });
    loadToolTip(window);
    QSet<QAction *> actions;
    walk(window, actions);
}
