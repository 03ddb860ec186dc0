#pragma once

#include "conversion/ProjectStore.h"

#include <QString>
#include <QStringList>

// What the project conversion command needs of the main program: its project model and
// two of its small dialogs. The main window's command passes an object over its own
// routines; every call runs on the GUI thread and returns when its window has closed.
// The store's part (SetCurrentProject, WriteMainFileHeader, InputBox) is ProjectStoreHost.
class ProjectConversionHost : public ProjectStoreHost
{
public:
    // The project model: open a project by name (closing the open one first), and tell
    // whether the address has a parameter file (showing the message with its path when it
    // has none).
    virtual void OpenProject(const QString &strProjectName) = 0;
    virtual bool ParameterFileExists(int intAddress) = 0;

    // The choice dialog, set up in this order: help context, title, the caption of the
    // list, the message, the list with the entry at `selected` chosen (-1: none).
    struct Choice
    {
        int helpContext = 0;
        QString title;
        QString label;
        QString message;
        QStringList items;
        int selected = -1;
    };
    struct ChoiceResult
    {
        bool ok = false; // OK was pressed
        QString selection; // the chosen text
    };
    virtual ChoiceResult chooseFromList(const Choice &choice) = 0;
};
