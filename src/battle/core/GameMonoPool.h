#pragma once

#include <boost/describe/class.hpp>
#include <cassert>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "battle/core/MulticoreMono.h"
#include "battle/core/PoolSlotMarks.h"
#include "battle/core/ReusableMono.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "foundation/ProgressCollection.h"

// One template to pre-pool, authored on a pool component.
struct PoolableItem {
    engine::Ptr<engine::GameObject> m_prefab;
    int32_t m_initialPoolNum = 0;
    int32_t m_maxPoolNum = 0;         // authored, never read
    bool m_destroyOnRelease = false;  // authored, never read
};
BOOST_DESCRIBE_STRUCT(PoolableItem, (), (m_prefab, m_initialPoolNum, m_maxPoolNum, m_destroyOnRelease))

struct PoolableList {
    std::optional<std::vector<PoolableItem>> list;
};
BOOST_DESCRIBE_STRUCT(PoolableList, (), (list))

// Where a released object waits: far off to the side of the battle.
inline const engine::Vector3 kPoolParkingPosition{999.0f, 0.0f, 0.0f};

// Pooled objects of one battle, per object template. Objects go back with Release and are handed out
// again by Get, which scans backward from just below the last object it took and wraps to the end only
// when that part has none free, so steady spawn-and-release traffic finds a free object at once and
// allocates nothing. T is the pooled component (an IReusable); TInstance the deriving pool class.
template <class T, class TInstance>
class GameMonoPool : public MulticoreMono<TInstance> {
public:
    // Objects of T that derive from ReusableMono tell the pool when they become free or go away, so the
    // look-up visits only the entries that may be; other objects are looked at one by one.
    static constexpr bool kTracked = std::is_base_of_v<ReusableMono, T>;

    struct PoolingParam {
        PoolingParam() : m_marks(std::make_unique<PoolSlotMarks>()) { m_bulletList.reserve(1024); }
        PoolingParam(PoolingParam&&) noexcept = default;
        PoolingParam& operator=(PoolingParam&&) noexcept = default;
        ~PoolingParam() { DetachAll(); }

        std::vector<engine::Ptr<T>> m_bulletList;
        int32_t m_searchStartIndex = 0;
        // Place for place with m_bulletList: set where the entry may be free or gone.
        std::unique_ptr<PoolSlotMarks> m_marks;

        void DetachAll() {
            if constexpr (kTracked) {
                for (auto& entry : m_bulletList)
                    if (T* live = entry.get(); live != nullptr && live->poolSlot().marks == m_marks.get())
                        live->poolSlot().marks = nullptr;
            }
        }
    };

    PoolableList m_initializePoolList;

    T* Get(engine::GameObject* prefab, const engine::Vector3& position, bool forceInstantiate) {
        if (!engine::IsAlive(prefab)) return nullptr;
        const int32_t key = prefab->GetInstanceID();
        auto it = m_pooledBulletDic.find(key);
        if (it == m_pooledBulletDic.end()) it = m_pooledBulletDic.try_emplace(key).first;
        PoolingParam& param = it->second;
        std::vector<engine::Ptr<T>>& list = param.m_bulletList;
        T* taken = nullptr;
        if (!forceInstantiate && !list.empty()) {
            int32_t start = param.m_searchStartIndex;
            if (start < 0 || start >= static_cast<int32_t>(list.size())) {
                start = static_cast<int32_t>(list.size()) - 1;
                param.m_searchStartIndex = start;
            }
            if constexpr (kTracked) {
                // The same visits as below, skipping the entries known to be handed out and alive.
                const PoolSlotMarks& marks = *param.m_marks;
                for (int32_t i = marks.FindPrevSet(start, 0); i >= 0 && taken == nullptr;
                     i = marks.FindPrevSet(i - 1, 0))
                    taken = TryTake(param, i);
                for (int32_t i = marks.FindPrevSet(static_cast<int32_t>(list.size()) - 1,
                                                   param.m_searchStartIndex + 1);
                     i >= 0 && taken == nullptr; i = marks.FindPrevSet(i - 1, param.m_searchStartIndex + 1))
                    taken = TryTake(param, i);
            } else {
                for (int32_t i = start; i >= 0 && taken == nullptr; --i) taken = TryTake(param, i);
                // Wrap round: the part above the remembered index, scanned from the end.
                for (int32_t i = static_cast<int32_t>(list.size()) - 1;
                     taken == nullptr && i > param.m_searchStartIndex; --i) {
                    if (i >= static_cast<int32_t>(list.size())) continue;
                    taken = TryTake(param, i);
                }
            }
        }
        if (taken == nullptr) {
            engine::GameObject* go = engine::Instantiate(prefab, this->transform());
            taken = go->GetComponent<T>();
            if (taken == nullptr) taken = go->template AddComponent<T>();
            list.emplace_back(taken);
            param.m_searchStartIndex = static_cast<int32_t>(list.size()) - 1;
            if constexpr (kTracked) {
                PoolSlotLink& link = taken->poolSlot();
                link.marks = param.m_marks.get();
                link.slot = static_cast<uint32_t>(list.size() - 1);
                param.m_marks->PushBack(!KnownBusyAfterTake(taken));
            }
        }
        assert(taken->isReleased() && "a pool hands out released objects only");
        taken->transform()->SetPosition(position);
        taken->transform()->SetRotation(engine::Quaternion::identity());
        taken->SetPoolCoreId(this->coreId());
        taken->OnRetrieve();
        return taken;
    }

