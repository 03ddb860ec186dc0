/*
 * Holds the fixed table of drive models and searches it from the start by type id or by name. Both
 * searches return a copy of the entry, or nothing.
 */
#include "Models.h"

#include <array>

namespace sim {

namespace {

// Must stay above kModels, which copies it: namespace-scope objects are initialised in order of
// definition.
const std::optional<ItemId> kP023 = parameter(23);

const std::array<Model, 17> kModels{{
    {'0', "KVX-02", std::nullopt},
    {'1', "DQV-(A)03", basicVariable(1)},
    {'2', "KVX-03", std::nullopt},
    {'3', "KVX-04", std::nullopt},
    {'4', "KVX-05", kP023},
    {'5', "KVX-06", std::nullopt},
    {'6', "KVX-07", kP023},
    {'7', "KVX-08", kP023},
    {'8', "KVX-09", kP023},
    {':', "XKA-01", kP023},
    {';', "ZRT-03", parameter(71)},
    {'<', "ZRT-04", parameter(71)},
    {'=', "YBN-04", parameter(0)},
    {'>', "ZRT-05", kP023},
    {'?', "ZRT-06", std::nullopt},
    {'@', "DQV-04", kP023},
    {'A', "YBN-05", kP023},
}};

} // namespace

std::optional<Model> modelOfTypeId(char typeId)
{
    for (const Model &model : kModels) {
        if (model.typeId == typeId)
            return model;
    }
    return std::nullopt;
}

std::optional<Model> modelNamed(const QString &name)
{
    for (const Model &model : kModels) {
        // The whole name must match, case included.
        if (name == QLatin1String(model.name))
            return model;
    }
    return std::nullopt;
}

} // namespace sim
