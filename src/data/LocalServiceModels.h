#pragma once

#include <memory>
#include <string>
#include <typeinfo>

#include "config/ItemDropBundle.h"
#include "config/ItemUtil.h"
#include "data/DataSeams.h"
#include "engine/core/Debug.h"

// The offline services hold no references of their own: each operation finds the models and tables it
// changes in the service locator when it runs, so a service made early (or kept past a restart of the
// models) always works on the live ones.
template <class T>
std::shared_ptr<T> LocalServiceModel(const char* operation) {
    std::shared_ptr<T> found = FindSeam<T>();
    if (!found)
        engine::Debug::LogError(std::string(operation) + ": no " + typeid(T).name() +
                                " is registered; nothing changed");
    return found;
}

// The item type of a table's item id; 0, with a red line, for an id the item table lacks.
inline int32_t TypeOfItemId(int32_t itemId, const char* op) {
    try {
        return Veltrane::Data::ItemUtil::ToIntItemType(itemId);
    } catch (const std::exception&) {
        engine::Debug::LogError(std::string(op) + ": item " + std::to_string(itemId) +
                                " is not in the item table; left out");
        return 0;
    }
}

inline int32_t ItemTypeOf(const QVConfig::ItemDropBundle& bundle, const char* op) {
    if (bundle.itemType > 0) return bundle.itemType;
    return bundle.itemId > 0 ? TypeOfItemId(bundle.itemId, op) : 0;
}
