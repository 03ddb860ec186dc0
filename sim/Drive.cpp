/*
 * Holds a drive's items in a map keyed by item id and judges writes without carrying them out.
 * judgeWrite only returns a verdict; the caller then stores the value with set, which checks
 * neither the read-only flag nor the limits.
 */
#include "Drive.h"

#include "Models.h"

namespace sim {

Drive::Drive(char typeId)
    : m_typeId(typeId)
{
    Item type;
    type.value = std::uint16_t(typeCodeOf(typeId));
    type.readOnly = true;
    m_items[basicVariable(0)] = type;
}

Drive &Drive::set(ItemId item, std::uint16_t value)
{
    // A missing item is created writable and without limits; an existing one keeps its flag and
    // limits and changes only its value.
    m_items[item].value = value;
    return *this;
}

Drive &Drive::setItem(ItemId item, const Item &content)
{
    m_items[item] = content;
    return *this;
}

Drive &Drive::fill(ItemKind kind, int first, int last, std::uint16_t value)
{
    // Both ends are included, and a first number above the last adds nothing.
    for (int number = first; number <= last; ++number) {
        if (!has({kind, number}))
            m_items[{kind, number}].value = value;
    }
    return *this;
}

Drive &Drive::setReadOnly(ItemId item, bool readOnly)
{
    if (auto found = m_items.find(item); found != m_items.end())
        found->second.readOnly = readOnly;
    return *this;
}

Drive &Drive::setRange(ItemId item, int min, int max)
{
    if (auto found = m_items.find(item); found != m_items.end()) {
        found->second.min = min;
        found->second.max = max;
    }
    return *this;
}

Drive &Drive::remove(ItemId item)
{
    m_items.erase(item);
    return *this;
}

const Item *Drive::item(ItemId item) const
{
    const auto found = m_items.find(item);
    return found == m_items.end() ? nullptr : &found->second;
}

std::optional<std::uint16_t> Drive::value(ItemId id) const
{
    if (const Item *found = item(id))
        return found->value;
    return std::nullopt;
}

WriteVerdict Drive::judgeWrite(ItemId id, std::uint16_t value) const
{
    const Item *found = item(id);
    if (!found)
        return WriteVerdict::NoSuchItem;
    if (found->readOnly)
        return WriteVerdict::ReadOnly;
    // The sign of the minimum decides how the raw word is read. With a minimum of -100, 65486 is
    // taken as -50 and passes; with a minimum of 0 it stays 65486.
    const bool signedLimits = found->min && *found->min < 0;
    const int number = signedLimits ? int(std::int16_t(value)) : int(value);
    if ((found->min && number < *found->min) || (found->max && number > *found->max))
        return WriteVerdict::OutOfRange;
    return WriteVerdict::Accepted;
}

} // namespace sim
