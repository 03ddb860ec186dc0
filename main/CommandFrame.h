#pragma once

#include "ComponentLibraries.h"

#include <QString>

// The step every command ends with: the Help folder becomes the current folder, the help
// file of the language is selected again, the main window's help context becomes 1, the
// status panel is emptied with the default pointer, and the main window takes the focus.
// It changes neither the command state nor the project.
// Records: reads MyConf (the language of the help file).
void EndCommand();

// The frame of one command procedure, kept on its stack. It runs the shared steps of a
// library command and makes sure of its end on every path: once the busy state is on,
// leaving the scope chooses the state again unless the command did; once the settings are
// published or a library is called, leaving the scope runs the end step unless the
// command did; leaving through a failure always runs the end step. Commands nest; the
// window refuses to close while any runs.
//
//   CommandScope command;
//   command.hourglass();
//   command.busy();
//   command.events();
//   command.publish();
//   command.call(LibraryOperation::ShowfrmModem, MyProject.intSelectedDrive);
//   command.rereadOptions();
//   command.applyState();
//   command.end();
class CommandScope
{
public:
    CommandScope();
    ~CommandScope();
    CommandScope(const CommandScope &) = delete;
    CommandScope &operator=(const CommandScope &) = delete;

    // True while a command procedure runs.
    static bool running();

    void hourglass();
    // The busy table: every command off until the state is chosen again.
    void busy();
    // Lets pending window events run once.
    void events();
    // Publishes the options, the project and the folders (ClassVars_Write).
    // Records: reads MyConf, MyProject.
    void publish();
    // Creates the library's class, runs the one operation, releases the object.
    QString call(LibraryOperation operation, int address = 0, const QString &text = {});
    // Takes back what the library may have changed: the options, or all three sections
    // and the project's drive records.
    // Records: writes MyConf.
    void rereadOptions();
    // Records: writes MyConf, MyProject, guDrive.
    void rereadAll();
    // Records: reads MyProject, guDrive.
    void applyState();
    // Records: reads MyConf (EndCommand).
    void end();
    // The rest of the command (opening the project again) runs the end step itself.
    void endIsElsewhere();

private:
    bool m_stateOwed = false;
    bool m_endOwed = false;
    int m_uncaughtOnEntry;
};
