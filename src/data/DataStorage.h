#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "data/ILuaDataStorage.h"
#include "data/PrstDataBase.h"
#include "engine/core/OrderedMap.h"
#include "foundation/ContextObject.h"
#include "foundation/ReflectionMapper.h"

// The one live instance of every persisted record, by storage key. The models, the services and the
// scripts look records up here and never make a second copy. Scripts register their own objects the same
// way. Main thread only.
class DataStorage {
public:
    // Registers a record, or any other object, under a key. A key already registered throws
    // engine::ArgumentException and the first registration stays.
    template <class T>
    static void AddPart(const std::string& key, std::shared_ptr<T> part) {
        Entry entry{ContextObject(part), nullptr};
        if constexpr (std::is_base_of_v<IPrstData, T>) entry.record = part;
        Add(key, std::move(entry));
    }

    // The object under the key as a T: the type it was registered as, or a record type it derives from.
    // A key never registered throws engine::KeyNotFoundException; another type throws InvalidCastException.
    template <class T>
    static std::shared_ptr<T> GetPart(const std::string& key) {
        const Entry& entry = Find(key);
        if (entry.object.Is<T>()) return entry.object.As<T>();
        if constexpr (std::is_polymorphic_v<T>) {
            if (entry.record != nullptr) {
                if (auto cast = std::dynamic_pointer_cast<T>(entry.record)) return cast;
            }
        }
        throw InvalidCastException("The part \"" + key + "\" is a " +
                                   ::detail::DemangledName(entry.object.type().name()) + ", not a " +
                                   ::detail::DemangledName(typeid(T)) + ".");
    }
    // The scripts' untyped form.
    static ContextObject GetPart(const std::string& key) { return Find(key).object; }

    static bool HasPart(const std::string& key);
    // Forgets every registration (a fresh start, tests); the stored texts stay.
    static void Clear();
    // The keys of the registered records, in the order they were added.
    static std::vector<std::string> Keys();

private:
    struct Entry {
        ContextObject object;
        std::shared_ptr<IPrstData> record;  // set for records, so they are found under their bases too
    };
    static void Add(const std::string& key, Entry entry);
    static const Entry& Find(const std::string& key);
    static engine::OrderedMap<std::string, Entry>& Parts();
};

// The record registered under one of the PrstDataKey keys.
template <class T>
std::shared_ptr<T> GetRecordPart(std::string_view key) {
    return DataStorage::GetPart<T>(std::string(key));
}
