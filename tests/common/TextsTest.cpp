/*
 * Checks how numeric text ids become texts in the chosen language. SelectLanguage turns the
 * language option into the offset gintLanguage, which languageText applies to a Portuguese id, and
 * LoadResStrings replaces the ids a window carries in captions, tags and tooltips. The option, the
 * offset and the help file are shared state, so SelectLanguage has to run after the option changes
 * and before texts are loaded. DesignedWindow supplies one window with ids that must be replaced
 * and look-alikes that must stay.
 */
#include "common/Texts.h"

#include "CommonFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

class Texts : public CommonTest
{
};

TEST_F(Texts, theLanguageOptionChoosesOffsetHelpAndLicenceFiles)
{
    makeBaseFolder("texts-language");
    const QString help = MyTarvenhold.strHelps;
    struct Case
    {
        const char *language;
        int offset;
        QString helpFile;
        QString licence;
    };
    const Case cases[] = {
        {"Portuguese", 0, help + "/Qundrap.html", help + "/Licenca.html"},
        {"English", 1000, help + "/Qundrae.html", help + "/License.html"},
        {"Spanish", 2000, help + "/Qundras.html", help + "/Licencia.html"},
    };
    // The order of the cases matters: Spanish comes last, and the loop after this one expects its
    // offset and help file to be still in force.
    for (const Case &c : cases) {
        MyConf.strLanguage = c.language;
        SelectLanguage();
        SelectHelpFile();
        EXPECT_EQ(gintLanguage, c.offset) << c.language;
        EXPECT_EQ(currentHelpFile(), c.helpFile);
        EXPECT_EQ(SelectLicenseFile(), c.licence);
    }

    // Any other text, letter case included, leaves offset and help file as they were.
    for (const char *other : {"english", "German", ""}) {
        MyConf.strLanguage = other;
        SelectLanguage();
        SelectHelpFile();
        EXPECT_EQ(gintLanguage, 2000) << other;
        EXPECT_EQ(currentHelpFile(), help + "/Qundras.html");
        // The licence file is not remembered like the other two: an unknown language gives an
        // empty path.
        EXPECT_EQ(SelectLicenseFile(), "");
    }
}

TEST_F(Texts, codeFetchesATextByItsPortugueseIdInTheCurrentLanguage)
{
    for (auto [offset, expected] : {std::pair{0, "Arquivo"}, {1000, "File"}, {2000, "Archivo"}}) {
        gintLanguage = offset;
        EXPECT_EQ(languageText(1010), expected);
    }
    // The loop has left the offset at 2000, so this asks for the Spanish text.
    EXPECT_EQ(languageText(1030), "") << "a text missing in one language has no entry";
    // Gives the Portuguese text although the offset is still 2000, so resourceText takes the id as
    // it stands. For an id without a text it returns no value, where languageText returns an empty
    // one.
    EXPECT_EQ(resourceText(1010), "Arquivo");
    EXPECT_FALSE(resourceText(1999).has_value());
}

// A window built the way the program's windows carry their text ids.
struct DesignedWindow
{
    // Owns the widgets, menus and actions below through Qt's parent chain. The raw pointers are
    // valid as long as this struct lives.
    QMainWindow window;
    QMenu *fileMenu;
    QAction *openAction;
    QAction *saveAction;
    QAction *toolAction;
    QLabel *idInText;
    QLabel *idInTag;
    QLabel *missingId;
    QLabel *portugueseOnly;
    QPushButton *button;
    QCheckBox *keptNumber;
    QGroupBox *group;
    QLineEdit *edit;
    QComboBox *combo;
    QTabWidget *tabs;
    QTreeWidget *tree;
    QTextEdit *text;
    QLabel *statusPanel;
    QDialog *childDialog;

    DesignedWindow()
    {
        // A tag takes priority over the visible caption: the title "frmTest" is replaced by the
        // text of 1013.
        window.setProperty("tag", "1013");
        window.setWindowTitle("frmTest");
        fileMenu = window.menuBar()->addMenu("1010");
        openAction = fileMenu->addAction("1011");
        saveAction = fileMenu->addAction("1012");
        saveAction->setToolTip("1005");
        toolAction = window.addToolBar("tools")->addAction("x");
        toolAction->setToolTip("1005");

        auto *central = new QWidget;
        auto *layout = new QVBoxLayout(central);
        idInText = new QLabel("1010");
        idInTag = new QLabel("designed caption");
        idInTag->setProperty("tag", "1011");
        idInTag->setToolTip("1005");
        missingId = new QLabel("1500");
        portugueseOnly = new QLabel("1030");
        button = new QPushButton("1012");
        keptNumber = new QCheckBox("1010");
        // The tag is present but empty, which marks the caption as a real number that must not be
        // looked up.
        keptNumber->setProperty("tag", "");
        group = new QGroupBox("1013");
        edit = new QLineEdit("1010");
        edit->setToolTip("1005");
        combo = new QComboBox;
        // The item looks like an id but must stay, while the tooltip of the same combo box is
        // loaded.
        combo->addItem("1010");
        combo->setToolTip("1005");
        tabs = new QTabWidget;
        tabs->addTab(new QWidget, "1014");
        tabs->addTab(new QWidget, "General");
        // A single tab is no widget and cannot carry a tag property, so its id goes in the tab
        // data.
        tabs->tabBar()->setTabData(1, "1013");
        tabs->setTabToolTip(0, "1005");
        tree = new QTreeWidget;
        tree->setHeaderLabels({"1015", "P000"});
        text = new QTextEdit;
        text->setPlainText("1010");
        // Adding to the layout hands the widgets to central, which the window takes over just
        // below. The list type is spelled out because the pointers have different types.
        for (QWidget *w : std::initializer_list<QWidget *>{idInText, idInTag, missingId,
                 portugueseOnly, button, keptNumber, group, edit, combo, tabs, tree, text})
            layout->addWidget(w);
        window.setCentralWidget(central);
        statusPanel = new QLabel("1011");
        window.statusBar()->addPermanentWidget(statusPanel);
        // A child of the window but a window itself, so loading the main window's texts must pass
        // it by.
        childDialog = new QDialog(&window);
        childDialog->setWindowTitle("1010");
    }
};

