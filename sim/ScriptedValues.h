#pragma once

#include "Rule.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace sim {

// Status words a KVX drive reports in basic variable 2, as the status decoding reads them.
inline constexpr std::uint16_t kStatusReady = 0x0000;
inline constexpr std::uint16_t kStatusRun = 0x0300; // running (bit 8) and enabled (bit 9)
inline constexpr std::uint16_t kStatusUndervoltage = 0x2000; // bit 13

// A value that changes while the program polls the drive: when `watched` of the drive at
// `address` has been read `afterReads` times, `target` takes `value`, so read
// afterReads + 1 of `watched` is the first to see it (when `target` is `watched`).
// Example: the status word turns to RUN at its fourth read.
struct ScriptedChange
{
    int address = 1;
    ItemId watched;
    int afterReads = 0;
    ItemId target;
    std::uint16_t value = 0;
};

// A value that moves at every read of it: it starts at `first` and climbs by `step`,
// starting again at `first` once it would pass `last`, so a chart of it is a saw tooth
// that crosses every value in between.
struct Ramp
{
    int address = 1;
    ItemId item;
    int first = 0;
    int last = 0;
    int step = 1;
};

// Values of the drives that change by script while the program reads them: the status
// word turning to RUN, READY or undervoltage, digital-input bits of P012, a parameter
// crossing a value. Reads are counted per drive and item, repeats of a read included.
class ScriptedValues : public Rule
{
public:
    ScriptedValues() = default;
    explicit ScriptedValues(std::vector<ScriptedChange> changes, std::vector<Ramp> ramps = {});

    void add(const ScriptedChange &change) { m_changes.push_back(change); }
    void add(const Ramp &ramp) { m_ramps.push_back(ramp); }
    bool isEmpty() const { return m_changes.empty() && m_ramps.empty(); }

    void onRead(RuleContext &context, const Request &request) override;

private:
    std::vector<ScriptedChange> m_changes;
    std::vector<Ramp> m_ramps;
    std::map<std::pair<int, ItemId>, int> m_reads; // reads so far, by drive and item
};

} // namespace sim
