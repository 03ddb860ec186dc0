/*
 * Carries parameter and basic variable reads and writes to the drives through one shared link
 * object. SerialPortInitialize must create that object first and SerialPortKill releases it. In
 * between, an access checks its arguments and the object, adds the drive-type id and, for a
 * parameter, the unit code from guParameter, and hands over to the link. Reads come back as a
 * tCommResult, writes as a code that the two error routines turn into a message.
 */
#include "drivecomm/LinkAccess.h"

#include "CodeTexts.h"
#include "common/DriveModels.h"
#include "common/Messages.h"
#include "common/Records.h"
#include "drivecomm/DriveTypes.h"
#include "drivecomm/Logging.h"
#include "drivecomm/ParameterTable.h"
#include "platform/MessageBox.h"

std::unique_ptr<PellorClass> gobjPellor;

namespace {

// Refused arguments, an absent link object and a failed exchange all end in this same result, so a
// caller cannot tell them apart.
tCommResult failedRead()
{
    return {true, 0, {}};
}

// The read calls return just a code; number and text are fetched from the link object afterwards.
// Nothing else may use the link between the read and this step.
tCommResult resultOf(qint16 code)
{
    if (code != PellorClass::kReadOk)
        return failedRead();
    return {false, gobjPellor->ReaddblValue(), gobjPellor->ReadstrValue()};
}

QString driveTypeIdOf(int address)
{
    // The model is looked up on each access, so a changed strType counts from the next one.
    // Address 0 can arrive here from the basic variable routines, so guDrive needs an element 0
    // too.
    return Convert_DriveNameToDriveId(guDrive[std::size_t(address)].strType);
}

// A call outside the tables, or without the link, is the caller's fault: it is logged
// and the access fails without touching the drive.
bool parameterCallIsValid(int address, int parameter, const char *routine)
{
    // Both numbers later index guDrive and guParameter without a further check, so they are tested
    // before anything else.
    if (!isDriveAddress(address) || !isParameterNumber(parameter)) {
        qCCritical(lcDriveComm) << routine << "called with address" << address << "parameter"
                                << parameter;
        return false;
    }
    if (!gobjPellor) {
        qCCritical(lcDriveComm) << routine << "called without SerialPortInitialize";
        return false;
    }
    return true;
}

bool basicVariableCallIsValid(int address, const char *routine)
{
    // isDriveAddress would not do here, because address 0 is allowed for basic variables.
    if (address < 0 || address > kLastDriveAddress) {
        qCCritical(lcDriveComm) << routine << "called with address" << address;
        return false;
    }
    if (!gobjPellor) {
        qCCritical(lcDriveComm) << routine << "called without SerialPortInitialize";
        return false;
    }
    return true;
}

QString writeErrorText(int code, const QString &notWritten, int number)
{
    // Code 1 names the number that was not written; codes 2 and 3 speak of the value alone and
    // need no number.
    switch (code) {
    case 1:
        return notWritten + QString::number(number);
    case 2:
        return textOfLanguage(QStringLiteral("Não é valor numérico !"),
            QStringLiteral("It is not a numerical value !"),
            QStringLiteral("¡ No es valor numérico !"));
    case 3:
        return textOfLanguage(QStringLiteral("Valor desejado fora dos limites permitidos"),
            QStringLiteral("Parameter value out of range"),
            QStringLiteral("Valor deseado fuera de los límites permitidos"));
    default:
        return {};
    }
}

void showWriteError(const QString &text, int code)
{
    // Code 0 also ends here: reporting a successful write shows no box but leaves a warning in the
    // log.
    if (text.isEmpty()) {
        qCWarning(lcDriveComm) << "no write error message for code" << code;
        return;
    }
    QDMsg(text, platform::MessageStyle::Exclamation, currentHelpFile());
}

} // namespace

void SerialPortInitialize()
{
    gobjPellor = std::make_unique<PellorClass>();
    // The object stays in place even when the port did not open, so later accesses pass the test
    // for an absent link and fail in the link itself.
    if (!gobjPellor->SerialPortOpen())
        qCWarning(lcDriveComm) << "the serial port did not open";
}

