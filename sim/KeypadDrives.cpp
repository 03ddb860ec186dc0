/*
 * Simulates how soft starters, servos and inverters react to requests, and builds them from text
 * sections. A header picks the family and address, the following lines fill its settings, and
 * rule() turns them into a behaviour. The soft starter and the inverter fold masked control writes
 * into m_commanded and work out the status word from it, the enable bit and the fault state; the
 * servo acts on its enable parameter directly. Status and fault codes live in the drive's item
 * values, which raiseFault() also changes, so onWrite() reads them anew each time.
 */
#include "KeypadDrives.h"

#include "Drive.h"

#include <QRegularExpression>
#include <algorithm>
#include <initializer_list>

namespace sim {

namespace {

// Type ids of the models served here.
constexpr char kZrt03 = ';';
constexpr char kZrt04 = '<';
constexpr char kYbn04 = '=';
constexpr char kYbn05 = 'A';

constexpr std::uint16_t bit(int k)
{
    return std::uint16_t(1u << k);
}

// Soft-starter status bits.
constexpr std::uint16_t kRunning = bit(0);
constexpr std::uint16_t kGeneralEnable = bit(1);
constexpr std::uint16_t kJog = bit(2);
constexpr std::uint16_t kAccelerating = bit(3);
constexpr std::uint16_t kFullVoltage = bit(5);
constexpr std::uint16_t kDecelerating = bit(7);
constexpr std::uint16_t kCounterclockwise = bit(11);
constexpr std::uint16_t kFault = bit(15);
// Soft-starter control bits.
constexpr int kControlDirection = 3;
constexpr int kControlReset = 7;

const ItemId kStatusWord = basicVariable(1);
const ItemId kFaultWord = basicVariable(2);
const ItemId kControlWord = basicVariable(3);

bool isOneOf(int value, std::initializer_list<int> set)
{
    return std::find(set.begin(), set.end(), value) != set.end();
}

bool inRange(int value, int first, int last)
{
    return value >= first && value <= last;
}

char typeIdAt(RuleContext &context, int address)
{
    const Drive *drive = context.drive(address);
    return drive ? drive->typeId() : 0;
}

std::uint16_t valueAt(RuleContext &context, int address, ItemId item)
{
    return context.value(address, item).value_or(0);
}

// The faults a keypad may reset, by model, as the program decodes them.
bool softStarterResets(char typeId, int code)
{
    if (typeId == kZrt03 || typeId == kZrt04)
        return inRange(code, 1, 8);
    return isOneOf(code, {3, 5, 6, 9, 10, 63, 64, 66, 67, 70, 71, 72, 73, 75});
}

bool servoResets(char typeId, int code)
{
    if (typeId == kYbn04)
        return isOneOf(code, {0, 1, 2, 4, 5, 6, 30, 42, 43, 50, 51, 52, 55, 56, 57});
    return isOneOf(code, {0, 1, 2, 4, 5, 6, 8, 11, 12, 32}) || inRange(code, 50, 58);
}

// YBN-04 items.
const ItemId kYbn04Status = basicVariable(2);
const ItemId kYbn04Enable = parameter(7);
// YBN-05 items.
const ItemId kYbn05Status = parameter(6);
const ItemId kYbn05FaultCode = parameter(14);
const ItemId kYbn05Enable = parameter(99);
constexpr std::uint16_t kYbn05InFault = 2;

bool servoInFault(RuleContext &context, int address, char typeId)
{
    if (typeId == kYbn04)
        return (valueAt(context, address, kYbn04Status) & kFault) != 0;
    return valueAt(context, address, kYbn05Status) == kYbn05InFault;
}

// Inverter and DC-drive items and bits.
constexpr char kDqv04 = '@';
constexpr char kDqvA03 = '1';
const ItemId kInverterStatus = basicVariable(2);
constexpr std::uint16_t kInverterRunning = bit(8);
constexpr std::uint16_t kInverterEnabled = bit(9);
constexpr std::uint16_t kInverterClockwise = bit(10);
constexpr std::uint16_t kInverterJog = bit(11);
constexpr std::uint16_t kInverterRemote = bit(12);
// These bits work the other way round from a fault flag: both set means no fault. Bits 11 and 12
// are jog and remote on the other inverters, so test isDcDrive() before reading them.
constexpr std::uint16_t kDcHealthy = bit(11) | bit(12);
constexpr std::uint16_t kDcNoFault = bit(12);
constexpr std::uint16_t kDcNoInternalError = bit(11);
constexpr std::uint16_t kDcJogPlus = bit(13);
constexpr std::uint16_t kDcJogMinus = bit(14);

bool isDcDrive(char typeId)
{
    return typeId == kDqv04 || typeId == kDqvA03;
}

// For a DC drive 0x1800 is healthy and 0x1000 is a fault, because bit 11 is missing.
bool inverterInFault(char typeId, std::uint16_t status)
{
    return isDcDrive(typeId) ? (status & kDcHealthy) != kDcHealthy : (status & kFault) != 0;
}

// The low byte is the fault code. On a DC drive 0x0805 may be reset (bit 11 set, code 5), while
// 0x1005 may not; elsewhere the code alone decides.
bool inverterResets(char typeId, std::uint16_t status)
{
    const int code = status & 0xFF;
    if (isDcDrive(typeId))
        return (status & kDcNoInternalError) && inRange(code, 2, 10);
    return code < 14 || isOneOf(code, {17, 32, 41});
}

} // namespace

// The high byte selects which low bits the write changes; the others keep their state. With state
// 0x0003 and word 0x0100 the mask is 0x01, bit 0 is cleared and the result is 0x0002. The mask
// itself never enters the state, as only bits 0 to 7 are taken over.
std::uint16_t foldControlWord(std::uint16_t state, std::uint16_t controlWord)
{
    const std::uint16_t mask = controlWord >> 8;
    return std::uint16_t((state & ~mask) | (controlWord & mask));
}

DriveScript::DriveScript(int address, std::vector<ScriptStep> steps)
    : m_address(address)
    , m_steps(std::move(steps))
{ }

// m_script takes its steps from m_settings because the parameter has been moved from by then. This
// needs m_settings to be declared before m_script, here and in the two behaviours below.
SoftStarterBehaviour::SoftStarterBehaviour(SoftStarterSettings settings)
    : m_settings(std::move(settings))
    , m_script(m_settings.address, m_settings.script)
{ }

// Clears the motion bits at once but keeps enable and direction. The fault word holds the serial
// error above the code: code 5 with serial error 2 gives 0x0205. A remembered start is not dropped
// here but by the next control write.
void SoftStarterBehaviour::raiseFault(RuleContext &context, int address, int code, int serialError)
{
    const std::uint16_t status = valueAt(context, address, kStatusWord);
    const std::uint16_t stopped
        = std::uint16_t(status & ~(kRunning | kJog | kAccelerating | kFullVoltage | kDecelerating));
    context.setValue(address, kStatusWord, std::uint16_t(stopped | kFault));
    context.setValue(
        address, kFaultWord, std::uint16_t(((serialError & 0xFF) << 8) | (code & 0xFF)));
}

void SoftStarterBehaviour::onRead(RuleContext &context, const Request &request)
{
    m_script.startOnce(
        context, request, [](RuleContext &later, int address, const ScriptStep &step) {
            raiseFault(later, address, *step.faultCode, step.serialError);
        });
}

// Takes a status the caller has already changed and stores it on every path. With a ramp, a start
// from 0x0002 shows 0x000B while accelerating and 0x0023 at full voltage; a stop shows 0x0082 and
// then 0x0002.
void SoftStarterBehaviour::setRunning(RuleContext &context, std::uint16_t status, bool running)
{
    const int address = m_settings.address;
    const bool wasRunning = (status & kRunning) != 0;
    status = std::uint16_t(status & ~kRunning) | (running ? kRunning : 0);
    // A repeated start or stop must not restart the ramp or clear its bits, so only the other
    // changes are stored.
    if (running == wasRunning) {
        context.setValue(address, kStatusWord, status);
        return;
    }
    // The panels: accelerating, then full voltage; decelerating, then at rest.
    const std::uint16_t during = running ? kAccelerating : kDecelerating;
    const std::uint16_t after = running ? kFullVoltage : 0;
    status = std::uint16_t(status & ~(kAccelerating | kFullVoltage | kDecelerating));
    // Numbers this change of motion, so that the timer of an earlier one finds a different count
    // and does nothing.
    const std::uint64_t motion = ++*m_motion;
    if (m_settings.rampMs <= 0) {
        context.setValue(address, kStatusWord, std::uint16_t(status | after));
        return;
    }
    context.setValue(address, kStatusWord, std::uint16_t(status | during));
    context.after(m_settings.rampMs,
        [counter = m_motion, motion, address, during, after](RuleContext &later) {
            const std::uint16_t now = valueAt(later, address, kStatusWord);
            // raiseFault() does not advance the counter, so the fault bit needs its own test;
            // without it a faulted drive would show full voltage.
            if (*counter != motion || (now & kFault))
                return;
            later.setValue(address, kStatusWord, std::uint16_t((now & ~during) | after));
        });
}

void SoftStarterBehaviour::onWrite(RuleContext &context, const Request &request)
{
    onRead(context, request);
    const int address = m_settings.address;
    if (request.address != address || request.item != kControlWord)
        return;
    const char typeId = typeIdAt(context, address);
    const std::uint16_t word = request.value;
    const std::uint16_t selected = word >> 8;
    std::uint16_t status = valueAt(context, address, kStatusWord);
    // Folded first, so the steps below can still take a start back out: 0x8181 asks for reset and
    // start, and a successful reset drops that start.
    m_commanded = foldControlWord(m_commanded, word);

    // A start is not kept through a fault, its reset or a general disable: the motor starts
    // again only on a new start.
    if (selected & bit(kControlReset) && word & bit(kControlReset) && status & kFault
        && softStarterResets(typeId, valueAt(context, address, kFaultWord) & 0xFF)) {
        // Changes only the local copy; setRunning() stores it at the end. Bit 7 must be set in
        // both halves, so 0x8080 resets and 0x8000 does not.
        status = std::uint16_t(status & ~kFault);
        context.setValue(address, kFaultWord, 0);
        m_commanded = std::uint16_t(m_commanded & ~kRunning);
    }
    if (selected & kGeneralEnable) {
        const bool bitSet = (word & kGeneralEnable) != 0;
        // On these two models a set bit disables: 0x0200 enables them and 0x0202 disables them,
        // the reverse of the others.
        const bool inverted = typeId == kZrt03 || typeId == kZrt04;
        const bool enabled = bitSet != inverted;
        // Only the change from enabled to disabled drops a start. One given while already disabled
        // stays in m_commanded and counts once the drive is enabled.
        if (!enabled && (status & kGeneralEnable))
            m_commanded = std::uint16_t(m_commanded & ~kRunning);
        status = std::uint16_t(status & ~kGeneralEnable) | (enabled ? kGeneralEnable : 0);
    }
    if (selected & bit(kControlDirection)) {
        status = std::uint16_t(status & ~kCounterclockwise)
            | ((word & bit(kControlDirection)) ? kCounterclockwise : 0);
    }
    if (status & kFault)
        m_commanded = std::uint16_t(m_commanded & ~kRunning);
    const bool mayMove = (status & kGeneralEnable) && !(status & kFault);
    status = std::uint16_t(status & ~kJog) | ((m_commanded & kJog) && mayMove ? kJog : 0);
    setRunning(context, status, (m_commanded & kRunning) && mayMove);
}

ServoBehaviour::ServoBehaviour(ServoSettings settings)
    : m_settings(std::move(settings))
    , m_script(m_settings.address, m_settings.script)
{ }

// Code 5 on a kYbn04 drive gives status 0x8005, with the rest of the word overwritten. In both
// branches the enable goes to 0, and allowsWrite() then refuses to set it until the fault is gone.
void ServoBehaviour::raiseFault(RuleContext &context, int address, int code)
{
    if (typeIdAt(context, address) == kYbn04) {
        context.setValue(address, kYbn04Status, std::uint16_t(kFault | (code & 0xFF)));
        context.setValue(address, kYbn04Enable, 0);
    } else {
        context.setValue(address, kYbn05FaultCode, std::uint16_t(code));
        context.setValue(address, kYbn05Status, kYbn05InFault);
        context.setValue(address, kYbn05Enable, 0);
    }
}

void ServoBehaviour::onRead(RuleContext &context, const Request &request)
{
    m_script.startOnce(
        context, request, [](RuleContext &later, int address, const ScriptStep &step) {
            raiseFault(later, address, *step.faultCode);
        });
}

bool ServoBehaviour::allowsWrite(RuleContext &context, const Request &request)
{
    const int address = m_settings.address;
    if (request.address != address || request.item.kind != ItemKind::Parameter)
        return true;
    const char typeId = typeIdAt(context, address);
    const ItemId enable = typeId == kYbn04 ? kYbn04Enable : kYbn05Enable;
    // 0 must pass even during a fault, because onWrite() takes it as the reset.
    if (request.item == enable)
        return request.value == 0 || !servoInFault(context, address, typeId);
    return true;
}

void ServoBehaviour::onWrite(RuleContext &context, const Request &request)
{
    onRead(context, request);
    const int address = m_settings.address;
    const char typeId = typeIdAt(context, address);
    const ItemId enable = typeId == kYbn04 ? kYbn04Enable : kYbn05Enable;
    if (request.address != address || request.item != enable)
        return;
    const bool inFault = servoInFault(context, address, typeId);
    const int code = typeId == kYbn04 ? valueAt(context, address, kYbn04Status) & 0xFF
                                      : valueAt(context, address, kYbn05FaultCode);
    // On a kYbn04 drive, status 0x8005 and a write of 0 clear the fault, as 5 is in the set; with
    // 0x8003 it stays.
    if (inFault && request.value == 0 && servoResets(typeId, code)) {
        if (typeId == kYbn04) {
            context.setValue(address, kYbn04Status, 0);
        } else {
            context.setValue(address, kYbn05FaultCode, 0);
            context.setValue(address, kYbn05Status, 0);
        }
        return;
    }
    // Status follows the enable, 0 or 1, except in fault, where it stays at 2 until a reset. The
    // kYbn04 status is not touched by enabling.
    if (typeId == kYbn05 && !inFault)
        context.setValue(address, kYbn05Status, request.value == 0 ? 0 : 1);
}

InverterBehaviour::InverterBehaviour(InverterSettings settings)
    : m_settings(std::move(settings))
    , m_script(m_settings.address, m_settings.script)
{ }

void InverterBehaviour::raiseFault(RuleContext &context, int address, int code, bool internal)
{
    const std::uint16_t status = valueAt(context, address, kInverterStatus);
    const std::uint16_t kept = std::uint16_t(status & 0xFF00 & ~(kInverterRunning | kInverterJog));
    if (isDcDrive(typeIdAt(context, address))) {
        const std::uint16_t cleared = internal ? kDcNoInternalError : kDcNoFault;
        context.setValue(address, kInverterStatus,
            std::uint16_t((kept & ~(kDcJogPlus | kDcJogMinus) & ~cleared) | (code & 0xFF)));
        return;
    }
    // The low byte makes room for the code: a running, enabled, clockwise drive at 0x0700 goes to
    // 0x8605 on code 5, with running and jog cleared.
    context.setValue(address, kInverterStatus, std::uint16_t(kept | kFault | (code & 0xFF)));
}

void InverterBehaviour::onRead(RuleContext &context, const Request &request)
{
    m_script.startOnce(
        context, request, [](RuleContext &later, int address, const ScriptStep &step) {
            raiseFault(later, address, *step.faultCode);
        });
}

void InverterBehaviour::onWrite(RuleContext &context, const Request &request)
{
    onRead(context, request);
    const int address = m_settings.address;
    if (request.address != address || request.item != kControlWord)
        return;
    const char typeId = typeIdAt(context, address);
    const bool dc = isDcDrive(typeId);
    const std::uint16_t word = request.value;
    const std::uint16_t selected = word >> 8;
    std::uint16_t status = valueAt(context, address, kInverterStatus);
    if (dc && !inverterInFault(typeId, status))
        status |= kDcHealthy;
    m_commanded = foldControlWord(m_commanded, word);

    // Word 0x8080 takes status 0x8605 to 0x0600 on a non-DC drive: fault bit and code go, enabled
    // and clockwise stay.
    if ((selected & bit(7)) && (word & bit(7)) && inverterInFault(typeId, status)
        && inverterResets(typeId, status)) {
        status = std::uint16_t((status & 0xFF00 & ~kFault) | (dc ? kDcHealthy : 0));
        m_commanded = std::uint16_t(m_commanded & ~(bit(0) | bit(3)));
    }
    if (selected & bit(1)) {
        const bool enabled = (word & bit(1)) != 0;
        // Runs after the fold, so 0x0301, which asks for a start with enable off, leaves no start
        // behind. Unlike the soft starter, it does this on each disabling write.
        if (!enabled)
            m_commanded = std::uint16_t(m_commanded & ~(bit(0) | bit(3)));
        status = std::uint16_t(status & ~kInverterEnabled) | (enabled ? kInverterEnabled : 0);
    }
    if (selected & bit(2)) {
        status = std::uint16_t(status & ~kInverterClockwise)
            | ((word & bit(2)) ? kInverterClockwise : 0);
    }
    const bool inFault = inverterInFault(typeId, status);
    if (inFault)
        m_commanded = std::uint16_t(m_commanded & ~(bit(0) | bit(3)));
    const bool mayMove = (status & kInverterEnabled) && !inFault;
    // Taken from m_commanded and not from the word, so a write that leaves bit 0 unselected keeps
    // the motor going: on a non-DC drive at 0, 0x0303 gives 0x0300, then 0x0404 gives 0x0700.
    status = std::uint16_t(status & ~kInverterRunning)
        | ((m_commanded & bit(0)) && mayMove ? kInverterRunning : 0);
    // Command bits 3 and 4 are the two jog directions on a DC drive, but jog and remote elsewhere.
    // Remote is shown even when the drive may not move.
    if (dc) {
        status = std::uint16_t(status & ~(kDcJogPlus | kDcJogMinus))
            | ((m_commanded & bit(3)) && mayMove ? kDcJogPlus : 0)
            | ((m_commanded & bit(4)) && mayMove ? kDcJogMinus : 0);
    } else {
        status = std::uint16_t(status & ~(kInverterJog | kInverterRemote))
            | ((m_commanded & bit(3)) && mayMove ? kInverterJog : 0)
            | ((m_commanded & bit(4)) ? kInverterRemote : 0);
    }
    context.setValue(address, kInverterStatus, status);
}

namespace {

std::optional<int> parseNumber(const QString &text, int first, int last)
{
    bool ok = false;
    const int value = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
        ? text.mid(2).toInt(&ok, 16)
        : text.toInt(&ok);
    if (!ok || value < first || value > last)
        return std::nullopt;
    return value;
}

// "<ms> fault <code> [serial <code>]" or "<ms> <item> <value>".
std::optional<ScriptStep> parseScriptStep(const QString &text)
{
    const QStringList words = text.simplified().split(u' ');
    if (words.size() < 3)
        return std::nullopt;
    ScriptStep step;
    const auto at = parseNumber(words[0], 0, 3600000);
    if (!at)
        return std::nullopt;
    step.atMs = *at;
    if (words[1].compare(QLatin1String("fault"), Qt::CaseInsensitive) == 0) {
        step.faultCode = parseNumber(words[2], 0, 255);
        if (!step.faultCode)
            return std::nullopt;
        if (words.size() == 3)
            return step;
        // A fault line has exactly 3 or 5 words; 4 words, or more than 5, leave serial empty and
        // are refused below.
        const auto serial = words.size() == 5 ? parseNumber(words[4], 0, 255) : std::nullopt;
        if (words[3].compare(QLatin1String("serial"), Qt::CaseInsensitive) != 0 || !serial)
            return std::nullopt;
        step.serialError = *serial;
        return step;
    }
    step.item = ItemId::fromString(words[1].toUpper());
    // The range spans signed and unsigned 16-bit values; -1 is stored as 65535.
    const auto value = words.size() == 3 ? parseNumber(words[2], -32768, 65535) : std::nullopt;
    if (!step.item || !value)
        return std::nullopt;
    step.value = std::uint16_t(*value);
    return step;
}

bool fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

} // namespace

std::optional<KeypadDriveSection> KeypadDriveSection::fromHeader(
    const QString &header, QString *error)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\[\\s*(soft-starter|servo|inverter)\\s+(\\d+)\\s*\\]$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto match = pattern.match(header);
    if (!match.hasMatch())
        return std::nullopt;
    KeypadDriveSection section;
    const QString kind = match.captured(1).toLower();
    section.m_kind = kind == QLatin1String("servo") ? Kind::Servo
        : kind == QLatin1String("inverter")         ? Kind::Inverter
                                                    : Kind::SoftStarter;
    section.m_address = match.captured(2).toInt();
    // A number too large for int converts to 0 and is refused here too. The section is still
    // returned, with address 0 and the error set, while a header of another kind gives an empty
    // result and no error.
    if (section.m_address < kFirstDriveAddress || section.m_address > kLastDriveAddress) {
        fail(error, QStringLiteral("drive addresses are 1 to 30"));
        section.m_address = 0;
    }
    section.m_softStarter.address = section.m_address;
    section.m_servo.address = section.m_address;
    section.m_inverter.address = section.m_address;
    return section;
}

