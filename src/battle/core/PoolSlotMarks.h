#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

// One bit per entry of a pool's list: set where the entry may be free or gone, clear where it is known to be
// handed out and alive. A pool's look-up for a free object visits only the set places, in the order its
// scan takes, so it picks the same object as a visit of every entry would, without touching the busy ones.
// Extra set bits only cost a visit; a clear bit must never hide a free or dead entry.
class PoolSlotMarks {
public:
    size_t size() const { return size_; }
    void clear() {
        words_.clear();
        size_ = 0;
    }

    void PushBack(bool set) {
        if ((size_ & 63u) == 0) words_.push_back(0);
        ++size_;
        if (set) Mark(size_ - 1);
    }

    void Mark(size_t i) {
        if (i < size_) words_[i >> 6] |= Bit(i);
    }
    void Clear(size_t i) {
        if (i < size_) words_[i >> 6] &= ~Bit(i);
    }
    bool Test(size_t i) const { return i < size_ && (words_[i >> 6] & Bit(i)) != 0; }

    // Removes place i; the places above it move down by one, as the list's entries do.
    void Erase(size_t i) {
        if (i >= size_) return;
        const size_t w = i >> 6;
        const uint64_t keepMask = Bit(i) - 1;  // the bits below i in its word
        uint64_t word = words_[w];
        words_[w] = (word & keepMask) | ((word >> 1) & ~keepMask);
        for (size_t k = w + 1; k < words_.size(); ++k) {
            words_[k - 1] |= (words_[k] & 1u) << 63;
            words_[k] >>= 1;
        }
        --size_;
        if ((size_ & 63u) == 0) words_.pop_back();
    }

    // The highest set place in [lo, from], or -1 when none is.
    int32_t FindPrevSet(int32_t from, int32_t lo) const {
        if (lo < 0) lo = 0;
        if (from >= static_cast<int32_t>(size_)) from = static_cast<int32_t>(size_) - 1;
        if (from < lo) return -1;
        int32_t w = from >> 6;
        uint64_t word = words_[static_cast<size_t>(w)] & LowMaskThrough(static_cast<size_t>(from));
        for (;;) {
            if (word != 0) {
                const int32_t at = (w << 6) + 63 - std::countl_zero(word);
                return at >= lo ? at : -1;
            }
            if (--w < (lo >> 6)) return -1;
            word = words_[static_cast<size_t>(w)];
        }
    }

private:
    static uint64_t Bit(size_t i) { return uint64_t{1} << (i & 63u); }
    // Bits 0 .. i of i's word.
    static uint64_t LowMaskThrough(size_t i) {
        const size_t b = i & 63u;
        return b == 63 ? ~uint64_t{0} : (uint64_t{1} << (b + 1)) - 1;
    }

    std::vector<uint64_t> words_;
    size_t size_ = 0;
};

// Where a pooled object stands in its pool's list, so it can tell the pool when it becomes free or goes away.
// A copy (a clone of the object) belongs to no pool until one lists it.
struct PoolSlotLink {
    PoolSlotLink() = default;
    PoolSlotLink(const PoolSlotLink&) {}
    PoolSlotLink& operator=(const PoolSlotLink&) { return *this; }

    void Tell() const {
        if (marks != nullptr) marks->Mark(slot);
    }

    PoolSlotMarks* marks = nullptr;
    uint32_t slot = 0;
    bool dying = false;  // its destruction has begun: it may read as gone at any later visit
};
