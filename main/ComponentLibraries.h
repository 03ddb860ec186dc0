#pragma once

#include <QString>

// The operations of the component libraries that the main program's commands call. Each
// call creates the library's class (which loads the published settings), runs the one
// operation (its windows are modal) and releases the object (which writes the settings
// back) before it returns.
enum class LibraryOperation {
    // HMIClass
    ShowfrmHMIKVX,
    ShowfrmHMIZRT,
    ShowfrmHMIYBN,
    ShowfrmModem,
    ShowfrmBasicApplication,
    ShowfrmAlwaysLocalCommand,
    ShowfrmAlwaysRemoteCommand,
    ShowfrmMultispeed,
    ShowfrmLocalRemoteCommand,
    ShowfrmLocalCommand,
    // CommunicateClass
    ShowfrmCommSettings,
    ShowParametersOffLineEditor,
    ShowReading,
    ShowCopy,
    ShowfrmParametersMonitoring,
    // ChartClass
    AcquireVar,
    CreateChart,
    // DataClass
    showfrmApplication,
    showfrmCustomer,
    showfrmEndUser,
    showfrmDrive,
    showfrmMotor,
    PrintAllData,
    // CopyClass
    ShowCopyFunction,
    IdentifyFirmwareVersion,
    // ToolsClass
    SelectLanguage,
    Options,
    Options_General,
    Options_BackColor,
    Options_SetAsDefault,
    DrivesNet,
    // UpdateClass
    UpdateWizard,
    // QuendaClass, FennixClass, OstivaClass: the commissioning wizards
    QuendaWizard,
    FennixWizard,
    OstivaWizard,
    // DocumentClass
    About,
    TechnicalSupport,
    Warning,
    License,
};

// One call: the operation, the drive address of the operations that take one, and the
// chart file of CreateChart.
struct LibraryCall
{
    LibraryOperation operation;
    int address = 0;
    QString text;
};

// "Class.Operation", e.g. "HMIClass.ShowfrmModem".
QString libraryOperationName(LibraryOperation operation);
// The name with its argument, e.g. "HMIClass.ShowfrmModem(7)"; for log lines and tests.
QString describeLibraryCall(const LibraryCall &call);

// The door to the libraries. The program passes the installed libraries to its main
// window; tests pass one that records the calls.
class ComponentLibraries
{
public:
    virtual ~ComponentLibraries() = default;
    // Runs one operation; the text result is that of IdentifyFirmwareVersion, else "".
    virtual QString call(const LibraryCall &call) = 0;
};
