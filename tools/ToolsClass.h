#pragma once

#include "platform/Export.h"

#include <QString>

// The tools library: the language choice, the options window (whole, or one tab alone)
// and the drives network. Each window opens modally; what the user changes reaches the
// caller through the settings store.
//
// Everything runs on the GUI thread.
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
    void Options();
    void Options_General();
    void Options_BackColor();
    void Options_SetAsDefault();
    void DrivesNet();
};
