#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "config/BattleAttr.h"
#include "config/EmitAttr.h"
#include "config/SpecialAttr.h"
#include "engine/core/Event.h"

// The attribute sets of one owner by source, with their running total; every change is announced so the
// owner can recompute its combined values. The collector keeps the callers' sets by reference.
template <class T>
class AttrCollector {
public:
    // (collector tag, source that changed)
    using ChangedEvent = engine::Event<int32_t, int32_t>;

    AttrCollector() = default;
    explicit AttrCollector(int32_t tag) : tag_(tag) {}
    AttrCollector(const AttrCollector&) = delete;
    AttrCollector& operator=(const AttrCollector&) = delete;

    ChangedEvent& onChanged() { return onChanged_; }
    int32_t tag() const { return tag_; }
    const T& totalAttr() const { return totalAttr_; }

    // The same set added twice counts twice.
    void Add(const T* attr, int32_t source) {
        if (attr == nullptr) return;
        attrDic_[source].push_back(attr);
        totalAttr_.Add(attr);
        onChanged_.Invoke(tag_, source);
    }

    // Takes out the first listed set equal to attr. The total drops only by a set that was found: a
    // removal whose addition was never seen (a skill ending whose start was missed) must not drive the
    // totals below what is listed. The change is announced either way for a known source.
    void Remove(const T* attr, int32_t source) {
        auto it = attrDic_.find(source);
        if (it == attrDic_.end() || attr == nullptr) return;
        auto& list = it->second;
        for (auto at = list.begin(); at != list.end(); ++at) {
            if (**at == *attr) {
                list.erase(at);
                totalAttr_.Subtract(attr);
                break;
            }
        }
        onChanged_.Invoke(tag_, source);
    }

    void GetAttrs(int32_t source, std::vector<const T*>& coll) const {
        auto it = attrDic_.find(source);
        if (it != attrDic_.end()) coll.insert(coll.end(), it->second.begin(), it->second.end());
    }

    // The source key stays, with an empty list.
    void ClearAttrsBySource(int32_t source) {
        auto it = attrDic_.find(source);
        if (it == attrDic_.end()) return;
        for (const T* attr : it->second) totalAttr_.Subtract(attr);
        it->second.clear();
        onChanged_.Invoke(tag_, source);
    }

    void Clear() {
        attrDic_.clear();
        totalAttr_.Clear();
        onChanged_.Invoke(tag_, 0);
    }

private:
    ChangedEvent onChanged_;
    int32_t tag_ = 0;
    std::unordered_map<int32_t, std::vector<const T*>> attrDic_;
    T totalAttr_;
};

class BattleAttrCollector : public AttrCollector<BattleAttr> {
public:
    using AttrCollector<BattleAttr>::AttrCollector;
};
class EmitAttrCollector : public AttrCollector<EmitAttr> {
public:
    using AttrCollector<EmitAttr>::AttrCollector;
};
class SpecialAttrCollector : public AttrCollector<SpecialAttr> {
public:
    using AttrCollector<SpecialAttr>::AttrCollector;
};
