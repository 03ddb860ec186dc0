#pragma once

#include "Protocol.h"

#include <cstdint>
#include <map>
#include <optional>

namespace sim {

// One parameter or basic variable of a simulated drive: its raw 16-bit content and
// what a write may do to it.
struct Item
{
    std::uint16_t value = 0;
    bool readOnly = false;
    // Limits for writes. Compared as signed 16-bit numbers when the minimum is below 0,
    // else as unsigned ones.
    std::optional<int> min;
    std::optional<int> max;
};

enum class WriteVerdict { Accepted, ReadOnly, OutOfRange, NoSuchItem };

// A drive on the simulated network: its type id and the items it has. Basic variable 0
// always holds the type code, read-only, so that the identification finds the model.
class Drive
{
public:
    explicit Drive(char typeId = kUnknownTypeId);

    char typeId() const { return m_typeId; }

    // Creates or replaces an item. The setters return the drive for chaining:
    //   Drive('8').set(parameter(100), 350).setRange(parameter(100), 0, 6000)
    Drive &set(ItemId item, std::uint16_t value);
    Drive &setItem(ItemId item, const Item &content);
    // Adds the items from `first` to `last` of the kind that the drive lacks, holding
    // `value`; items it has keep their content.
    Drive &fill(ItemKind kind, int first, int last, std::uint16_t value);
    // The following change an existing item only.
    Drive &setReadOnly(ItemId item, bool readOnly = true);
    Drive &setRange(ItemId item, int min, int max);
    Drive &remove(ItemId item);

    bool has(ItemId item) const { return m_items.count(item) != 0; }
    const Item *item(ItemId item) const;
    std::optional<std::uint16_t> value(ItemId item) const;
    const std::map<ItemId, Item> &items() const { return m_items; }

    WriteVerdict judgeWrite(ItemId item, std::uint16_t value) const;

private:
    char m_typeId;
    std::map<ItemId, Item> m_items;
};

} // namespace sim
