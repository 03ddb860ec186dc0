#pragma once

#include "Rule.h"

#include <cstdint>
#include <map>
#include <memory>

namespace sim {

// How a KVX-09 at one address goes through its commissioning modes. Basic variable 6
// holds the mode (0 none, 1 initial power-up, 2 vector-control set-up, 4 self-tuning)
// and basic variable 7 takes the commissioning command; the drive must have both. What
// a real drive does after each step is a setting here.
struct CommissioningSettings
{
    int address = 1;
    // The mode after "1" (initial power-up ends): 0, or 2 when the drive goes on to the
    // vector-control set-up.
    std::uint16_t afterPowerUp = 0;
    // The mode after "2" (vector-control set-up ends).
    std::uint16_t afterVectorControl = 0;
    // A write of 1..4 to P408 in mode 2 starts self-tuning (mode 4).
    bool p408StartsSelfTuning = true;
    // How long self-tuning runs; then the results are stored and the mode changes.
    int selfTuningMs = 3000;
    // The mode when self-tuning has ended, and when it was aborted with "4".
    std::uint16_t afterSelfTuning = 2;
    std::uint16_t afterAbort = 2;
    // Raw contents that self-tuning leaves in its result parameters (P409..P413).
    std::map<int, std::uint16_t> results{{409, 150}, {410, 42}, {411, 870}, {412, 560}, {413, 120}};
    // The drive refuses the abort command (NAK) and self-tuning goes on.
    bool refusesAbort = false;
    // A command's change of mode takes this long to show in basic variable 6.
    int commandDelayMs = 0;
};

// The commissioning behaviour of one KVX-09 (see CommissioningSettings):
//  - BV7 = 1 in mode 1, 2 in mode 2, 4 in mode 4 is accepted and changes the mode; any
//    other command, or one that does not fit the mode, is refused with NAK;
//  - in mode 4 self-tuning runs for selfTuningMs (counted from the write that started it,
//    or from the first read of BV6 when the mode was set from outside), then stores the
//    results, sets P408 back to 0 and changes the mode;
//  - an abort ("4") stops self-tuning without results.
class Kvx09Commissioning : public Rule
{
public:
    explicit Kvx09Commissioning(CommissioningSettings settings = {});

    const CommissioningSettings &settings() const { return m_settings; }

    void onRead(RuleContext &context, const Request &request) override;
    bool allowsWrite(RuleContext &context, const Request &request) override;
    void onWrite(RuleContext &context, const Request &request) override;

private:
    std::uint16_t mode(RuleContext &context) const;
    void setModeLater(RuleContext &context, std::uint16_t mode);
    void startSelfTuning(RuleContext &context);

    struct SelfTuning
    {
        // Counts the runs: an end scheduled for an earlier run does nothing.
        std::uint64_t run = 0;
        bool running = false;
    };
    CommissioningSettings m_settings;
    // Shared with the scheduled end, which may outlive the rule.
    std::shared_ptr<SelfTuning> m_selfTuning = std::make_shared<SelfTuning>();
};

} // namespace sim
