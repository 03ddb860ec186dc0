/*
 * Gives callers one object for talking to a drive over the serial port: it checks the item and the
 * value, passes the telegram work on and returns a result code. A read hands back no value itself;
 * ReadstrValue and ReaddblValue fetch it from the link state that the objects share. Each object
 * owns its own port, which SerialPortOpen has to open before telegrams can pass. The constructor
 * loads the settings and the destructor closes the port and writes them back.
 */
#include "PellorClass.h"

#include "KeptValue.h"
#include "LinkLogging.h"
#include "LinkState.h"
#include "TelegramExchange.h"
#include "TelegramFrames.h"
#include "UnitConversion.h"
#include "WritePreparation.h"
#include "common/HandOff.h"
#include "common/Settings.h"
#include "platform/Clock.h"
#include "platform/SerialPort.h"

#include <optional>

using namespace pellor;

namespace {

constexpr auto kLineSettings = "9600, e, 7, 1";
constexpr int kOpenRetryMs = 5;
constexpr int kOpenRetryLimitMs = 100;

struct Item
{
    int address;
    char driveTypeId;
    bool isParameter;
    int number;
};

// The item of a read or write, or nothing when the call names none the protocol can
// carry (the caller's fault; it fails without sending).
std::optional<Item> itemOf(int address, const QString &driveTypeId, bool isParameter, int number)
{
    // The length is tested before the first character is looked at. Type ids beyond 7-bit ASCII
    // are refused, since the line carries 7 data bits and toLatin1 must yield the same character.
    const bool valid = isProtocolAddress(address) && driveTypeId.size() == 1
        && driveTypeId[0].unicode() < 0x80 && isValidItemNumber(isParameter, number);
    if (!valid) {
        qCWarning(lcLink) << "no such item: address" << address << "type id" << driveTypeId
                          << (isParameter ? "parameter" : "basic variable") << number;
        return std::nullopt;
    }
    return Item{address, driveTypeId[0].toLatin1(), isParameter, number};
}

} // namespace

struct PellorClass::Private
{
    std::unique_ptr<platform::SerialPort> port;
    UnknownUnitNotices notices;

    qint16 read(int address, const QString &driveTypeId, bool isParameter, int number, int unit)
    {
        const auto item = itemOf(address, driveTypeId, isParameter, number);
        // An empty item ends the test before Telegram_Read is called, so a wrong address or number
        // gives kReadFailed without touching the port.
        const bool ok = item
            && Telegram_Read(*port, notices, item->address, item->isParameter, item->driveTypeId,
                item->number, unit);
        return ok ? kReadOk : kReadFailed;
    }

    qint16 write(int address, const QString &driveTypeId, bool isParameter, int number, int unit,
        const QString &text)
    {
        // The value is prepared before the item is checked, so a refused value returns its own
        // code even if the address is wrong too. The WriteRefusal value is itself the result code,
        // and nothing is sent.
        const auto prepared = prepareWrite(unit, text);
        if (const auto *refusal = std::get_if<WriteRefusal>(&prepared))
            return qint16(*refusal);
        const auto item = itemOf(address, driveTypeId, isParameter, number);
        const bool ok = item
            && Telegram_Write(*port, item->address, item->isParameter, item->driveTypeId,
                item->number, std::get<QByteArray>(prepared));
        return ok ? kWritten : kNotWritten;
    }
};

PellorClass::PellorClass()
    : d(std::make_unique<Private>())
{
    LinkState &state = linkState();
    // The state is program-wide, so creating an object also turns the modem flag off for those
    // that already exist; IndicateModem has to be called after construction.
    state.modem = false;
    AddressTable_Initialize();
    ClassVars_Read();
    // These are copies, so a later change in MyConf reaches the link when the next object is
    // created.
    state.telegramTimeout = MyConf.intTelegramTimeout;
    state.modemDelay = MyConf.lngModemDelay;
    d->port = platform::SerialPort::create();
}

PellorClass::~PellorClass()
{
    // An owner that forgot to close the port does not leave it held.
    d->port->close();
    d->port.reset();
    ClassVars_Write();
}

void PellorClass::WriteOutput(const QString &strTxBuffer)
{
    d->port->write(strTxBuffer.toLatin1());
}

