// The parameter window's stored layout: what closing it normal, maximised and minimised
// leaves in the settings store, and how the next opening uses it, on one framed screen of
// 800 x 600 pixels (tests/support/data/screen-800x600.json).
#include "GridFixture.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "parameters/ParameterGridView.h"
#include "platform/SettingsStore.h"

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace {

// Each test closes the window in a given state through closeIn, reads the settings store back, and
// opens the window again to see what it made of the stored values.
class GridLayout : public GridTest
{
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        useDescription("KVX-09", "kvx09-small.wcd");
        useParameterFile("kvx09-small.par");
    }
    // Reads through a new store object at each call. A key that was not written comes back empty,
    // which the tests use to show that a closing left it alone.
    static QString stored(const QString &key, const QString &section = "frmParameters")
    {
        return platform::SettingsStore().get(section, key);
    }
    // The stored widths of the eight columns, ColWidth0 to ColWidth7. An empty suffix gives the
    // normal widths, "Maximized" the separate set kept for the maximised window.
    static QStringList keys(const QString &suffix)
    {
        QStringList values;
        for (int column = 0; column < kGridColumns; ++column)
            values << stored(QString("ColWidth%1%2").arg(column).arg(suffix));
        return values;
    }
    static QStringList placement()
    {
        return {stored("Left"), stored("Top"), stored("Width"), stored("Height")};
    }
    // Opens the offline editor, brings it into `state` (and the normal placement) and
    // closes it with OK.
    void closeIn(Qt::WindowState state, const QRect &normal = {}, int unitColumnWidth = 0)
    {
        ASSERT_TRUE(offline([&](frmParameters &window) {
            window.setWindowState(state);
            // The change of state has to take effect before the window is moved and resized, or it
            // could override the placement.
            QApplication::processEvents();
            // A default QRect is not valid, so a call without a placement leaves the window where
            // its state puts it.
            if (normal.isValid()) {
                window.move(normal.topLeft());
                window.resize(normal.size());
            }
            if (unitColumnWidth > 0)
                window.msgParameters()->setColumnWidth(ColUnit, unitColumnWidth);
            QApplication::processEvents();
            // Closing with OK matters: a window left open here would be closed by withWindow
            // through reject instead.
            clickButton(&window, "cmdOK");
            EXPECT_FALSE(window.isVisible());
        }));
    }
};

TEST_F(GridLayout, closedNormal_storesPlacementAndWidthsInTwips_andOpensThereNextTime)
{
    closeIn(Qt::WindowNoState, QRect(QPoint(48, 32), QSize(700, 450)), 120);
    EXPECT_EQ(stored("strMaximizedfrmParameters", "MyConf"), "No");
    EXPECT_EQ(MyConf.strMaximizedfrmParameters, "No");
    // 96 dpi offscreen: 15 twips a pixel.
    EXPECT_EQ(placement(), QStringList({"720", "480", "10500", "6750"}));
    // Column 6 is ColUnit: 120 pixels times 15 twips give 1800.
    EXPECT_EQ(stored("ColWidth6"), "1800");
    for (const QString &width : keys(""))
        EXPECT_GT(width.toInt(), 0);
    // The maximised widths have keys of their own, and closing a normal window does not write
    // them.
    for (const QString &width : keys("Maximized"))
        EXPECT_TRUE(width.isEmpty());

    // The way back: 720 / 15 = 48 and 480 / 15 = 32 pixels for the position, 10500 / 15 = 700 and
    // 6750 / 15 = 450 for the size.
    ASSERT_TRUE(offline([&](frmParameters &window) {
        EXPECT_FALSE(window.isMaximized());
        EXPECT_EQ(window.pos(), QPoint(48, 32));
        EXPECT_EQ(window.size(), QSize(700, 450));
        EXPECT_EQ(window.msgParameters()->columnWidth(ColUnit), 120);
    }));
}