    void Release(T* component, bool destroy) {
        if (!engine::IsAlive(component) || !engine::IsAlive(component->gameObject())) return;
        engine::Transform* t = component->transform();
        t->SetPosition(kPoolParkingPosition);
        if (t->parent() != this->transform()) t->SetParent(this->transform(), true);
        if (destroy)
            engine::Object::Destroy(component->gameObject());
        else
            component->OnRelease();
    }

    void CreatePool(engine::GameObject* prefab, int32_t createNum) {
        for (int32_t i = 0; i < createNum; ++i) {
            T* made = Get(prefab, engine::Vector3::zero(), true);
            if (made == nullptr) break;
            Release(made, false);
        }
    }

    void RemovePool(engine::GameObject* prefab) {
        if (!engine::IsAlive(prefab)) return;
        auto it = m_pooledBulletDic.find(prefab->GetInstanceID());
        if (it != m_pooledBulletDic.end()) DestroyPooled(it->second);
    }

    void RemoveAllPool() {
        for (auto& [key, param] : m_pooledBulletDic) DestroyPooled(param);
    }

    void AddToInitializePool(engine::GameObject* prefab, int32_t initNum) {
        if (!m_initializePoolList.list) m_initializePoolList.list.emplace();
        for (const PoolableItem& item : *m_initializePoolList.list) {
            if (item.m_prefab.get() == prefab) {
                engine::Debug::LogWarning((prefab != nullptr ? prefab->name() : std::string("null")) +
                                          " is Already exist, skip add!");
                return;
            }
        }
        PoolableItem item;
        item.m_prefab = prefab;
        item.m_initialPoolNum = initNum;
        m_initializePoolList.list->push_back(std::move(item));
    }

    const std::vector<PoolableItem>* initializeItemList() const {
        return m_initializePoolList.list ? &*m_initializePoolList.list : nullptr;
    }

    engine::Routine InitAsync(int32_t countPreFrame, Common::IProgressCollection* progressColl,
                              int32_t progressSegment) {
        std::vector<PoolableItem> items;
        if (const auto* list = initializeItemList()) items = *list;
        co_yield CreatePoolsAsync(std::move(items), countPreFrame, progressColl, progressSegment);
    }

    // Pre-pools `countPerFrame` templates a frame, reporting after each full batch (a last partial batch
    // reports nothing more).
    engine::Routine CreatePoolsAsync(std::vector<PoolableItem> items, int32_t countPerFrame,
                                     Common::IProgressCollection* progressColl, int32_t progressSegment) {
        float curr = 0.0f;
        int32_t count = 0;
        const float total = static_cast<float>(items.size());
        for (const PoolableItem& item : items) {
            CreatePool(item.m_prefab.get(), item.m_initialPoolNum);
            if (++count >= countPerFrame) {
                curr += static_cast<float>(countPerFrame);
                if (progressColl != nullptr) progressColl->SetProgress(progressSegment, curr / total);
                count = 0;
                co_yield nullptr;
            }
        }
    }

    engine::Routine RemovePoolsAsync(std::vector<engine::Ptr<engine::GameObject>> prefabs,
                                     int32_t countPerFrame, Common::IProgressCollection* progressColl,
                                     int32_t progressSegment) {
        int32_t count = 0;
        float curr = 0.0f;
        if (progressColl != nullptr && prefabs.empty()) progressColl->SetProgress(progressSegment, 1.0f);
        const float total = static_cast<float>(prefabs.size());
        for (const auto& prefab : prefabs) {
            RemovePool(prefab.get());
            if (++count >= countPerFrame) {
                curr += static_cast<float>(countPerFrame);
                if (progressColl != nullptr) progressColl->SetProgress(progressSegment, curr / total);
                count = 0;
                co_yield nullptr;
            }
        }
    }

