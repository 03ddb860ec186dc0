#pragma once

#include "link/PellorClass.h"

#include <QString>
#include <memory>

// The deliverable's serial link to the drives and the routines through which it reads
// and writes a parameter or basic variable of the drive at an address. They look up the
// drive-type id (from the address's model in guDrive) and, for a parameter, the unit code
// (from guParameter), so callers pass only address, number and value. Everything runs on
// the GUI thread; each read or write blocks it for one exchange.
//
// Records: the reads and writes read guDrive and guParameter.
//
//   SerialPortInitialize();               // when the window or operation starts
//   const tCommResult r = Parameter_Receive(address, 100);
//   if (!r.blnError) show(r.strValue);
//   const int code = Parameter_Send(address, 100, text);
//   if (code != 0) CommParameterError(code, 100);
//   SerialPortKill();                     // when it ends

// The deliverable's link object: empty until SerialPortInitialize and after SerialPortKill.
extern std::unique_ptr<PellorClass> gobjPellor;

// The result of one read.
struct tCommResult
{
    bool blnError = false; // true when the read failed
    double dblValue = 0; // the value as a number; 0 after a failure
    QString strValue; // the value in the user's notation; "" after a failure
};

// Creates a new link object (it loads the published settings) and opens the configured
// port. A port that did not open shows up as failing reads and writes.
void SerialPortInitialize();
// Closes the port and releases the object (which writes the settings back).
void SerialPortKill();

// Address 1..30, parameter 0..999. Writes give PellorClass's codes: 0 written, 1 not
// written, 2 not numeric, 3 out of range; they show no message. Parameter_Send writes
// nothing (1) while no description is loaded for the address (no parameter of it exists in
// guParameter): the value would go out without its unit.
tCommResult Parameter_Receive(int intDriveAddress, int intParameter);
int Parameter_Send(int intDriveAddress, int intParameter, const QString &strParameterContent);
// Address 0..30, basic variable 0..9, with the caller's unit code (7 throughout).
tCommResult BasicVariable_Receive(int intDriveAddress, int intBasicVariable, int intUnit);
int BasicVariable_Send(
    int intDriveAddress, int intBasicVariable, const QString &strValue, int intUnit);

// The user's message for a write that gave code 1, 2 or 3, in the current language.
void CommParameterError(int intErrorCode, int intParameter);
void CommBasicVariableError(int intErrorCode, int intBasicVariable);

// Whether the serial port can be opened, tested with a link object of its own.
bool IsCommPortAvailable(int intSerialPort);