TEST_F(GridLayout, closedMaximised_storesTheMaximisedWidths_andOpensMaximised)
{
    // A normal closing first, so that there are normal values which the maximised closing could
    // wrongly overwrite.
    closeIn(Qt::WindowNoState, QRect(QPoint(48, 32), QSize(700, 450)));
    const QStringList normal = placement();
    const QStringList normalWidths = keys("");
    closeIn(Qt::WindowMaximized, {}, 150);
    EXPECT_EQ(stored("strMaximizedfrmParameters", "MyConf"), "Yes");
    // 150 pixels times 15 twips, stored under the maximised key while ColWidth6 keeps its normal
    // value.
    EXPECT_EQ(stored("ColWidth6Maximized"), "2250");
    EXPECT_EQ(placement(), normal) << "the normal placement is kept";
    EXPECT_EQ(keys(""), normalWidths);
    ASSERT_TRUE(offline([&](frmParameters &window) {
        EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
        EXPECT_EQ(window.msgParameters()->columnWidth(ColUnit), 150);
    }));
}

TEST_F(GridLayout, closedMinimised_storesOnlyNo_andKeepsTheEarlierValues)
{
    closeIn(Qt::WindowNoState, QRect(QPoint(48, 32), QSize(700, 450)));
    closeIn(Qt::WindowMaximized);
    const QStringList normal = placement();
    const QStringList normalWidths = keys("");
    const QStringList maximisedWidths = keys("Maximized");
    // The closing before this one stored "Yes", so the "No" expected below must come from the
    // minimised closing itself.
    closeIn(Qt::WindowMinimized);
    EXPECT_EQ(stored("strMaximizedfrmParameters", "MyConf"), "No");
    EXPECT_EQ(placement(), normal);
    EXPECT_EQ(keys(""), normalWidths);
    EXPECT_EQ(keys("Maximized"), maximisedWidths);
}

TEST_F(GridLayout, everyHeadingIsWhole_onAtMostTwoLines_inTheThreeLanguages)
{
    struct Language
    {
        int offset;
        QString name;
        QStringList headings;
    };
    const QList<Language> languages{
        {0, "Portuguese",
            {"NOTA", "PXXX", "FUNÇÃO", "FAIXA DE AJUSTE", "AJUSTE DE FÁBRICA", "AJUSTE DO USUÁRIO",
                "UNIDADE", "COMPARAÇÃO"}},
        {1000, "English",
            {"NOTE", "PXXX", "FUNCTION", "ADJUSTABLE RANGE", "FACTORY SETTING", "USER'S SETTING",
                "UNIT", "COMPARISON"}},
        {2000, "Spanish",
            {"NOTA", "PXXX", "FUNCIÓN", "RANGO DE AJUSTE", "AJUSTE DE FÁBRICA",
                "AJUSTE DEL USUARIO", "UNIDAD", "COMPARACIÓN"}}};
    for (const Language &language : languages) {
        gintLanguage = language.offset;
        MyConf.strLanguage = language.name;
        // Called again for each language, after the language is set, because the driver file's
        // name depends on the language of the options.
        useDescription("KVX-09", "kvx09-small.wcd");
        ASSERT_TRUE(offline([&](frmParameters &window) {
            const QHeaderView *header = window.msgParameters()->horizontalHeader();
            const QAbstractItemModel *model = header->model();
            const int margin
                = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            for (int column = 0; column < kGridColumns; ++column) {
                const QString heading = model->headerData(column, Qt::Horizontal).toString();
                EXPECT_EQ(heading, language.headings[column]);
                const int flags
                    = model->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt();
                EXPECT_TRUE(flags & Qt::TextWordWrap) << qPrintable(heading);
                // The model's font may set only some attributes; resolve takes the others from the
                // header's font, which gives the font the heading is painted with.
                const QFont font
                    = qvariant_cast<QFont>(model->headerData(column, Qt::Horizontal, Qt::FontRole))
                          .resolve(header->font());
                EXPECT_EQ(font.family(), window.msgParameters()->font().family());
                EXPECT_TRUE(font.bold());
                // The text's place in the section: the style's margin on every side.
                const QFontMetrics metrics(font);
                const QRect label(
                    0, 0, header->sectionSize(column) - 2 * margin, header->height() - 2 * margin);
                // boundingRect grows beyond the given rectangle when the text does not fit. A
                // single word wider than the section therefore shows up as a width larger than the
                // label's, and too many wrapped lines as a larger height.
                const QRect drawn
                    = metrics.boundingRect(label, Qt::AlignCenter | Qt::TextWordWrap, heading);
                EXPECT_LE(drawn.width(), label.width()) << qPrintable(heading);
                EXPECT_LE(drawn.height(), label.height()) << qPrintable(heading);
                // Three forced lines in the same font give the measure: a heading lower than that
                // has at most two.
                const int threeLines
                    = metrics.boundingRect(label, Qt::AlignCenter, "A\nA\nA").height();
                EXPECT_LT(drawn.height(), threeLines) << qPrintable(heading);
            }
        })) << qPrintable(language.name);
    }
}