    void ReleaseAll(bool destroy) {
        for (auto& [key, param] : m_pooledBulletDic) {
            // Release may destroy (deferred), never shrink the list, so indices stay valid.
            for (size_t i = 0; i < param.m_bulletList.size(); ++i) {
                T* entry = param.m_bulletList[i].get();
                if (entry != nullptr && !entry->isReleased()) Release(entry, destroy);
            }
        }
    }

    // The handed-out objects of a template; empty for none.
    std::vector<T*> GetActiveObjectList(engine::GameObject* prefab) const {
        std::vector<T*> out;
        if (!engine::IsAlive(prefab)) return out;
        auto it = m_pooledBulletDic.find(prefab->GetInstanceID());
        if (it == m_pooledBulletDic.end()) return out;
        for (const auto& entry : it->second.m_bulletList)
            if (T* live = entry.get(); live != nullptr && !live->isReleased()) out.push_back(live);
        return out;
    }

    // Entries of the template's list, handed-out and released alike, dead ones not yet purged included.
    int32_t GetActiveObjectCount(engine::GameObject* prefab) const {
        if (prefab == nullptr) return 0;
        auto it = m_pooledBulletDic.find(prefab->GetInstanceID());
        return it == m_pooledBulletDic.end() ? 0 : static_cast<int32_t>(it->second.m_bulletList.size());
    }

    void PrintPoolDataCount() const {
        const auto* items = initializeItemList();
        if (items == nullptr) {
            engine::Debug::LogWarning("PrintPoolDataCount: the pool has no pre-pool list.");
            return;
        }
        for (const auto& [key, param] : m_pooledBulletDic)
            for (const PoolableItem& item : *items)
                if (item.m_prefab && item.m_prefab->GetInstanceID() == key)
                    engine::Debug::Log("Prefab name:" + item.m_prefab->name() +
                                       ", count:" + std::to_string(param.m_bulletList.size()));
    }

    // For tests and diagnostics: the pool's bookkeeping of one template.
    const PoolingParam* FindPoolingParam(const engine::GameObject* prefab) const {
        if (prefab == nullptr) return nullptr;
        auto it = m_pooledBulletDic.find(prefab->GetInstanceID());
        return it == m_pooledBulletDic.end() ? nullptr : &it->second;
    }

protected:
    void Awake() override { DoAwake(); }
    virtual void DoAwake() {}

    engine::OrderedMap<int32_t, PoolingParam> m_pooledBulletDic{256};

private:
    // The entry at i when it is free (the search goes on below it next time); a dead entry is purged.
    T* TryTake(PoolingParam& param, int32_t i) {
        auto& list = param.m_bulletList;
        T* entry = list[static_cast<size_t>(i)].get();
        if (entry == nullptr || !engine::IsAlive(entry->gameObject())) {
            list.erase(list.begin() + i);
            if constexpr (kTracked) EraseMark(param, i);
            return nullptr;
        }
        if (!entry->isReleased()) {
            if constexpr (kTracked)
                if (KnownBusyAfterTake(entry)) param.m_marks->Clear(static_cast<size_t>(i));
            return nullptr;
        }
        param.m_searchStartIndex = i - 1;
        // Taken now: it reads as handed out from here on, until it tells the pool otherwise.
        if constexpr (kTracked)
            if (KnownBusyAfterTake(entry)) param.m_marks->Clear(static_cast<size_t>(i));
        return entry;
    }

    // Whether a handed-out entry will tell the pool when it is released or destroyed. One that has not woken
    // gets no destruction callback, and one whose destruction has begun may read as gone at any visit, so
    // both stay visited.
    static bool KnownBusyAfterTake(T* entry) {
        const PoolSlotLink& link = entry->poolSlot();
        return entry->IsAwake() && !link.dying;
    }

    // A dead entry left the list at i: the places above it move down, and so do the marks.
    static void EraseMark(PoolingParam& param, int32_t i) {
        param.m_marks->Erase(static_cast<size_t>(i));
        auto& list = param.m_bulletList;
        for (size_t k = static_cast<size_t>(i); k < list.size(); ++k)
            if (T* live = list[k].get(); live != nullptr && live->poolSlot().marks == param.m_marks.get())
                live->poolSlot().slot = static_cast<uint32_t>(k);
    }

    static void DestroyPooled(PoolingParam& param) {
        param.DetachAll();
        param.m_marks->clear();
        param.m_searchStartIndex = 0;
        for (auto& entry : param.m_bulletList) {
            if (T* live = entry.get()) engine::Object::Destroy(live->gameObject());
            entry = nullptr;
        }
        param.m_bulletList.clear();
    }
};
