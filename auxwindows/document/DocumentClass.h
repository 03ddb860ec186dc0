#pragma once

#include "platform/Export.h"

// The program's informational windows: about, technical-support contacts, safety warning
// and licence text. Each method shows its window modally and returns when the user has
// closed it. A window changes no setting but its own position.
//
// Everything runs on the GUI thread.
class TARVENHOLD_EXPORT DocumentClass
{
public:
    // Loads the settings last published (options, project, folders, language).
    // Records: writes MyConf, MyProject, guDrive.
    DocumentClass();
    // Writes this library's copy of the settings back. Records: reads MyConf, MyProject.
    ~DocumentClass();
    DocumentClass(const DocumentClass &) = delete;
    DocumentClass &operator=(const DocumentClass &) = delete;

    // Records (About, TechnicalSupport, License): read MyConf (the language).
    void About();
    void TechnicalSupport();
    void Warning();
    void License();
};
