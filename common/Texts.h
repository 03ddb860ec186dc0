#pragma once

#include <QString>
#include <optional>

class QWidget;

// The language of the user interface and the texts of the deliverable's own string table
// (platform::deliverableTexts(): Portuguese ids 1000..1999, English +1000, Spanish +2000).
//
// A deliverable compiles its table from its own texts file and the common library's:
//     tarvenhold_component(Data SOURCES ... LIBS common TEXTS texts.tsv ${COMMON_TEXTS})
// The common library's texts use ids 1930..1949 and 1980..1985; deliverables leave those
// free. Code names a text from its table's header of named ids:
// languageText(texts::NoDriverLoaded) with "common/TextIds.h".
//
// Records: SelectLanguage, SelectHelpFile and SelectLicenseFile read MyConf.strLanguage.

// The language offset: 0 Portuguese, 1000 English, 2000 Spanish; 0 until SelectLanguage.
extern int gintLanguage;

// Sets gintLanguage from MyConf.strLanguage ("Portuguese", "English", "Spanish", exact
// case); any other text leaves it unchanged. The message boxes' buttons, the help window
// and Qt's own dialogs (its translations, when installed) follow the language.
void SelectLanguage();
// Sets the process's help file (Help folder + "/Qundrap.html", "/Qundrae.html" or
// "/Qundras.html") by MyConf.strLanguage; any other text leaves it unchanged.
void SelectHelpFile();
// The licence text of the language (Help folder + "/Licenca.html", "/License.html" or
// "/Licencia.html"), or "" for an unknown language.
QString SelectLicenseFile();

// The help file QDMsg and the help calls use; "" until SelectHelpFile finds a language.
QString currentHelpFile();
void setCurrentHelpFile(const QString &helpFile);

// The text of a Portuguese id in the current language (id + gintLanguage); "" when the
// deliverable's table has no such text.
QString languageText(int portugueseId);
// The table's text at exactly this id, without the language offset.
std::optional<QString> resourceText(int id);

// Replaces the text ids a window and its widgets carry by the texts of the current
// language. Windows call it on themselves once, when they are built.
//
// How a window carries its ids:
//  - An id is a number 1000..1999 (the Portuguese id) written where the text will go;
//    the language offset is added when it is loaded.
//  - A caption's id is taken from the object's dynamic property "tag" when the object has
//    one (setProperty("tag", "1010")), else from the caption itself when it is a number.
//    Give a "tag" of "" to keep a caption that is a number as it is.
//  - A tooltip holding a number is loaded from that number.
//  - Anything that is not a number, or an id the table lacks, is left as designed and
//    the walk goes on with the next property.
// What is loaded, by kind:
//  - the window itself: windowTitle;
//  - QLabel, QAbstractButton (push, tool, check and radio buttons), QGroupBox: text or
//    title, and tooltip;
//  - QAction (menu items, toolbar buttons) and QMenu: text or title, and tooltip;
//  - QTabWidget, QTabBar: each tab's text (its id in the tab's data or its text) and tooltip;
//  - QTreeWidget, QTableWidget: each column header's text, and the widget's tooltip;
//  - QTextEdit, QPlainTextEdit: the whole text when it is a number, and tooltip;
//  - QComboBox, QListWidget, QStatusBar and every other widget: tooltip only.
// Child windows (dialogs parented to the window) load their own texts.
void LoadResStrings(QWidget *window);
