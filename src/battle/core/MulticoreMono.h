#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/RunScope.h"

// Anything registered under a battle core id.
class IMulticoreObject {
public:
    virtual ~IMulticoreObject() = default;
    virtual int32_t coreId() const = 0;
    virtual void SetCoreId(int32_t value) = 0;
};

namespace multicore_detail {
[[noreturn]] void ThrowNotRegistered(int32_t id, const char* registry);
}

// One battle's instance of a component type by battle core id, so a pooled object finds its own battle's
// pool from the id stamped on it. Entries are handles: an instance destroyed by other code answers none
// (its entry is dropped), never a dangling pointer. An id that was never registered is a caller error.
template <class T>
class MulticoreMono : public engine::MonoBehaviour, public IMulticoreObject {
public:
    int32_t coreId() const override { return coreId_; }
    void SetCoreId(int32_t value) override { coreId_ = value; }

    // Replaces whatever was registered under the id.
    static void Register(int32_t id, T* instance) {
        if (instance != nullptr) instance->SetCoreId(id);
        m_instanceDic()[id] = engine::Ptr<T>(instance);
    }
    static T* Instance(int32_t id) {
        auto& dic = m_instanceDic();
        auto it = dic.find(id);
        if (it == dic.end()) multicore_detail::ThrowNotRegistered(id, "MulticoreMono");
        T* live = it->second.get();
        if (live == nullptr) dic.erase(it);
        return live;
    }
    // Whether the id answers a live instance (lookups that may miss, without the error).
    static bool Has(int32_t id) {
        auto& dic = m_instanceDic();
        auto it = dic.find(id);
        return it != dic.end() && it->second.get() != nullptr;
    }

protected:
    int32_t coreId_ = 0;

private:
    // The registry is the run's battles'.
    static std::unordered_map<int32_t, engine::Ptr<T>>& m_instanceDic() {
        static std::unordered_map<int32_t, engine::Ptr<T>> dic;
        static engine::RunScope::Entry entry(
            engine::RunScope::TypeName(typeid(MulticoreMono)), [] { dic.clear(); },
            [] { return !dic.empty(); });
        return dic;
    }
};

// The same for per-battle service objects that are not components (the effect player, the object-manager
// proxy). The registry shares ownership with the battle that made the object; registering another object
// under the id lets the old one go.
template <class T>
class MulticoreObject : public IMulticoreObject {
public:
    int32_t coreId() const override { return coreId_; }
    void SetCoreId(int32_t value) override { coreId_ = value; }

    static void Register(int32_t id, std::shared_ptr<T> instance) {
        if (instance) instance->SetCoreId(id);
        m_instanceDic()[id] = std::move(instance);
    }
    static T* Instance(int32_t id) {
        auto& dic = m_instanceDic();
        auto it = dic.find(id);
        if (it == dic.end()) multicore_detail::ThrowNotRegistered(id, "MulticoreObject");
        return it->second.get();
    }
    static bool Has(int32_t id) {
        auto& dic = m_instanceDic();
        auto it = dic.find(id);
        return it != dic.end() && it->second != nullptr;
    }

protected:
    int32_t coreId_ = 0;

private:
    // The registry is the run's battles'; the objects go with it.
    static std::unordered_map<int32_t, std::shared_ptr<T>>& m_instanceDic() {
        static std::unordered_map<int32_t, std::shared_ptr<T>> dic;
        static engine::RunScope::Entry entry(
            engine::RunScope::TypeName(typeid(MulticoreObject)),
            [] {
                // Taken out before they go: an object's destructor may reach the registry.
                auto held = std::move(dic);
                dic.clear();
            },
            [] { return !dic.empty(); });
        return dic;
    }
};