TEST_F(GridLayout, wideningTheWindow_widensOnlyTheFunctionColumn)
{
    ASSERT_TRUE(offline([&](frmParameters &window) {
        // A maximised window would not take the sizes set below, so the state is made normal
        // first.
        window.setWindowState(Qt::WindowNoState);
        window.resize(800, 500);
        QApplication::processEvents();
        ParameterGridView *grid = window.msgParameters();
        QList<int> before;
        for (int column = 0; column < kGridColumns; ++column)
            before << grid->columnWidth(column);
        // From 800 to 1000 pixels: the 200 gained must all go to ColFunction, the other seven
        // columns staying as they were.
        window.resize(1000, 500);
        QApplication::processEvents();
        for (int column = 0; column < kGridColumns; ++column) {
            if (column == ColFunction)
                EXPECT_EQ(grid->columnWidth(column), before[column] + 200);
            else
                EXPECT_EQ(grid->columnWidth(column), before[column]) << column;
        }
    }));
}

TEST_F(GridLayout, aStoredPlaceOffTheScreen_orTheScreensSizeAsTheDefault_opensWhollyOnTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The placements below are off or over the edge only for a screen of this size, so on another
    // one the test stops here.
    ASSERT_EQ(screen, QRect(0, 0, 800, 600));
    struct Case
    {
        const char *name;
        QStringList placement; // Left, Top, Width, Height in twips; none: nothing stored
    };
    const Case cases[] = {
        // 4000, 3000 pixels at 96 dpi.
        {"off every screen", {"60000", "45000", "10500", "6750"}},
        {"larger than the screen", {"0", "0", "18000", "13500"}},
        {"over the bottom right corner", {"9000", "6000", "7500", "4500"}},
        // The defaults: the screen's width, its height less 1000 twips, at 0, 0.
        {"nothing stored", {}},
    };
    for (const Case &c : cases) {
        platform::SettingsStore store;
        // Whatever an earlier case stored goes, otherwise "nothing stored" would still find the
        // placement of the case before it.
        store.deleteSection("frmParameters");
        const QStringList keys{"Left", "Top", "Width", "Height"};
        for (qsizetype k = 0; k < c.placement.size(); ++k)
            store.save("frmParameters", keys[k], c.placement[k]);
        ASSERT_TRUE(offline([&](frmParameters &window) {
            // The frame with title bar and borders has to fit, not just the client area. The check
            // that it is wider than the window makes sure there is a frame to measure at all.
            const QRect frame = window.frameGeometry();
            EXPECT_GT(frame.width(), window.width()) << "framed";
            EXPECT_TRUE(screen.contains(frame)) << c.name << ": " << frame.x() << "," << frame.y()
                                                << " " << frame.width() << "x" << frame.height();
            EXPECT_TRUE(window.cmdOK()->isVisible());
        })) << c.name;
    }
}

TEST_F(GridLayout, leavingTheMaximisedState_forAStoredPlaceOffTheScreen_staysWhollyOnTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_TRUE(offline([&](frmParameters &window) {
        window.setWindowState(Qt::WindowMaximized);
        QApplication::processEvents();
        platform::SettingsStore store;
        // Stored while the window is already maximised, so opening cannot have corrected these
        // values; they are met on the way back to normal. They ask for position 4000, 3000 and a
        // width of 1200 pixels, more than the screen has.
        store.save("frmParameters", "Left", "60000");
        store.save("frmParameters", "Top", "45000");
        store.save("frmParameters", "Width", "18000");
        store.save("frmParameters", "Height", "6750");
        window.setWindowState(Qt::WindowNoState);
        QApplication::processEvents();
        const QRect frame = window.frameGeometry();
        EXPECT_FALSE(window.isMaximized());
        EXPECT_TRUE(screen.contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    }));
}

} // namespace