void PellorClass::IndicateModem(bool blnModem)
{
    linkState().modem = blnModem;
}

QByteArray PellorClass::ReadInput()
{
    return d->port->isOpen() ? d->port->readAll() : QByteArray();
}

void PellorClass::ConverteNotacaoUsuarioStringParaBinario(int intUnit, const QString &strValue)
{
    keepConvertedNumber(intUnit, strValue);
}

void PellorClass::ConverteBinarioParaNotacaoUsuarioString(int intUnit, double dblValue)
{
    keepConvertedText(d->notices, intUnit, dblValue);
}

void PellorClass::WriteP208Content(int intP208Content)
{
    linkState().p208 = intP208Content;
}

void PellorClass::WriteP210Content(int intP210Content)
{
    linkState().p210 = intP210Content;
}

void PellorClass::WriteP529Content(int intP529Content)
{
    linkState().p529 = intP529Content;
}

qint16 PellorClass::ReadParameter(
    int intDriveAddress, const QString &driveTypeId, int intParameter, int intUnit)
{
    return d->read(intDriveAddress, driveTypeId, true, intParameter, intUnit);
}

qint16 PellorClass::ReadBasicVariable(
    int intDriveAddress, const QString &driveTypeId, int intBasicVariable, int intUnit)
{
    return d->read(intDriveAddress, driveTypeId, false, intBasicVariable, intUnit);
}

qint16 PellorClass::WriteParameter(int intDriveAddress, const QString &driveTypeId,
    int intParameter, int intUnit, const QString &strValue)
{
    return d->write(intDriveAddress, driveTypeId, true, intParameter, intUnit, strValue);
}

qint16 PellorClass::WriteBasicVariable(int intDriveAddress, const QString &driveTypeId,
    int intVariable, int intUnit, const QString &strValue)
{
    return d->write(intDriveAddress, driveTypeId, false, intVariable, intUnit, strValue);
}

bool PellorClass::IsSerialPortOk(int intPort)
{
    // The object's own open port is not to be closed by a test of it.
    if (d->port->isOpen())
        return false;
    // The tested number stays set after the test; SerialPortOpen puts the configured one back.
    d->port->setPortNumber(intPort);
    if (!d->port->open())
        return false;
    d->port->close();
    return true;
}

void PellorClass::SetSerialPortNumber(int intPort)
{
    d->port->setPortNumber(intPort);
}

bool PellorClass::SerialPortOpen()
{
    platform::SerialPort &port = *d->port;
    // A port already open keeps its number and settings; a new MyConf.intSerialPort counts once
    // the port has been closed and is opened again.
    if (port.isOpen())
        return true;
    port.setPortNumber(MyConf.intSerialPort);
    port.setSettings(QString::fromLatin1(kLineSettings));
    port.setHandshaking(platform::Handshaking::None);
    int waitedMs = 0;
    // Each failed attempt is followed by a 5 ms sleep. The 20th failure brings the total to 100,
    // which is not over the limit, so a 21st attempt is made; if that fails too, the total is 105
    // and the call gives up.
    while (!port.open()) {
        platform::sleepMs(kOpenRetryMs);
        waitedMs += kOpenRetryMs;
        if (waitedMs > kOpenRetryLimitMs) {
            qCWarning(lcLink) << "port" << MyConf.intSerialPort
                              << "did not open:" << port.errorString();
            return false;
        }
    }
    return true;
}

void PellorClass::SerialPortClose()
{
    d->port->close();
}

bool PellorClass::ReadCDHolding()
{
    return d->port->cd();
}

bool PellorClass::ReadCTSHolding()
{
    return d->port->cts();
}

bool PellorClass::ReadRTS()
{
    return d->port->rts();
}

bool PellorClass::ReadDTR()
{
    return d->port->dtr();
}

double PellorClass::ReaddblValue() const
{
    // This is whatever number the latest read or conversion left, even one made through another
    // object, so it has to be fetched before the next one.
    return linkState().keptNumber;
}

QString PellorClass::ReadstrValue() const
{
    return linkState().keptText;
}

void PellorClass::WriteDTR(bool blnDTR)
{
    d->port->setDtr(blnDTR);
}

void PellorClass::WriteRTS(bool blnRTS)
{
    d->port->setRts(blnRTS);
}
