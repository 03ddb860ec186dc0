#pragma once

#include <QLatin1String>
#include <QString>
#include <initializer_list>

// Whether a drive's model text is one of a set of models (common/DriveModels.h):
//   isOneOf(model, {model::KVX05, model::KVX09})
inline bool isOneOf(const QString &model, std::initializer_list<QLatin1String> models)
{
    for (const QLatin1String &candidate : models) {
        if (model == candidate)
            return true;
    }
    return false;
}
