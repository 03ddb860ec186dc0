/*
 * Prepares a drive's description and parameter file on disk, opens the parameter window through
 * the library's own commands and plays the user at it. The files have to be written before a
 * command runs, since it loads them while the window opens. The command stays inside the modal
 * window until that closes, so withWindow registers its handler with the script first and calls
 * the command afterwards; the handler runs the test's body and then closes the window if needed.
 * The other helpers turn grid state into strings a test can compare, or send clicks and keys to
 * the widgets.
 */
#include "GridFixture.h"

#include "common/Paths.h"
#include "common/Settings.h"
#include "drivecomm/ValueEntry.h"
#include "parameters/ParameterGridCommands.h"
#include "parameters/ParameterGridView.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

void GridTest::SetUp()
{
    ParametersTest::SetUp();
    drivers = base + QStringLiteral("/Drivers");
    QDir().mkpath(drivers);
    MyConf.strMaximizedfrmParameters = QStringLiteral("No");
    publishSettings();
}

void GridTest::useDescriptionText(const QString &model, const QStringList &lines, int address)
{
    MyTarvenhold.strDrivers = drivers;
    setTestDrive(address, model, QString::fromLatin1(kFirmware));
    MyProject.intSelectedDrive = address;
    QString exact;
    // The Drivers folder, the model and the firmware are set before this call, because the driver
    // file's name is worked out from them for the address.
    const QString path = ConcFileName_CommunicationDriver(address, exact);
    // A failing ASSERT returns from this helper alone; the calling test records the failure and
    // goes on.
    ASSERT_FALSE(exact.isEmpty());
    writeTestFile(exact, lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
}

void GridTest::useDescription(const QString &model, const QString &fixture, int address)
{
    const QByteArray text = readTestFile(dataFile(fixture));
    ASSERT_NE(text, "<missing>") << qPrintable(fixture);
    QStringList lines;
    for (const QByteArray &line : text.split('\n'))
        lines << QString::fromLatin1(line).remove(u'\r');
    // Text ending in CR LF splits into its lines plus one empty piece. That piece is dropped
    // because useDescriptionText adds the closing CR LF itself and the file would otherwise end in
    // a blank line.
    if (lines.last().isEmpty())
        lines.removeLast();
    useDescriptionText(model, lines, address);
}

void GridTest::useParameterFile(const QString &fixture, int address)
{
    writeTestFile(parameterFile(address), readTestFile(dataFile(fixture)));
}

void GridTest::useParameterLines(const QStringList &lines, int address)
{
    writeTestFile(parameterFile(address), (lines.join(QStringLiteral("\r\n")) + "\r\n").toLatin1());
}

QString GridTest::parameterFile(int address) const
{
    // Two digits with a leading zero: address 5 gives 05.par.
    return project + QStringLiteral("/%1.par").arg(address, 2, 10, QChar(u'0'));
}

bool GridTest::withWindow(
    const std::function<void()> &command, const std::function<void(frmParameters &)> &act)
{
    // On a slow machine the window's own first poll may come before the script: the script
    // then runs inside that poll's events, where a poll of the test's would do nothing, so
    // it comes back once the window's poll is over.
    std::function<void(QWidget *)> handler = [&](QWidget *widget) {
        auto *window = qobject_cast<frmParameters *>(widget);
        ASSERT_TRUE(window);
        if (window->polling()) {
            script.on(QStringLiteral("frmParameters"), handler);
            return;
        }
        act(*window);
        // A body that pressed OK has closed the window already. Otherwise the changed flag is
        // cleared before reject, as the window is to close without saving.
        if (window->isVisible()) {
            window->grid().blnContentChanged = false;
            window->reject();
        }
    };
    script.on(QStringLiteral("frmParameters"), handler);
    // Counted before the command, so that a window handled earlier in the same test does not make
    // the result true.
    const int before = script.handled(QStringLiteral("frmParameters"));
    command();
    return script.handled(QStringLiteral("frmParameters")) > before;
}

bool GridTest::offline(const std::function<void(frmParameters &)> &act, int address)
{
    return withWindow([address] { ShowParametersOffLineEditorCommand(address); }, act);
}

bool GridTest::online(const std::function<void(frmParameters &)> &act, int address,
    const frmParameters::OperatingModeCheck &check)
{
    return withWindow([address, check] { ShowfrmParametersMonitoringCommand(address, check); },
        [&](frmParameters &window) {
            // The test runs the polls itself.
            window.tmrMonitoring()->setInterval(3600 * 1000);
            // Starting again puts the new interval into effect: the next poll of the timer's own
            // is an hour away, while the timer still counts as running.
            window.tmrMonitoring()->start();
            act(window);
        });
}

QStringList GridTest::dump(const ParameterGridModel &grid)
{
    static const QMap<RowKind, QString> kinds{{RowKind::Heading, "heading"},
        {RowKind::Parameter, "parameter"}, {RowKind::Secondary, "secondary"},
        {RowKind::Group, "group"}};
    const auto colour = [&](int row, int column) {
        const GridCell &cell = grid.cell(row, column);
        return QStringLiteral("%1/%2").arg(cell.backColor, 0, 16).arg(cell.foreColor, 0, 16);
    };
    QStringList lines;
    // Hidden rows are listed too, so a line's index in the result is the row's index in the grid.
    for (int row = 0; row < grid.rows(); ++row) {
        QStringList texts;
        for (int column = 0; column < kGridColumns; ++column)
            texts << grid.text(row, column);
        lines << QStringLiteral("%1 %2 %3 [%4] pxxx=%5 setting=%6 comparison=%7")
                     .arg(row)
                     .arg(kinds.value(grid.kind(row)))
                     .arg(grid.isShown(row) ? "shown" : "hidden")
                     .arg(texts.join(u'|'))
                     .arg(colour(row, ColPxxx))
                     .arg(colour(row, ColUserSetting))
                     .arg(colour(row, ColComparison));
    }
    return lines;
}

QStringList GridTest::played() const
{
    QStringList names;
    for (const RecordedSounds::Sound &sound : sounds.played)
        names << QFileInfo(sound.path).fileName();
    return names;
}

QStringList GridTest::rowsReadOnScreen(frmParameters &window)
{
    const ParameterGridModel &grid = window.grid().model();
    const int top = window.msgParameters()->topRow();
    QStringList names;
    for (int row = top; row < top + window.msgParameters()->rowsOnScreen(); ++row) {
        if (grid.isShown(row) && !grid.pxxx(row).isEmpty())
            names << grid.pxxx(row);
    }
    return names;
}

void GridTest::clickRow(frmParameters &window, int row)
{
    ParameterGridView *view = window.msgParameters();
    // The row is scrolled into view before its rectangle is taken, since visualRect is relative to
    // the viewport and a click outside that would miss the cell.
    view->showRow(row);
    const QRect cell = view->visualRect(view->model()->index(row, ColUserSetting));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
}

void GridTest::clickRow(frmParameters &window, const QString &name)
{
    clickRow(window, window.grid().model().findRow(name));
}

void GridTest::type(frmParameters &window, const QString &text)
{
    // Selecting the old text makes the first key replace it instead of adding to it.
    window.txtNew()->selectAll();
    QTest::keyClicks(window.txtNew(), text);
    QTest::keyClick(window.txtNew(), Qt::Key_Return);
}

QString GridTest::setting(frmParameters &window, const QString &name)
{
    const ParameterGridModel &grid = window.grid().model();
    return grid.text(grid.findRow(name), ColUserSetting);
}
