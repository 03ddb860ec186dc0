/*
 * Counts the reads of each item and, before a read is answered, sets the values scripted for that
 * count.
 */
#include "ScriptedValues.h"

namespace sim {

ScriptedValues::ScriptedValues(std::vector<ScriptedChange> changes, std::vector<Ramp> ramps)
    : m_changes(std::move(changes))
    , m_ramps(std::move(ramps))
{ }

void ScriptedValues::onRead(RuleContext &context, const Request &request)
{
    if (request.kind != RequestKind::Read)
        return;
    // Holds the reads before this one, 0 at the first. With afterReads 3 a change fires at the
    // fourth read, and only then, so later writes to its target stand.
    const int before = m_reads[{request.address, request.item}]++;
    for (const ScriptedChange &change : m_changes) {
        if (change.address == request.address && change.watched == request.item
            && before == change.afterReads)
            context.setValue(change.address, change.target, change.value);
    }
    // Ramps run after the changes, so a ramp wins where both set the same item.
    for (const Ramp &ramp : m_ramps) {
        if (ramp.address != request.address || ramp.item != request.item)
            continue;
        const long long span = (long long)(ramp.last) - ramp.first;
        // From 0 to 10 by 4 there are 10 / 4 + 1 = 3 steps: 0, 4, 8, then 0 again. With a step of
        // 0 or less, or last below first, the value stays at first.
        const long long steps = ramp.step > 0 && span >= 0 ? span / ramp.step + 1 : 1;
        const long long value = ramp.first + (before % steps) * (long long)(ramp.step);
        context.setValue(ramp.address, ramp.item, std::uint16_t(value & 0xFFFF));
    }
}

} // namespace sim
