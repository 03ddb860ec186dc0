/*
 * Plays the drive's side of commissioning as a state machine whose state is the mode item in the
 * drive itself. A command write must first pass allowsWrite, which compares it with the current
 * mode; onWrite then sets the follow-up mode, at once or after a delay. Self-tuning ends in a
 * scheduled action that shares a run counter and a running flag with the rule, so an abort or a
 * new start makes an earlier end void.
 */
#include "Commissioning.h"

#include <algorithm>

namespace sim {

namespace {
constexpr std::uint16_t kPowerUp = 1;
constexpr std::uint16_t kVectorControl = 2;
constexpr std::uint16_t kSelfTuning = 4;
const ItemId kMode = basicVariable(6);
const ItemId kCommand = basicVariable(7);
const ItemId kSelfTuningChoice = parameter(408);
} // namespace

Kvx09Commissioning::Kvx09Commissioning(CommissioningSettings settings)
    : m_settings(std::move(settings))
{ }

std::uint16_t Kvx09Commissioning::mode(RuleContext &context) const
{
    return context.value(m_settings.address, kMode).value_or(0);
}

void Kvx09Commissioning::setModeLater(RuleContext &context, std::uint16_t mode)
{
    // The action captures copies of the address and mode, not the rule, which may be gone when it
    // runs.
    const int address = m_settings.address;
    if (m_settings.commandDelayMs <= 0) {
        context.setValue(address, kMode, mode);
        return;
    }
    context.after(m_settings.commandDelayMs,
        [address, mode](RuleContext &later) { later.setValue(address, kMode, mode); });
}

void Kvx09Commissioning::startSelfTuning(RuleContext &context)
{
    const std::uint64_t run = ++m_selfTuning->run;
    m_selfTuning->running = true;
    // The command delay is added because mode 4 may itself show that much later: 3000 ms of tuning
    // with a 500 ms delay ends after 3500 ms. A negative delay counts as 0.
    context.after(m_settings.selfTuningMs + std::max(0, m_settings.commandDelayMs),
        [state = m_selfTuning, settings = m_settings, run](RuleContext &later) {
            if (run != state->run || !state->running)
                return;
            state->running = false;
            // If the mode has been changed meanwhile, or the item is gone, the run ends without
            // storing results.
            if (later.value(settings.address, kMode) != kSelfTuning)
                return;
            for (const auto &[number, value] : settings.results)
                later.setValue(settings.address, parameter(number), value);
            if (later.value(settings.address, kSelfTuningChoice))
                later.setValue(settings.address, kSelfTuningChoice, 0);
            later.setValue(settings.address, kMode, settings.afterSelfTuning);
        });
}

void Kvx09Commissioning::onRead(RuleContext &context, const Request &request)
{
    if (request.address != m_settings.address || request.item != kMode)
        return;
    // The running flag keeps repeated polls in mode 4 from restarting the timer.
    if (mode(context) == kSelfTuning && !m_selfTuning->running)
        startSelfTuning(context);
}

bool Kvx09Commissioning::allowsWrite(RuleContext &context, const Request &request)
{
    if (request.address != m_settings.address || request.item != kCommand)
        return true;
    const std::uint16_t current = mode(context);
    switch (request.value) {
    case kPowerUp:
    case kVectorControl:
        // A command is accepted only when it equals the mode it ends, so 2 in mode 1 is refused.
        return current == request.value;
    case kSelfTuning:
        return current == kSelfTuning && !m_settings.refusesAbort;
    default:
        return false;
    }
}

void Kvx09Commissioning::onWrite(RuleContext &context, const Request &request)
{
    if (request.address != m_settings.address)
        return;
    if (request.item == kCommand) {
        switch (request.value) {
        case kPowerUp:
            setModeLater(context, m_settings.afterPowerUp);
            break;
        case kVectorControl:
            setModeLater(context, m_settings.afterVectorControl);
            break;
        case kSelfTuning:
            m_selfTuning->running = false;
            ++m_selfTuning->run;
            setModeLater(context, m_settings.afterAbort);
            break;
        default:
            break;
        }
    } else if (request.item == kSelfTuningChoice && m_settings.p408StartsSelfTuning
        && request.value >= 1 && request.value <= 4 && mode(context) == kVectorControl) {
        setModeLater(context, kSelfTuning);
        startSelfTuning(context);
    }
}

} // namespace sim
