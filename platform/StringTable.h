#pragma once

#include <QString>
#include <optional>
#include <span>
#include <string_view>

namespace platform {

struct TextEntry
{
    int id;
    std::u16string_view text;
};

// A deliverable's texts: Portuguese at ids 1000..1999, English at +1000, Spanish at +2000.
class StringTable
{
public:
    explicit StringTable(std::span<const TextEntry> sortedEntries)
        : m_entries(sortedEntries)
    { }

    // The text of an id, or nothing when the table has no entry at that id.
    std::optional<QString> text(int id) const;

private:
    std::span<const TextEntry> m_entries;
};

// The string table compiled into the deliverable that calls it (see tarvenhold_texts()).
// Each deliverable links its own definition, so a library never reads another's texts.
const StringTable &deliverableTexts();

} // namespace platform