TEST_F(Texts, aWindowsCarriedIdsBecomeTextsOfTheCurrentLanguage)
{
    struct Case
    {
        const char *language;
        QStringList expected; // title, menu, open, save, save tip, tool tip, label, tagged
    };
    const Case cases[] = {
        {"Portuguese",
            {"Janela", "Arquivo", "Abrir", "Salvar", "Dica em português", "Dica em português",
                "Arquivo", "Abrir", "Salvar", "Aba", "Janela", "Coluna", "Arquivo", "1030"}},
        {"English",
            {"Window", "File", "Open", "Save", "Tip in English", "Tip in English", "File", "Open",
                "Save", "Tab", "Window", "Column", "File", "1030"}},
        {"Spanish",
            {"Ventana", "Archivo", "Abrir", "Guardar", "Consejo en español", "Consejo en español",
                "Archivo", "Abrir", "Guardar", "Pestaña", "Ventana", "Columna", "Archivo", "1030"}},
    };
    for (const Case &c : cases) {
        MyConf.strLanguage = c.language;
        SelectLanguage();
        // Built anew for each language, because loading replaces the ids in the captions and a
        // second load would find none there.
        DesignedWindow w;
        LoadResStrings(&w.window);

        // Must keep the order of the expected lists: after the tagged label come the button, both
        // tabs, the tree header, the text box and the Portuguese-only label. For Portuguese a
        // fixed "1030" stands in for that last label, so its caption is compared in English and
        // Spanish only.
        const QStringList got{w.window.windowTitle(), w.fileMenu->title(), w.openAction->text(),
            w.saveAction->text(), w.saveAction->toolTip(), w.toolAction->toolTip(),
            w.idInText->text(), w.idInTag->text(), w.button->text(), w.tabs->tabText(0),
            w.tabs->tabText(1), w.tree->headerItem()->text(0), w.text->toPlainText(),
            c.language == QString("Portuguese") ? QString("1030") : w.portugueseOnly->text()};
        EXPECT_EQ(got, c.expected) << c.language;

        // The save action's tooltip was compared with its expected text above, so it serves as the
        // reference for the other tooltips.
        EXPECT_EQ(w.idInTag->toolTip(), w.saveAction->toolTip());
        EXPECT_EQ(w.edit->toolTip(), w.saveAction->toolTip()) << "other kinds load tooltips";
        EXPECT_EQ(w.combo->toolTip(), w.saveAction->toolTip());
        EXPECT_EQ(w.tabs->tabToolTip(0), w.saveAction->toolTip());
        EXPECT_EQ(w.statusPanel->text(), w.openAction->text());
    }
}

TEST_F(Texts, whatIsNoIdOrHasNoTextStaysAsDesigned)
{
    MyConf.strLanguage = "English";
    SelectLanguage();
    DesignedWindow w;
    LoadResStrings(&w.window);

    EXPECT_EQ(w.missingId->text(), "1500") << "an id without a text keeps its number";
    EXPECT_EQ(w.portugueseOnly->text(), "1030");
    EXPECT_EQ(w.keptNumber->text(), "1010") << "an empty tag keeps a caption that is a number";
    EXPECT_EQ(w.button->toolTip(), "") << "an empty tooltip stays empty";
    EXPECT_EQ(w.edit->text(), "1010") << "an entry field's text is the user's";
    EXPECT_EQ(w.combo->itemText(0), "1010") << "list items are filled by code";
    EXPECT_EQ(w.tree->headerItem()->text(1), "P000");
    EXPECT_EQ(w.group->title(), "Window");
    EXPECT_EQ(w.childDialog->windowTitle(), "1010") << "a child window loads its own texts";

    // Plain labels outside the designed window, for captions at the edge of being an id. Zero and
    // a number without a text stay, 1010.4 is read as 1010, and a number followed by words is no
    // id.
    QWidget other;
    auto *zero = new QLabel("0", &other);
    zero->setToolTip("0");
    auto *big = new QLabel("99999999", &other);
    auto *rounded = new QLabel("1010.4", &other);
    auto *words = new QLabel("1010 rpm", &other);
    LoadResStrings(&other);
    EXPECT_EQ(zero->text(), "0");
    EXPECT_EQ(zero->toolTip(), "0");
    EXPECT_EQ(big->text(), "99999999");
    EXPECT_EQ(rounded->text(), "File") << "an id is rounded to the nearest integer";
    EXPECT_EQ(words->text(), "1010 rpm");
    // A null window must be accepted without a crash.
    LoadResStrings(nullptr);
}

} // namespace
