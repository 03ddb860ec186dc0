#pragma once

#include "Protocol.h"

#include <QString>
#include <optional>

namespace sim {

// What the simulator knows of each drive model: its type id (the character with code
// 48 plus the type code it reports in basic variable 0), its model text, and the item
// that holds its firmware version in hundredths.
struct Model
{
    char typeId;
    const char *name;
    std::optional<ItemId> firmwareItem;
};

// The model of a type id; nothing for "9" and characters that are no known id.
std::optional<Model> modelOfTypeId(char typeId);
std::optional<Model> modelNamed(const QString &name);
// The value a drive reports in basic variable 0.
inline int typeCodeOf(char typeId)
{
    return typeId - '0';
}

} // namespace sim
