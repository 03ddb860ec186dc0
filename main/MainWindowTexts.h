#pragma once

#include <QString>

// The language-dependent texts of the main window and the keyed panels of its drive and
// project-name bars. Texts follow gintLanguage when they are set: at load, and again
// after the language and options commands.

// SetMenuCaptions, SetToolBarToolTips, SetDriveBarToolTips, SetStatusBarToolTips.
void SetMainWindowTexts();
// Every menu caption that has a text id (but the Macros menu and the debug item, which
// keep the texts of their design); shows the remote-information item only in a
// development run.
void SetMenuCaptions();
void SetToolBarToolTips();
void SetDriveBarToolTips();
void SetStatusBarToolTips();
// Appends the seven drive-bar panels with their pictures (Graphics/Icon/DriveBar).
void CreateDriveBarPanels();
// Appends the project-name panel, which takes the width left over.
void CreateProjectNamePanel();
