#pragma once

#include "platform/Export.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <memory>

// The serial link to the drives: the only way the program talks to a drive.
// Everything runs on the caller's (GUI) thread; an exchange blocks it until answered or timed out.
//
// An object owns one serial port. Create it (it loads the published settings), open the
// port, read and write, close the port and release the object (it writes the settings
// back). The kept value, the P208/P210/P529 contents and the telegram time-out belong
// to the library, shared by every object of the process.
//
// Records (its own copies): created, it writes MyConf, MyProject, guDrive; then reads them.
//
//   auto link = std::make_unique<PellorClass>();
//   link->SerialPortOpen();
//   if (link->ReadParameter(address, driveTypeId, 100, unit) == PellorClass::kReadOk)
//       show(link->ReadstrValue());
//   link->SerialPortClose();
class TARVENHOLD_EXPORT PellorClass
{
public:
    // Results of ReadParameter and ReadBasicVariable.
    static constexpr qint16 kReadOk = 0; // the value is kept for ReadstrValue/ReaddblValue
    static constexpr qint16 kReadFailed = 4; // no valid answer within the attempts
    // Results of WriteParameter and WriteBasicVariable.
    static constexpr qint16 kWritten = 0; // the drive acknowledged
    static constexpr qint16 kNotWritten = 1; // no answer, a refusal or any other answer
    static constexpr qint16 kNotNumeric = 2; // nothing was sent
    static constexpr qint16 kOutOfRange = 3; // nothing was sent

    PellorClass();
    ~PellorClass();
    PellorClass(const PellorClass &) = delete;
    PellorClass &operator=(const PellorClass &) = delete;

    // Sends the text as it is, one byte per character, outside the drive protocol (the
    // modem window's commands); failures are ignored.
    void WriteOutput(const QString &strTxBuffer);
    // In modem mode each request is followed by the modem delay before the answer wait.
    void IndicateModem(bool blnModem);
    // All bytes waiting at the port; empty when none.
    QByteArray ReadInput();

    // Conversions without a telegram: the user's text to the drive integer (kept as the
    // number, "" gives 0), and the drive integer to the user's text (kept as the text,
    // and as the number when it is one).
    void ConverteNotacaoUsuarioStringParaBinario(int intUnit, const QString &strValue);
    void ConverteBinarioParaNotacaoUsuarioString(int intUnit, double dblValue);

    // The contents of P208 (rated speed), P210 and P529 that units 67..74 depend on.
    void WriteP208Content(int intP208Content);
    void WriteP210Content(int intP210Content);
    void WriteP529Content(int intP529Content);

    // The number comes before the unit. The drive-type id is one character ("9" for a
    // drive of unknown type); addresses are 0..31, parameters 0..999, basic variables
    // 0..9 (anything else fails without sending).
    qint16 ReadParameter(
        int intDriveAddress, const QString &driveTypeId, int intParameter, int intUnit);
    qint16 ReadBasicVariable(
        int intDriveAddress, const QString &driveTypeId, int intBasicVariable, int intUnit);
    qint16 WriteParameter(int intDriveAddress, const QString &driveTypeId, int intParameter,
        int intUnit, const QString &strValue);
    qint16 WriteBasicVariable(int intDriveAddress, const QString &driveTypeId, int intVariable,
        int intUnit, const QString &strValue);

    // Whether port `intPort` can be opened and closed again; the object keeps that port
    // number. False at once when it cannot.
    bool IsSerialPortOk(int intPort);
    // SerialPortOpen takes the port number from the options and overrides this.
    void SetSerialPortNumber(int intPort);
    // Opens the port of the options at "9600,e,7,1"; a busy or missing port is tried
    // 21 times, 5 ms apart, before False.
    bool SerialPortOpen();
    void SerialPortClose();

    bool ReadCDHolding();
    bool ReadCTSHolding();
    bool ReadRTS();
    bool ReadDTR();
    double ReaddblValue() const;
    QString ReadstrValue() const;
    void WriteDTR(bool blnDTR);
    void WriteRTS(bool blnRTS);

private:
    struct Private;
    std::unique_ptr<Private> d;
};
