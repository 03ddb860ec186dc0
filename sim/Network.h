#pragma once

#include "Drive.h"
#include "Fault.h"

#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace sim {

class Rule;

// How a drive answers what it cannot serve.
enum class Refusal { Silence, Nak };

struct Policies
{
    // A read of an item the drive does not have. A drive that cannot serve a read has
    // nothing to frame an answer with, so by default it stays silent.
    Refusal unknownRead = Refusal::Silence;
    // A write to an item the drive does not have: refused like a read-only one.
    Refusal unknownWrite = Refusal::Nak;
    // A write frame of the right length for a drive here that fails its own checks
    // ("=", ETX, check character, value bytes above 0x0F).
    Refusal garbledWrite = Refusal::Nak;
};

// The line's real speed, for benchmarks: 9600 baud and 10 bits a character (start,
// 7 data, parity, stop) give 1.0417 ms a character.
struct Pacing
{
    bool enabled = false;
    int baud = 9600;
    int bitsPerCharacter = 10;

    std::int64_t characterNs() const
    {
        return std::int64_t(bitsPerCharacter) * 1000000000LL / std::max(baud, 1);
    }
};

// A whole simulated network as a network file describes it.
struct NetworkDescription
{
    std::map<int, Drive> drives; // by address 1..30
    Policies policies;
    Pacing pacing;
    std::vector<Fault> faults;
    // Drive behaviour beyond serving values, such as a KVX-09's commissioning steps.
    std::vector<std::shared_ptr<Rule>> rules;

    // The text format of network files (see sim/README.md). Nothing, and a message
    // naming the line, when the text is not valid.
    static std::optional<NetworkDescription> parse(const QString &text, QString *error = nullptr);
    static std::optional<NetworkDescription> load(const QString &path, QString *error = nullptr);
};

} // namespace sim
