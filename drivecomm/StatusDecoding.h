#pragma once

#include <QString>

// The decoding of a drive's status word into named flags and texts, one record per drive
// family. A keypad or monitoring window reads the status, calls the decoder and reads the
// record within the same tick. Each decoder overwrites only the fields it names; the
// others keep their values between calls. The fault texts are the windows' to fill from
// the codes; the decoders only clear them. Bit k is bit k of the status value rounded to
// an integer.
//
// Records: the AnalyseStatus routines read guDrive and guParameter.

// Inverters (KVX models, XKA-01, DQV-04 in the inverter keypad).
struct tKVXStatus
{
    bool blnDirection = false; // bit 10: clockwise
    bool blnFault = false; // bit 15
    int intFaultCode = 0; // low byte, while a fault is shown
    QString strFaultText;
    bool blnGeneralEnable = false; // bit 9
    bool blnJog = false; // bit 11
    bool blnLocRem = false; // bit 12
    bool blnRunning = false; // bit 8
    bool blnUndervoltage = false; // bit 13
    bool blnResetFault = false; // a fault the keypad may reset
    QString strStatus; // "E05", "SUB", "RUN" or "READY"
};

// DC drives.
struct tDQVStatus
{
    bool blnDirection = false; // bit 10: clockwise
    bool blnError = false; // bit 11 clear
    int intFaultCode = 0; // low byte
    QString strFaultText;
    bool blnGeneralEnable = false; // bit 9
    bool blnRunning = false; // bit 8
    bool blnResetFault = false;
    QString strState; // P004: NoDefinedState, DefinedState, "?????", or "" when unread
    bool blnFault = false; // bit 12 clear
    bool blnJogPlus = false; // bit 13
    bool blnJogMinus = false; // bit 14
};

// Soft-starters.
struct tZRTStatus
{
    bool blnAcceleration = false; // bit 3
    bool blnResetFault = false;
    bool blnCurrentLimit = false; // bit 4
    bool blnDCBraking = false; // bit 9
    bool blnDeceleration = false; // bit 7
    bool blnDirection = false; // bit 11 clear: clockwise
    bool blnEnergySave = false; // bit 6
    bool blnFault = false; // bit 15
    bool blnFullVoltage = false; // bit 5
    bool blnGeneralEnable = false; // bit 1
    bool blnJog = false; // bit 2
    bool blnPowerSupply = false; // bit 14
    bool blnRunning = false; // bit 0
    bool blnReversing = false; // bit 10
    int intHwErrorCode = 0; // low byte of the error number
    int intSwErrorCode = 0; // from its high byte; up to 0xFF00 on a ZRT-05/06
    QString strHwErrorText;
    QString strSwErrorText;
    bool blnStatusBit8 = false;
    bool blnStatusBit12 = false;
    bool blnStatusBit13 = false;
};

// Servo drives.
struct tYBNStatus
{
    bool blnFault = false;
    int intFaultCode = 0;
    QString strFaultText;
    bool blnResetFault = false;
};

extern tKVXStatus guKVXStatus;
extern tDQVStatus guDQVStatus;
extern tZRTStatus guZRTStatus;
extern tYBNStatus guYBNStatus;

void AnalyseStatusKVX(double dblStatus);
// Also reads P004 of the current drive (gintDriveAddress) through gobjPellor; its state
// texts are ids 1179 and 1180 of the calling deliverable's table.
void AnalyseStatusDQV(double dblStatus);
// The error number is basic variable 2 of a soft-starter; the model of the current drive
// decides how its high byte reads.
void AnalyseStatusZRT(double dblStatus, double dblErrorNr);
// By the current drive's model; a YBN-05 in fault also reads P014 through gobjPellor.
void AnalyseStatusYBN(double dblStatus);

// The text a window shows for content `strContent` of parameter `n` of a model: a
// non-numeric content unchanged; the KVX-05/KVX-09 status P006 as strStatus; the KVX-09
// fault history (P014..P017, P060..P065) as "--" from 13107 on; "" for the models whose
// values are not shown (KVX-02, -03, -04, -06 and unknown texts).
QString ConvertToUserValue(int n, const QString &strContent, const QString &model);
