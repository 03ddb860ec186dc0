#pragma once

#include "Rule.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace sim {

// A DC drive (DQV-(A)03, DQV-04) at one address: P004 holds its operating state (1 a
// defined state, 0 none). Writing 1 into P013 leaves the defined state (P004 becomes 0),
// writing 1 into P004 enters it again. A write into P000 stores the drive's parameters in
// its EEPROM; the rule counts the stores and keeps the values written. The drive needs
// P000, P004 and P013.
class DcDriveState : public Rule
{
public:
    explicit DcDriveState(int address = 1);

    int address() const { return m_address; }
    // The values written into P000 so far, one per store, oldest first.
    std::vector<std::uint16_t> eepromStores() const;

    void onWrite(RuleContext &context, const Request &request) override;

private:
    int m_address;
    mutable std::mutex m_mutex; // the stores are read from the test's thread
    std::vector<std::uint16_t> m_stores;
};

// How a servo drive (YBN-04) guards its parameters.
struct ParameterAccessSettings
{
    int address = 1;
    // P006 opens the parameters to writing while it holds this value.
    std::uint16_t accessValue = 5;
    // P067 takes this code (and 0, which closes the access again); any other is refused.
    std::uint16_t accessCode = 2312;
    // While P006 holds another value, writes into parameters other than P006 and P067 are
    // refused (NAK). Off, the drive takes them all the same.
    bool refusesWritesWhileClosed = true;
};

// The parameter access of one YBN-04 (see ParameterAccessSettings). Basic variables (the
// keypad's control words) are never refused by it.
class ServoParameterAccess : public Rule
{
public:
    explicit ServoParameterAccess(ParameterAccessSettings settings = {});

    const ParameterAccessSettings &settings() const { return m_settings; }

    bool allowsWrite(RuleContext &context, const Request &request) override;

private:
    ParameterAccessSettings m_settings;
};

} // namespace sim
