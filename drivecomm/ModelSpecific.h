#pragma once

#include <QString>
#include <QtGlobal>

// Parameters of some models that cannot be read or shown by the plain rule (read with the
// unit code of the description): their scale depends on another parameter, their value
// is computed from two others, or their description changes with the control mode.
//
// Records: all read guDrive and guParameter; the Atualiza routines write guParameter.

// For the current drive (gintDriveAddress, read through gobjPellor): true when its model
// has a rule for parameter n, which then ran and set strValue ("" when a parameter the
// rule needs did not answer; unchanged when only the final read failed); false, without
// a telegram, when the caller must read the parameter the plain way.
//   KVX-09 P001, P002: P210 is handed to the link first; P040: P529 likewise.
//   KVX-08 P002: P005 x P208 with two decimals.
//   DQV-04 P032, P033: read with the unit that P014 selects (0: 26, 1: 20).
bool ReadIfExceptionParameter(int n, QString &strValue);

// For a KVX-09 at the address, from the contents already loaded: in the vector control
// modes (stored P202 of 3 or 4) P169 takes the unit code of entry 991. False, after
// message InvalidP202 of the calling deliverable's table, when the stored P202 is not a
// number.
// True for every other model.
bool AtualizaDriverComunicacaoBaseadoPxxx(int address);
// The same from P202 read from the drive at the address through gobjPellor. When that
// read fails the user is asked (ControlModeReadError, ContinueWithoutControlMode) whether
// to go on: false for No.
bool AtualizaDriverComunicacao(int address);

// The two bytes of a 16-bit drive value as the keypad memory image stores them
// (low byte first); negative values give the bytes of their two's complement.
void ConverteInteiroparaByteLowEHigh(int value, quint8 &bytEnderLow, quint8 &bytEnderHigh);
