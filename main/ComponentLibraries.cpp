/*
 * Turns a library call into readable text for logs and tests; no library is run from here. One
 * constant table pairs each LibraryOperation with its "Class.Operation" name and a flag saying
 * whether its argument is a drive address. Both public functions fetch their row through infoOf,
 * so the table is the only place where a name is spelled. An operation added to the enum needs a
 * row here as well as a case in InstalledLibraries::call.
 */
#include "ComponentLibraries.h"

namespace {

struct OperationInfo
{
    LibraryOperation operation;
    const char *name;
    // Decides whether describeLibraryCall prints the address; it has no effect on how the
    // operation is run.
    bool takesAddress;
};

// Rows are found by their operation value and not by position, so their order is free. Each
// enumerator has exactly one row.
constexpr OperationInfo kOperations[] = {
    {LibraryOperation::ShowfrmHMIKVX, "HMIClass.ShowfrmHMIKVX", true},
    {LibraryOperation::ShowfrmHMIZRT, "HMIClass.ShowfrmHMIZRT", true},
    {LibraryOperation::ShowfrmHMIYBN, "HMIClass.ShowfrmHMIYBN", true},
    {LibraryOperation::ShowfrmModem, "HMIClass.ShowfrmModem", true},
    {LibraryOperation::ShowfrmBasicApplication, "HMIClass.ShowfrmBasicApplication", true},
    {LibraryOperation::ShowfrmAlwaysLocalCommand, "HMIClass.ShowfrmAlwaysLocalCommand", true},
    {LibraryOperation::ShowfrmAlwaysRemoteCommand, "HMIClass.ShowfrmAlwaysRemoteCommand", true},
    {LibraryOperation::ShowfrmMultispeed, "HMIClass.ShowfrmMultispeed", true},
    {LibraryOperation::ShowfrmLocalRemoteCommand, "HMIClass.ShowfrmLocalRemoteCommand", true},
    {LibraryOperation::ShowfrmLocalCommand, "HMIClass.ShowfrmLocalCommand", true},
    {LibraryOperation::ShowfrmCommSettings, "CommunicateClass.ShowfrmCommSettings", false},
    {LibraryOperation::ShowParametersOffLineEditor, "CommunicateClass.ShowParametersOffLineEditor",
        true},
    {LibraryOperation::ShowReading, "CommunicateClass.ShowReading", true},
    {LibraryOperation::ShowCopy, "CommunicateClass.ShowCopy", true},
    {LibraryOperation::ShowfrmParametersMonitoring, "CommunicateClass.ShowfrmParametersMonitoring",
        true},
    {LibraryOperation::AcquireVar, "ChartClass.AcquireVar", false},
    {LibraryOperation::CreateChart, "ChartClass.CreateChart", false},
    {LibraryOperation::showfrmApplication, "DataClass.showfrmApplication", false},
    {LibraryOperation::showfrmCustomer, "DataClass.showfrmCustomer", false},
    {LibraryOperation::showfrmEndUser, "DataClass.showfrmEndUser", false},
    {LibraryOperation::showfrmDrive, "DataClass.showfrmDrive", true},
    {LibraryOperation::showfrmMotor, "DataClass.showfrmMotor", true},
    {LibraryOperation::PrintAllData, "DataClass.PrintAllData", true},
    {LibraryOperation::ShowCopyFunction, "CopyClass.ShowCopyFunction", true},
    {LibraryOperation::IdentifyFirmwareVersion, "CopyClass.IdentifyFirmwareVersion", false},
    {LibraryOperation::SelectLanguage, "ToolsClass.SelectLanguage", false},
    {LibraryOperation::Options, "ToolsClass.Options", false},
    {LibraryOperation::Options_General, "ToolsClass.Options_General", false},
    {LibraryOperation::Options_BackColor, "ToolsClass.Options_BackColor", false},
    {LibraryOperation::Options_SetAsDefault, "ToolsClass.Options_SetAsDefault", false},
    {LibraryOperation::DrivesNet, "ToolsClass.DrivesNet", false},
    {LibraryOperation::UpdateWizard, "UpdateClass.UpdateWizard", false},
    {LibraryOperation::QuendaWizard, "QuendaClass.QuendaWizard", true},
    {LibraryOperation::FennixWizard, "FennixClass.FennixWizard", true},
    {LibraryOperation::OstivaWizard, "OstivaClass.OstivaWizard", true},
    {LibraryOperation::About, "DocumentClass.About", false},
    {LibraryOperation::TechnicalSupport, "DocumentClass.TechnicalSupport", false},
    {LibraryOperation::Warning, "DocumentClass.Warning", false},
    {LibraryOperation::License, "DocumentClass.License", false},
};

const OperationInfo &infoOf(LibraryOperation operation)
{
    for (const OperationInfo &info : kOperations) {
        if (info.operation == operation)
            return info;
    }
    // Reached only if an enumerator has no row. Q_UNREACHABLE promises the compiler that this
    // cannot happen, so a missing row gives undefined behaviour and not an empty name.
    Q_UNREACHABLE();
}

} // namespace

QString libraryOperationName(LibraryOperation operation)
{
    return QString::fromLatin1(infoOf(operation).name);
}

QString describeLibraryCall(const LibraryCall &call)
{
    const OperationInfo &info = infoOf(call.operation);
    QString argument;
    // The table flag picks the argument: showfrmMotor with address 12 gives
    // "DataClass.showfrmMotor(12)". CreateChart shows its text instead, and the other operations
    // get empty brackets, as in "ChartClass.AcquireVar()", even if the caller filled in an address
    // or a text.
    if (info.takesAddress)
        argument = QString::number(call.address);
    else if (call.operation == LibraryOperation::CreateChart)
        argument = call.text;
    return QString::fromLatin1(info.name) + u'(' + argument + u')';
}
