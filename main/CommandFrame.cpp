/*
 * Wraps a command in a stack object that remembers what it still owes. busy() owes a command
 * state, publish() and call() owe the end step, and the destructor pays whatever the command has
 * not settled itself. A depth counter shared by all scopes tells whether a command is running.
 */
#include "CommandFrame.h"

#include "CommandStates.h"
#include "MainLogging.h"
#include "MainWindowReset.h"
#include "common/HandOff.h"
#include "common/MousePointer.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "frmMain.h"

#include <QDir>
#include <exception>

namespace {
int gCommandDepth = 0;
} // namespace

void EndCommand()
{
    QDir::setCurrent(MyTarvenhold.strHelps);
    SelectHelpFile();
    if (gfrmMain)
        gfrmMain->setHelpContextId(1);
    ClearStatus();
    if (gfrmMain) {
        gfrmMain->activateWindow();
        gfrmMain->setFocus();
    }
}

CommandScope::CommandScope()
    : m_uncaughtOnEntry(std::uncaught_exceptions())
{
    ++gCommandDepth;
}

CommandScope::~CommandScope()
{
    // Compared with the count on entry, so a scope created while an earlier exception unwinds does
    // not take that one for its own failure.
    const bool failing = std::uncaught_exceptions() > m_uncaughtOnEntry;
    if (m_stateOwed)
        ApplyCommandState();
    if (m_endOwed || failing)
        EndCommand();
    // Lowered last, so running() stays true during the closing steps.
    --gCommandDepth;
}

bool CommandScope::running()
{
    return gCommandDepth > 0;
}

void CommandScope::hourglass()
{
    showHourglass();
}

void CommandScope::busy()
{
    CommandState_Busy();
    m_stateOwed = true;
}

void CommandScope::events()
{
    WaitForEventsToFinish(1);
}

void CommandScope::publish()
{
    // Noted before the work, so an exception caught within the command still leaves the end step
    // owed.
    m_endOwed = true;
    ClassVars_Write();
}

QString CommandScope::call(LibraryOperation operation, int address, const QString &text)
{
    m_endOwed = true;
    const LibraryCall call{operation, address, text};
    qCInfo(lcMain) << "calling" << describeLibraryCall(call);
    return gfrmMain->libraries().call(call);
}

void CommandScope::rereadOptions()
{
    WinReg_GetMyConf();
}

void CommandScope::rereadAll()
{
    ClassVars_Read();
}

void CommandScope::applyState()
{
    ApplyCommandState();
    m_stateOwed = false;
}

void CommandScope::end()
{
    EndCommand();
    m_endOwed = false;
}

void CommandScope::endIsElsewhere()
{
    // Cancels only the debt; a scope left by an exception still runs EndCommand.
    m_endOwed = false;
}
