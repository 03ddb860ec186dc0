/*
 * Gives rules their access to the drives and to delayed actions by passing calls on to the
 * network, and builds on it a rule that sets one item some time after another was written.
 */
#include "Rule.h"

#include "DriveNetwork.h"

namespace sim {

RuleContext::RuleContext(DriveNetwork &network, std::int64_t nowNs)
    : m_network(network)
    , m_nowNs(nowNs)
{ }

Drive *RuleContext::drive(int address)
{
    return m_network.drive(address);
}

std::optional<std::uint16_t> RuleContext::value(int address, ItemId item) const
{
    const Drive *found = m_network.drive(address);
    return found ? found->value(item) : std::nullopt;
}

void RuleContext::setValue(int address, ItemId item, std::uint16_t value)
{
    if (Drive *found = m_network.drive(address))
        found->set(item, value);
}

void RuleContext::after(int delayMs, std::function<void(RuleContext &)> action)
{
    // Counts from the time the context was made with, not from a fresh clock reading. Widening
    // comes first, as 3000 ms in nanoseconds would overflow a 32-bit int.
    m_network.schedule(m_nowNs + std::int64_t(delayMs) * 1000000, std::move(action));
}

WriteSetsItemLater::WriteSetsItemLater(
    int address, ItemId trigger, ItemId target, int delayMs, std::optional<std::uint16_t> value)
    : m_address(address)
    , m_trigger(trigger)
    , m_target(target)
    , m_delayMs(delayMs)
    , m_value(value)
{ }

void WriteSetsItemLater::onWrite(RuleContext &context, const Request &request)
{
    if (request.address != m_address || request.item != m_trigger)
        return;
    const std::uint16_t value = m_value.value_or(request.value);
    // Captures copies and uses the context handed in later, so the action needs neither this rule
    // nor the present context to live on. The value is fixed now, whatever is written to the
    // trigger meanwhile.
    context.after(m_delayMs, [address = m_address, target = m_target, value](RuleContext &later) {
        later.setValue(address, target, value);
    });
}

} // namespace sim
