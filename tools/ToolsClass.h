#pragma once

#include "platform/Export.h"

// The tools library: the language choice, the options window (whole, or one tab alone)
// and the drives network. Each method opens its window modally and returns when the user
// has closed it; what the user changes reaches the caller through the settings store
// when the object is released (the options and the language) or through the project's
// files (the drives network).
//
// Everything runs on the GUI thread.
//
//   auto tools = std::make_unique<ToolsClass>();   // loads the settings last published
//   tools->Options();                              // modal; returns when it closes
//   tools.reset();                                 // writes the settings back
//
// Reads and writes MyConf, MyProject and MyTarvenhold; DrivesNet loads guDrive.
class TARVENHOLD_EXPORT ToolsClass
{
public:
    // Loads the settings last published (options, project, folders, language).
    ToolsClass();
    // Writes this library's copy of the settings back.
    ~ToolsClass();
    ToolsClass(const ToolsClass &) = delete;
    ToolsClass &operator=(const ToolsClass &) = delete;

    void SelectLanguage();
    // The options window with its five tabs, on the tab it was last closed on.
    void Options();
    // The options window with one tab only: General, Startup, Background color, Standard.
    void Options_General();
    void Options_Debug();
    void Options_BackColor();
    void Options_SetAsDefault();
    void DrivesNet();
};