void SerialPortKill()
{
    // Makes a second call, or one without SerialPortInitialize, harmless.
    if (!gobjPellor)
        return;
    gobjPellor->SerialPortClose();
    gobjPellor.reset();
}

tCommResult Parameter_Receive(int intDriveAddress, int intParameter)
{
    if (!parameterCallIsValid(intDriveAddress, intParameter, "Parameter_Receive"))
        return failedRead();
    // Unlike Parameter_Send, a read does not ask for a loaded description; it goes out with
    // whatever unit code the table holds.
    const int unit = guParameter[std::size_t(intDriveAddress)].intUnit[std::size_t(intParameter)];
    return resultOf(gobjPellor->ReadParameter(
        intDriveAddress, driveTypeIdOf(intDriveAddress), intParameter, unit));
}

int Parameter_Send(int intDriveAddress, int intParameter, const QString &strParameterContent)
{
    if (!parameterCallIsValid(intDriveAddress, intParameter, "Parameter_Send"))
        return PellorClass::kNotWritten;
    // Without a description the user's text would go out with no unit code behind it.
    if (!isDescriptionLoaded(intDriveAddress)) {
        qCCritical(lcDriveComm) << "Parameter_Send: no description loaded for address"
                                << intDriveAddress << "; parameter" << intParameter
                                << "not written";
        return PellorClass::kNotWritten;
    }
    // The unit is taken from the table at this moment, so a change such as the one
    // AtualizaDriverComunicacao makes for P169 must come before the write.
    const int unit = guParameter[std::size_t(intDriveAddress)].intUnit[std::size_t(intParameter)];
    return gobjPellor->WriteParameter(
        intDriveAddress, driveTypeIdOf(intDriveAddress), intParameter, unit, strParameterContent);
}

tCommResult BasicVariable_Receive(int intDriveAddress, int intBasicVariable, int intUnit)
{
    if (!basicVariableCallIsValid(intDriveAddress, "BasicVariable_Receive"))
        return failedRead();
    // The unit comes from the caller, because guParameter describes parameters only; no driver
    // file has to be loaded for this.
    return resultOf(gobjPellor->ReadBasicVariable(
        intDriveAddress, driveTypeIdOf(intDriveAddress), intBasicVariable, intUnit));
}

int BasicVariable_Send(
    int intDriveAddress, int intBasicVariable, const QString &strValue, int intUnit)
{
    if (!basicVariableCallIsValid(intDriveAddress, "BasicVariable_Send"))
        return PellorClass::kNotWritten;
    return gobjPellor->WriteBasicVariable(
        intDriveAddress, driveTypeIdOf(intDriveAddress), intBasicVariable, intUnit, strValue);
}

void CommParameterError(int intErrorCode, int intParameter)
{
    // The blank at the end of each text counts, as the number is appended directly: "... in
    // parameter 100".
    const QString notWritten
        = textOfLanguage(QStringLiteral("Não foi possível escrever no parâmetro "),
            QStringLiteral("It was not possible to write in parameter "),
            QStringLiteral("No fue posible escribir en el parámetro "));
    showWriteError(writeErrorText(intErrorCode, notWritten, intParameter), intErrorCode);
}

void CommBasicVariableError(int intErrorCode, int intBasicVariable)
{
    const QString notWritten
        = textOfLanguage(QStringLiteral("Não foi possível escrever na variavel basica "),
            QStringLiteral("It was not possible to write in basic variable "),
            QStringLiteral("No fue posible escribir en la Variable basica "));
    showWriteError(writeErrorText(intErrorCode, notWritten, intBasicVariable), intErrorCode);
}

bool IsCommPortAvailable(int intSerialPort)
{
    // gobjPellor is neither needed nor changed, so this can be asked before SerialPortInitialize.
    // The trial object is destroyed on return.
    const auto link = std::make_unique<PellorClass>();
    return link->IsSerialPortOk(intSerialPort);
}
