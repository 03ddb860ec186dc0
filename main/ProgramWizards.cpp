/*
 * Builds the three wizard starters from one helper: each closure keeps its library operation by
 * value, and the address comes later, when launchWizard calls back.
 */
#include "ProgramWizards.h"

#include "ComponentLibraries.h"
#include "frmMain.h"

namespace {

std::function<void()> launcher(LibraryOperation operation)
{
    return [operation] {
        launchWizard([operation](int intDriveAddress) {
            gfrmMain->libraries().call(LibraryCall{operation, intDriveAddress, {}});
        });
    };
}

} // namespace

CommissioningWizards programCommissioningWizards()
{
    return {launcher(LibraryOperation::QuendaWizard), launcher(LibraryOperation::FennixWizard),
        launcher(LibraryOperation::OstivaWizard)};
}
