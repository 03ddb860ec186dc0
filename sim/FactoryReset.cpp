/*
 * Answers a write of 5 or 6 to parameter 204 with a delayed batch of writes that puts the
 * configured values back.
 */
#include "FactoryReset.h"

namespace sim {

namespace {

constexpr int kP204 = 204;

} // namespace

FactoryReset::FactoryReset(FactoryResetSettings settings)
    : m_settings(std::move(settings))
{ }

void FactoryReset::onWrite(RuleContext &context, const Request &request)
{
    if (request.address != m_settings.address || request.item != parameter(kP204)
        || (request.value != 5 && request.value != 6))
        return;
    // Captures the settings by value, so the callback does not depend on this rule still existing.
    context.after(m_settings.delayMs, [settings = m_settings](RuleContext &later) {
        for (const auto &[number, value] : settings.factory)
            later.setValue(settings.address, parameter(number), value);
        later.setValue(settings.address, parameter(kP204), 0);
    });
}

} // namespace sim
