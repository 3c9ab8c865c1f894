#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/text/Format.h"

namespace Common {

// Reusable plain objects made by a factory. Items are told apart by value, so T is a handle type (a
// pointer, a shared_ptr, an id) with std::hash.
template <class T>
class ObjectPool {
public:
    struct ObjectPoolContainer {
        T Item;
        bool Used = false;
    };

    // Makes initSize free items with the factory, in order.
    ObjectPool(std::function<T()> factory, int32_t initSize)
        : _returnT(std::move(factory)), InitSize(initSize) {
        for (int32_t i = 0; i < InitSize; ++i) UnUseList.push_back(Make());
    }

    // The first free item, or a new one when none is free.
    T Get() {
        std::shared_ptr<ObjectPoolContainer> container;
        if (UnUseList.empty()) {
            container = Make();
        } else {
            container = UnUseList.front();
            UnUseList.erase(UnUseList.begin());
        }
        container->Used = true;
        UserDict[container->Item] = container;
        return container->Item;
    }

    // Back to the end of the free list; an item this pool did not hand out is only reported.
    void Release(const T& item) {
        auto it = UserDict.find(item);
        if (it == UserDict.end()) {
            engine::Debug::LogWarning("这池子中不存在包含 " + Describe(item) + "的容器！");
            return;
        }
        std::shared_ptr<ObjectPoolContainer> container = it->second;
        container->Used = false;
        UserDict.erase(it);
        UnUseList.push_back(std::move(container));
    }

    // Forgets a handed-out item without taking it back: the pool drops it.
    void ReleaseToClear(const T& item) {
        auto it = UserDict.find(item);
        if (it == UserDict.end()) return;
        it->second->Used = false;
        UserDict.erase(it);
    }

    void ReleaseAll() {
        std::vector<T> items;
        items.reserve(UserDict.size());
        for (const auto& entry : UserDict) items.push_back(entry.first);
        for (const T& item : items) Release(item);
        UserDict.clear();
    }

    // Tops the free list up to InitSize.
    void CheckInitSize() {
        while (static_cast<int64_t>(UnUseList.size()) < InitSize) UnUseList.push_back(Make());
    }

    size_t FreeCount() const { return UnUseList.size(); }
    size_t UsedCount() const { return UserDict.size(); }

private:
    std::shared_ptr<ObjectPoolContainer> Make() {
        auto container = std::make_shared<ObjectPoolContainer>();
        container->Item = _returnT();
        return container;
    }

    static std::string Describe(const T& item) {
        if constexpr (std::is_constructible_v<engine::FormatArg, const T&>) {
            return engine::Format("{0}", item);
        } else {
            return typeid(T).name();
        }
    }

    std::vector<std::shared_ptr<ObjectPoolContainer>> UnUseList;
    std::unordered_map<T, std::shared_ptr<ObjectPoolContainer>> UserDict;
    std::function<T()> _returnT;
    int32_t InitSize;
};

}  // namespace Common
