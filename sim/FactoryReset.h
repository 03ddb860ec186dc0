#pragma once

#include "Rule.h"

#include <cstdint>
#include <map>

namespace sim {

// A KVX-09 loading its factory settings: a write of 5 (60 Hz) or 6 (50 Hz) into P204 sets
// the parameters given to their factory values `delayMs` later, and P204 back to 0. Any
// other value is stored and does nothing more. The drive needs P204.
struct FactoryResetSettings
{
    int address = 1;
    int delayMs = 0;
    std::map<int, std::uint16_t> factory; // parameter number -> raw factory value
};

class FactoryReset : public Rule
{
public:
    explicit FactoryReset(FactoryResetSettings settings);
    void onWrite(RuleContext &context, const Request &request) override;
    const FactoryResetSettings &settings() const { return m_settings; }

private:
    FactoryResetSettings m_settings;
};

} // namespace sim
