#pragma once

#include "ControlSchemes.h"
#include "ParameterList.h"
#include "SetupWindow.h"
#include "wizards/modecheck/CommissioningCheck.h"

#include <QPixmap>
#include <array>
#include <vector>

class MacroFileControls;
class MacroFileNameBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// The window of a standard control scheme of a KVX-09: always remote, always local,
// multispeed, local/remote or local command (`SchemeKind`). The user makes the scheme's
// choices; the window shows the parameter lines each gives and the functions of the
// control terminals, warns when two choices claim one terminal, sends the lists to the
// drive, keeps the choices in a macro file and prints them. The always-remote/local and
// multispeed windows also take the eight fixed speeds P124..P131. What each scheme
// writes comes from ControlSchemes.h; this window only shows and edits.
// Works on gintDriveAddress, whose driver the launcher has loaded; sends through the
// project's selected address as the send bracket does. Its place is kept in the section of
// its window name. Runs on the GUI thread.
// Records: reads MyConf, MyProject, MyTarvenhold, guDrive; writes guParameter (the
// address's parameter file is loaded into it).
class frmControlScheme : public SetupDialog
{
    Q_OBJECT
public:
    frmControlScheme(
        SchemeKind kind, const CommissioningWizards &wizards, QWidget *parent = nullptr);

    SchemeKind kind() const { return m_definition.kind; }
    const tSchemeBuild &scheme() const { return m_build; }
    MacroFileControls *macroFile() const { return m_file; }

    void choiceClicked(int choice);
    void cmdSend_Click();
    void cmdSave_Click();
    void cmdPrint_Click();
    void cmdReadFromProjectMultispeedParameters_Click();
    void cmdReadFromDriveMultispeedParameters_Click();
    void cmdHelpDIx_Click();
    void ReadMacroFile(const QString &fileName);

private:
    void buildControls();
    void buildSpeedBoxes(QWidget *parent);
    void Form_Load();
    void FillChoiceLists();
    void BuildParameterLists();
    void EnableSendButton();
    void EnableMultispeedValues(bool enabled);
    void EnableSpeedBoxes(int speeds);
    void ShowMultispeedData(const std::array<QString, 8> &values);
    void CheckMultispeedValue(QLineEdit *box);
    bool speedBoxesAreNumbers();
    std::vector<int> choices() const;
    QString chosenText(int choice) const;
    void printSpeedLines(platform::Printer &printer);

    const tSchemeDefinition &m_definition;
    CommissioningWizards m_wizards;
    tSchemeBuild m_build;
    tParameterList arrintMultispeed{};
    MacroFileControls *m_file = nullptr;
    std::vector<QComboBox *> m_combos;
    std::vector<QPlainTextEdit *> m_descriptions;
    std::vector<QLineEdit *> m_speedBoxes; // P124..P131
    std::vector<QLabel *> m_speedLabels;
    QTableWidget *flexConnector;
    QLabel *picConnector = nullptr;
    QLabel *lblP133 = nullptr;
    QLabel *lblP133Value = nullptr;
    QLabel *lblP134 = nullptr;
    QLabel *lblP134Value = nullptr;
    MacroFileNameBox *rtfFileName;
    QPushButton *cmdBrowse;
    QPushButton *cmdSave;
    QPushButton *cmdSend;
    QPushButton *cmdPrint;
    QPushButton *cmdSendP204;
    QPushButton *cmdViewConnectorDetails;
    QPushButton *cmdReadFromProjectMultispeedParameters = nullptr;
    QPushButton *cmdReadFromDriveMultispeedParameters = nullptr;
    QPushButton *cmdHelpDIx = nullptr;
};

// The wiring sketch of the local/remote and local command windows, 107 x 480 pixels, lined
// up with the 30 rows of the terminal grid; the English one draws its switches apart from
// the Portuguese and Spanish one. Empty for the other schemes.
QPixmap WiringSketch(SchemeKind kind, bool english);
