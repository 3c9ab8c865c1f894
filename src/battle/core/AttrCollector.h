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
        ListOf(source).push_back(attr);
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

    // Every source goes; as many of their lists as there is room for keep it for the sources added next.
    void Clear() {
        while (!attrDic_.empty() && spare_.size() < spare_.capacity())
            spare_.push_back(attrDic_.extract(attrDic_.begin()));
        attrDic_.clear();
        totalAttr_.Clear();
        onChanged_.Invoke(tag_, 0);
    }

    // Room for n sources of up to perSource sets each, and for n listeners, made ahead of their use.
    void Reserve(size_t n, size_t perSource) {
        attrDic_.reserve(n);
        onChanged_.Reserve(n);
        spare_.reserve(n);
        Map made;
        for (int32_t k = 0; spare_.size() < n; ++k) {
            auto node = made.extract(made.try_emplace(k).first);
            node.mapped().reserve(perSource);
            spare_.push_back(std::move(node));
        }
    }

private:
    std::vector<const T*>& ListOf(int32_t source) {
        auto it = attrDic_.find(source);
        if (it != attrDic_.end()) return it->second;
        if (spare_.empty()) return attrDic_[source];
        auto node = std::move(spare_.back());
        spare_.pop_back();
        node.key() = source;
        node.mapped().clear();
        return attrDic_.insert(std::move(node)).position->second;
    }

    ChangedEvent onChanged_;
    int32_t tag_ = 0;
    using Map = std::unordered_map<int32_t, std::vector<const T*>>;
    Map attrDic_;
    std::vector<typename Map::node_type> spare_;  // cleared sources' nodes, handed to new sources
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
