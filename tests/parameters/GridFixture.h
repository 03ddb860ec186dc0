#pragma once

#include "ParametersFixture.h"
#include "parameters/ParameterGridModel.h"
#include "parameters/frmParameters.h"
#include "tests/support/RecordedSounds.h"
#include "tests/wizards/ModalScript.h"

#include <functional>

// A test of the parameter grid: the fixture descriptions of tests/parameters/data/grid
// (or the shipped ones) in a Drivers folder of the test's own, the grid's commands run as
// the library runs them, and the user played at the window once it shows.
class GridTest : public ParametersTest
{
protected:
    static constexpr int kAddress = 5;
    static constexpr auto kFirmware = "9.90";

    void SetUp() override;

    // The drive at the address gets `model` at firmware 9.90 and the fixture description
    // `fixture` (a file of data/grid) as its driver file in the language of the options.
    void useDescription(const QString &model, const QString &fixture, int address = kAddress);
    // The same with a description given as text (lines joined by CR LF).
    void useDescriptionText(const QString &model, const QStringList &lines, int address = kAddress);
    // The project's parameter file of the address: a fixture of data/grid, or lines.
    void useParameterFile(const QString &fixture, int address = kAddress);
    void useParameterLines(const QStringList &lines, int address = kAddress);
    QString parameterFile(int address = kAddress) const;

    // Runs `command` (which opens the window modally) and `act` with the window once it
    // shows; the window closes afterwards when `act` has left it open (without saving).
    // False when the window never showed.
    bool withWindow(
        const std::function<void()> &command, const std::function<void(frmParameters &)> &act);
    bool offline(const std::function<void(frmParameters &)> &act, int address = kAddress);
    bool online(const std::function<void(frmParameters &)> &act, int address = kAddress,
        const frmParameters::OperatingModeCheck &check = {});

    // The grid's rows, one line each: kind, shown, the texts of its eight cells and the
    // colours of PXXX, USER'S SETTING and COMPARISON.
    static QStringList dump(const ParameterGridModel &grid);
    // The texts of the messages shown, and the sounds played by name.
    QStringList played() const;
    // The rows on screen that a poll reads: shown rows with a PXXX, by name.
    static QStringList rowsReadOnScreen(frmParameters &window);

    // Clicks the USER'S SETTING cell of a row (or of the row named `name`) as a user does.
    static void clickRow(frmParameters &window, int row);
    static void clickRow(frmParameters &window, const QString &name);
    // Types the text into the entry box and presses Enter.
    static void type(frmParameters &window, const QString &text);
    // USER'S SETTING of the row named `name`.
    static QString setting(frmParameters &window, const QString &name);

    QString drivers;
    RecordedSounds sounds;
    ModalScript script;
};

inline QString dataFile(const QString &name)
{
    return QStringLiteral(PARAMETERS_TEST_DATA "/grid/") + name;
}
