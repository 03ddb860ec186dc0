#pragma once

#include "wizards/modecheck/CommissioningCheck.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QFileDialog;

// What the set-up windows share: the result and conflict messages, the send bracket, the
// macro-file name prompt and file dialog, and the openers of the factory-settings and
// connector windows. Everything runs on the GUI thread inside a modal set-up window.
//
//   RunSendBracket(wizards, [&] { return SendParameterList(list); });
//
// The wizards are those the operating-mode check starts for a KVX-09 waiting in a
// commissioning mode: the library passes the real ones, tests their stand-ins.

// Text 1327 then text 1224 when every write succeeded; text 1329 otherwise.
void ShowProgrammingResult(bool blnResult);
// Text 1328: a choice conflicts with another.
void ShowProgrammingConflict();

// The Send of a set-up window: asks text 1320, compares the drive with the project, opens
// the deliverable's link, runs the operating-mode check on the project's selected address
// (a drive still commissioning ends it without a message), runs `writes` (true when every
// write succeeded), closes the link and reports the result (ShowProgrammingResult).
// Records: reads MyConf, MyProject, guDrive.
void RunSendBracket(const CommissioningWizards &wizards, const std::function<bool()> &writes);

// Asks a file name (text 1199, title 1200). "" for an empty or cancelled answer; otherwise
// the project folder, "/", the answer as typed, "." and the extension. A name that would
// leave the project folder (a path, "..") is refused with a message and gives "".
// Records: reads MyProject, MyTarvenhold.
QString InputMacroFileName(const QString &strExtension);
// Prepares the open dialog: the project folder, existing files only, the one filter
// "Macro Files (*.<extension>)".
// Records: reads MyProject.
void SetMacroFileDialog(QFileDialog &dlgFileOpen, const QString &strExtension);

// Reads the parameters, in order, from the drive at `address` over a link object of its own
// (no drive comparison, no message); a read that fails gives an empty text.
// Records: reads guDrive, guParameter.
QStringList ReadParametersOverOwnLink(int address, const std::vector<int> &parameters);

// The factory-settings window for gintDriveAddress, modal, captioned text 1198.
void ShowfrmSetParameter(const CommissioningWizards &wizards);
// The connector window, modal, captioned "Terminal XC1 / Terminal XC1A".
void ShowfrmConnector();
