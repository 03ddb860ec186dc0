#pragma once

#include "Protocol.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace sim {

class Drive;
class DriveNetwork;

// A request as a rule sees it: the drive has understood it and the item exists.
struct Request
{
    RequestKind kind = RequestKind::Read;
    int address = 0;
    ItemId item;
    std::uint16_t value = 0; // the value written
};

// What a rule may touch: the drives, and the clock for actions later. Everything runs on
// the simulator's thread with the network locked, so a rule needs no locking of its own.
class RuleContext
{
public:
    RuleContext(DriveNetwork &network, std::int64_t nowNs);

    Drive *drive(int address);
    std::optional<std::uint16_t> value(int address, ItemId item) const;
    // Creates the item when the drive lacks it; does nothing where there is no drive.
    void setValue(int address, ItemId item, std::uint16_t value);
    // Runs `action` `delayMs` milliseconds from now.
    void after(int delayMs, std::function<void(RuleContext &)> action);
    std::int64_t nowNs() const { return m_nowNs; }

private:
    DriveNetwork &m_network;
    std::int64_t m_nowNs;
};

// A piece of drive behaviour beyond storing and serving values, such as a commissioning
// step that a write starts and that ends a little later. Rules see every read and write
// the drive understood, in the order they were added.
class Rule
{
public:
    virtual ~Rule() = default;
    // Before a read is answered; the rule may change the value about to be read.
    virtual void onRead(RuleContext &, const Request &) { }
    // Whether a write that the item's limits accept may be stored; false refuses it (NAK).
    virtual bool allowsWrite(RuleContext &, const Request &) { return true; }
    // After an accepted write was stored.
    virtual void onWrite(RuleContext &, const Request &) { }
};

// When `trigger` of the drive at `address` is written and accepted, `target` of that
// drive takes `value` (the value written, when none is given) `delayMs` later.
// Example: a write to basic variable 7 sets basic variable 6 after 500 ms.
class WriteSetsItemLater : public Rule
{
public:
    WriteSetsItemLater(int address, ItemId trigger, ItemId target, int delayMs,
        std::optional<std::uint16_t> value = std::nullopt);
    void onWrite(RuleContext &context, const Request &request) override;

private:
    int m_address;
    ItemId m_trigger;
    ItemId m_target;
    int m_delayMs;
    std::optional<std::uint16_t> m_value;
};

} // namespace sim
