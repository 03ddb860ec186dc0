#pragma once

#include "Rule.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace sim {

// The drive side of the on-screen keypads: how soft-starters and servo drives take the
// control words and enable writes the keypads send and how their status words follow.
// The program fixes only what it sends; what a drive does with it is our model, written
// down in sim/README.md ("Keypad drives").

// Folds a control word into a drive's state: its high byte selects the bits that change,
// its low byte gives their new states (0x0404 sets bit 2, 0x0400 clears it).
std::uint16_t foldControlWord(std::uint16_t state, std::uint16_t controlWord);

// One step of a drive's script, counted from the first request the drive sees (the moment
// the program first talks to it): an item takes a value, or a fault appears.
struct ScriptStep
{
    int atMs = 0;
    // A value change: `item` takes `value`.
    std::optional<ItemId> item;
    std::uint16_t value = 0;
    // A fault: its code, and for a soft-starter the serial error code of the fault word's
    // high byte.
    std::optional<int> faultCode;
    int serialError = 0;
};

// Runs a drive's script once, from its first request.
class DriveScript
{
public:
    DriveScript(int address, std::vector<ScriptStep> steps);
    // Starts the script at the first request to the address; the faults go through
    // `raiseFault`.
    template <typename RaiseFault>
    void startOnce(RuleContext &context, const Request &request, RaiseFault raiseFault);

private:
    int m_address;
    std::vector<ScriptStep> m_steps;
    bool m_started = false;
};

// A soft-starter (ZRT-03 .. ZRT-06) at one address. It needs basic variables 1 (status
// word, best read-only), 2 (fault word, read-only) and 3 (control word).
struct SoftStarterSettings
{
    int address = 3;
    // How long the acceleration and deceleration panels show after a start or stop; 0
    // goes straight to full voltage or to rest.
    int rampMs = 0;
    std::vector<ScriptStep> script;
};

// The soft-starter's control word, bit by bit (the same bits in the status word, but the
// direction, which the status word shows in bit 11):
//  - bit 0 run, bit 2 jog: the drive keeps the command and moves while general enable is on
//    and no fault is present (a start given before general enable runs once it comes); a
//    fault, its reset and a general disable forget a start;
//  - bit 1 general enable: set switches it on on a ZRT-05/06 and off on a ZRT-03/04
//    (0x0202 is "off" there, 0x0200 "on");
//  - bit 3 direction: set is counterclockwise (status bit 11);
//  - bit 7 reset (0x8080): clears a fault the model may reset, as the program's decoder
//    lists them; any other fault stays.
// Status word (basic variable 1): bits 0 running, 1 general enable, 2 jog, 3 accelerating,
// 5 full voltage, 7 decelerating, 11 counterclockwise, 14 power supply (left as given),
// 15 fault. Fault word (basic variable 2): low byte the fault code, high byte the serial
// error code. A fault stops the motor.
class SoftStarterBehaviour : public Rule
{
public:
    explicit SoftStarterBehaviour(SoftStarterSettings settings = {});

    const SoftStarterSettings &settings() const { return m_settings; }

    void onRead(RuleContext &context, const Request &request) override;
    void onWrite(RuleContext &context, const Request &request) override;

    // Puts the soft-starter at `address` into fault `code`, with `serialError` in the
    // fault word's high byte.
    static void raiseFault(RuleContext &context, int address, int code, int serialError = 0);

private:
    void setRunning(RuleContext &context, std::uint16_t status, bool running);

    SoftStarterSettings m_settings;
    DriveScript m_script;
    std::uint16_t m_commanded = 0; // the control bits as the words left them
    // Counts the starts and stops: a panel change scheduled for an earlier one does nothing.
    std::shared_ptr<std::uint64_t> m_motion = std::make_shared<std::uint64_t>(0);
};

// A servo drive (YBN-04 or YBN-05) at one address.
//  - YBN-04: status in basic variable 2 (bit 15 fault, low byte the fault code), P007
//    enable (0 off, 1 on, 2 on without saving), P028 operating mode. Its parameter access
//    (P006) is the rule of sim/ParameterAccess.h, added beside this one.
//  - YBN-05: status in P006 (0 disabled, 1 enabled, 2 fault) with the fault code in P014,
//    P099 enable, P202 operating mode.
//  - Enabling (1 or 2) is refused while a fault is present; disabling (0) clears a fault
//    the model may reset, as the program's decoder lists them.
// The items must exist (basic variable 2 and P007, P028 on a YBN-04; P006, P014,
// P099, P202 on a YBN-05); make the status items read-only so only the drive changes them.
struct ServoSettings
{
    int address = 5;
    std::vector<ScriptStep> script;
};

class ServoBehaviour : public Rule
{
public:
    explicit ServoBehaviour(ServoSettings settings = {});

    const ServoSettings &settings() const { return m_settings; }

    void onRead(RuleContext &context, const Request &request) override;
    bool allowsWrite(RuleContext &context, const Request &request) override;
    void onWrite(RuleContext &context, const Request &request) override;

    // Puts the servo drive at `address` into fault `code`.
    static void raiseFault(RuleContext &context, int address, int code);

private:
    ServoSettings m_settings;
    DriveScript m_script;
};

// The keypad-drive sections of a network file, "[soft-starter N]" and "[servo N]":
// whether a section header is one of them, and the reading of its lines (sim/README.md).
class KeypadDriveSection
{
public:
    // Nothing when the header names another section; otherwise the section, or an error.
    static std::optional<KeypadDriveSection> fromHeader(const QString &header, QString *error);
    // Reads one "key = value" line; false and an error for a line it does not know.
    bool readLine(const QString &key, const QString &value, QString *error);
    int address() const { return m_address; }
    std::shared_ptr<Rule> rule() const;

private:
    enum class Kind { SoftStarter, Servo };
    Kind m_kind = Kind::SoftStarter;
    int m_address = 0;
    SoftStarterSettings m_softStarter;
    ServoSettings m_servo;
};

template <typename RaiseFault>
void DriveScript::startOnce(RuleContext &context, const Request &request, RaiseFault raiseFault)
{
    if (m_started || request.address != m_address)
        return;
    m_started = true;
    for (const ScriptStep &step : m_steps) {
        context.after(step.atMs, [address = m_address, step, raiseFault](RuleContext &later) {
            if (step.faultCode)
                raiseFault(later, address, step);
            else if (step.item)
                later.setValue(address, *step.item, step.value);
        });
    }
}

} // namespace sim
