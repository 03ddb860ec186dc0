/*
 * Carries out library calls by mapping each LibraryOperation to one method of one library class.
 * Control enters through call, the switch picks the case, and a temporary object lives just long
 * enough for that one method. No library object is kept between calls, so nothing carries over
 * from one to the next except through the settings that the objects load and write back. Callers
 * must therefore publish their settings before a call and read them back only after it has
 * returned.
 */
#include "InstalledLibraries.h"

#include "auxwindows/document/DocumentClass.h"
#include "charts/ChartClass.h"
#include "keypad/HMIClass.h"
#include "keypadcopy/CopyClass.h"
#include "parameters/CommunicateClass.h"
#include "records/DataClass.h"
#include "tools/ToolsClass.h"
#include "wizards/fennix/FennixClass.h"
#include "wizards/ostiva/OstivaClass.h"
#include "wizards/quenda/QuendaClass.h"
#include "wizards/update/UpdateClass.h"

#include <memory>
#include <stdexcept>

// Each operation creates its class, calls it once and releases it on return, so the
// object writes its copy of the settings back before the command goes on.
QString InstalledLibraries::call(const LibraryCall &call)
{
    int address = call.address; // the by-reference operations get a copy
    // Inside this body the name call means the parameter, which hides the method of the same name.
    // There is no default case, so a compiler that checks enum switches can point out an operation
    // that was added without a case.
    switch (call.operation) {
    case LibraryOperation::ShowfrmHMIKVX:
        // The unnamed unique_ptr is destroyed at the end of this statement, so the object is gone
        // before the return below runs. Holding it in a variable would delay the release to the
        // end of the scope. If the method throws, the object is still destroyed while the
        // exception passes through.
        std::make_unique<HMIClass>()->ShowfrmHMIKVX(address);
        return {};
    case LibraryOperation::ShowfrmHMIZRT:
        std::make_unique<HMIClass>()->ShowfrmHMIZRT(address);
        return {};
    case LibraryOperation::ShowfrmHMIYBN:
        std::make_unique<HMIClass>()->ShowfrmHMIYBN(address);
        return {};
    case LibraryOperation::ShowfrmModem:
        std::make_unique<HMIClass>()->ShowfrmModem(address);
        return {};
    case LibraryOperation::ShowfrmBasicApplication:
        std::make_unique<HMIClass>()->ShowfrmBasicApplication(address);
        return {};
    case LibraryOperation::ShowfrmAlwaysLocalCommand:
        std::make_unique<HMIClass>()->ShowfrmAlwaysLocalCommand(address);
        return {};
    case LibraryOperation::ShowfrmAlwaysRemoteCommand:
        std::make_unique<HMIClass>()->ShowfrmAlwaysRemoteCommand(address);
        return {};
    case LibraryOperation::ShowfrmMultispeed:
        std::make_unique<HMIClass>()->ShowfrmMultispeed(address);
        return {};
    case LibraryOperation::ShowfrmLocalRemoteCommand:
        std::make_unique<HMIClass>()->ShowfrmLocalRemoteCommand(address);
        return {};
    case LibraryOperation::ShowfrmLocalCommand:
        std::make_unique<HMIClass>()->ShowfrmLocalCommand(address);
        return {};
    case LibraryOperation::ShowfrmCommSettings:
        // Operations without an argument ignore whatever address the call carries.
        std::make_unique<CommunicateClass>()->ShowfrmCommSettings();
        return {};
    case LibraryOperation::ShowParametersOffLineEditor:
        std::make_unique<CommunicateClass>()->ShowParametersOffLineEditor(address);
        return {};
    case LibraryOperation::ShowReading:
        std::make_unique<CommunicateClass>()->ShowReading(address);
        return {};
    case LibraryOperation::ShowCopy:
        std::make_unique<CommunicateClass>()->ShowCopy(address);
        return {};
    case LibraryOperation::ShowfrmParametersMonitoring:
        std::make_unique<CommunicateClass>()->ShowfrmParametersMonitoring(address);
        return {};
    case LibraryOperation::AcquireVar:
        std::make_unique<ChartClass>()->AcquireVar();
        return {};
    case LibraryOperation::CreateChart:
        // The only case that uses the text of the call, which names the chart file.
        std::make_unique<ChartClass>()->CreateChart(call.text);
        return {};
    case LibraryOperation::showfrmApplication:
        std::make_unique<DataClass>()->showfrmApplication();
        return {};
    case LibraryOperation::showfrmCustomer:
        std::make_unique<DataClass>()->showfrmCustomer();
        return {};
    case LibraryOperation::showfrmEndUser:
        std::make_unique<DataClass>()->showfrmEndUser();
        return {};
    case LibraryOperation::showfrmDrive:
        // A change the library makes to the address stays in the local copy. The caller's
        // LibraryCall is const and keeps its value, so a command cannot learn of another address
        // this way.
        std::make_unique<DataClass>()->showfrmDrive(address);
        return {};
    case LibraryOperation::showfrmMotor:
        std::make_unique<DataClass>()->showfrmMotor(address);
        return {};
    case LibraryOperation::PrintAllData:
        std::make_unique<DataClass>()->PrintAllData(address);
        return {};
    case LibraryOperation::ShowCopyFunction:
        std::make_unique<CopyClass>()->ShowCopyFunction(address);
        return {};
    case LibraryOperation::IdentifyFirmwareVersion:
        // The only case with a result to pass on. The returned string is built before the
        // temporary object is destroyed, so it stays valid after the release. An empty string is
        // also what the other operations return, and ReadFirmwareFromKeypad takes it to mean that
        // no version was read.
        return std::make_unique<CopyClass>()->IdentifyFirmwareVersion();
    case LibraryOperation::SelectLanguage:
        std::make_unique<ToolsClass>()->SelectLanguage();
        return {};
    case LibraryOperation::Options:
        std::make_unique<ToolsClass>()->Options();
        return {};
    case LibraryOperation::Options_General:
        std::make_unique<ToolsClass>()->Options_General();
        return {};
    case LibraryOperation::Options_BackColor:
        std::make_unique<ToolsClass>()->Options_BackColor();
        return {};
    case LibraryOperation::Options_SetAsDefault:
        std::make_unique<ToolsClass>()->Options_SetAsDefault();
        return {};
    case LibraryOperation::DrivesNet:
        std::make_unique<ToolsClass>()->DrivesNet();
        return {};
    case LibraryOperation::UpdateWizard:
        std::make_unique<UpdateClass>()->UpdateWizard();
        return {};
    case LibraryOperation::QuendaWizard:
        // The three wizards get the address straight from the call and not through the local copy.
        std::make_unique<QuendaClass>()->QuendaWizard(call.address);
        return {};
    case LibraryOperation::FennixWizard:
        std::make_unique<FennixClass>()->FennixWizard(call.address);
        return {};
    case LibraryOperation::OstivaWizard:
        std::make_unique<OstivaClass>()->OstivaWizard(call.address);
        return {};
    case LibraryOperation::About:
        std::make_unique<DocumentClass>()->About();
        return {};
    case LibraryOperation::TechnicalSupport:
        std::make_unique<DocumentClass>()->TechnicalSupport();
        return {};
    case LibraryOperation::Warning:
        std::make_unique<DocumentClass>()->Warning();
        return {};
    case LibraryOperation::License:
        std::make_unique<DocumentClass>()->License();
        return {};
    }
    // Each enumerator has a case that returns, so this is reached only by a value outside the
    // enum, such as one made by a cast. Throwing keeps such a call from passing as a successful
    // one with an empty result.
    throw std::logic_error("unknown library operation");
}
