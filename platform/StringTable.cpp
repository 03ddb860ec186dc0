/*
 * Looks a text up by id with a binary search, so the entries must be in ascending id order; an id
 * without an entry gives nullopt.
 */
#include "StringTable.h"

#include <algorithm>

namespace platform {

std::optional<QString> StringTable::text(int id) const
{
    const auto it = std::lower_bound(m_entries.begin(), m_entries.end(), id,
        [](const TextEntry &entry, int key) { return entry.id < key; });
    if (it == m_entries.end() || it->id != id)
        return std::nullopt;
    return QString::fromUtf16(it->text.data(), qsizetype(it->text.size()));
}

} // namespace platform
