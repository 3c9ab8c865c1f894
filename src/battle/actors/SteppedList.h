#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/Object.h"

// The live objects of a battle manager, in the order they were added, walked from the last to the first
// once a frame. Objects are held as handles, so one destroyed by other code reads as an empty slot. An
// object removed while a walk runs (by the object being stepped or by anything it calls) only empties its
// slot, so the indices still to visit keep their objects; the slots close up when the walk ends. Objects
// added during a walk go to the end and are first visited on the next walk.
template <class T>
class SteppedList {
public:
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    // None for an empty slot.
    T* at(size_t index) const { return items_[index].get(); }

    void Add(T* item) { items_.emplace_back(item); }

    bool Contains(const T* item) const {
        if (item == nullptr) return false;
        for (const auto& entry : items_)
            if (entry.get() == item) return true;
        return false;
    }

    // False when the object is not listed.
    bool Remove(const T* item) {
        if (item == nullptr) return false;
        for (size_t i = items_.size(); i-- > 0;) {
            if (items_[i].Raw() != item) continue;
            if (walking_ > 0) {
                items_[i] = nullptr;
            } else {
                items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
            }
            return true;
        }
        return false;
    }

    void Clear() {
        if (walking_ > 0) {
            for (auto& entry : items_) entry = nullptr;
        } else {
            items_.clear();
        }
    }

    // The listed objects in order, without empty slots (a copy: safe to change the list while using it).
    std::vector<T*> Snapshot() const {
        std::vector<T*> out;
        out.reserve(items_.size());
        for (const auto& entry : items_)
            if (T* live = entry.get()) out.push_back(live);
        return out;
    }

    // Read-only visits of the listed objects, first to last or last to first, without a copy; the visit
    // must not change the list.
    template <class Visit>
    void ForEach(Visit&& visit) const {
        for (const auto& entry : items_)
            if (T* item = entry.get()) visit(item);
    }
    template <class Visit>
    void ForEachBackward(Visit&& visit) const {
        for (size_t i = items_.size(); i-- > 0;)
            if (T* item = items_[i].get()) visit(item);
    }

    template <class Visit>
    void WalkBackward(Visit&& visit) {
        struct Guard {
            SteppedList& list;
            ~Guard() {
                if (--list.walking_ == 0) list.Compact();
            }
        } guard{*this};
        ++walking_;
        for (size_t i = items_.size(); i-- > 0;) {
            T* item = items_[i].get();
            if (item != nullptr) visit(item);
        }
    }

private:
    void Compact() {
        items_.erase(
            std::remove_if(items_.begin(), items_.end(), [](const auto& e) { return e.get() == nullptr; }),
            items_.end());
    }

    std::vector<engine::Ptr<T>> items_;
    int walking_ = 0;
};