// Keys ignore case. Script lines add up in the order given, while a repeated ramp-ms replaces the
// earlier one. A ramp-ms line for a servo or inverter ends as an unknown setting.
bool KeypadDriveSection::readLine(const QString &key, const QString &value, QString *error)
{
    const QString lower = key.toLower();
    if (lower == QLatin1String("script")) {
        const auto step = parseScriptStep(value);
        if (!step)
            return fail(error,
                QStringLiteral("script must be \"<ms> fault <code> [serial <code>]\" or "
                               "\"<ms> <item> <value>\""));
        (m_kind == Kind::Servo             ? m_servo.script
                : m_kind == Kind::Inverter ? m_inverter.script
                                           : m_softStarter.script)
            .push_back(*step);
        return true;
    }
    if (m_kind == Kind::SoftStarter && lower == QLatin1String("ramp-ms")) {
        const auto ms = parseNumber(value, 0, 600000);
        if (!ms)
            return fail(error, QStringLiteral("ramp-ms must be milliseconds, 0 to 600000"));
        m_softStarter.rampMs = *ms;
        return true;
    }
    return fail(error,
        QStringLiteral("unknown %1 setting \"%2\"")
            .arg(m_kind == Kind::Servo         ? QStringLiteral("servo")
                    : m_kind == Kind::Inverter ? QStringLiteral("inverter")
                                               : QStringLiteral("soft-starter"),
                key));
}

// Each call makes a new rule with its own copy of the settings, so the section can be used again.
std::shared_ptr<Rule> KeypadDriveSection::rule() const
{
    if (m_kind == Kind::Servo)
        return std::make_shared<ServoBehaviour>(m_servo);
    if (m_kind == Kind::Inverter)
        return std::make_shared<InverterBehaviour>(m_inverter);
    return std::make_shared<SoftStarterBehaviour>(m_softStarter);
}

} // namespace sim
