#pragma once

#include <cstddef>
#include <deque>
#include <vector>

namespace engine {

// Lists lent for the length of a call and kept for the next one, so a walk that must copy what it walks
// (its callbacks may change the original) allocates only while it warms up. A call made inside another
// (a callback that renders another camera, say) borrows a list of its own. One thread.
template <class T>
class ScratchLists {
public:
    class Lease {
    public:
        explicit Lease(ScratchLists& owner) : owner_(owner), list_(owner.Borrow()) {}
        ~Lease() {
            list_.clear();
            --owner_.depth_;
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        std::vector<T>& operator*() const { return list_; }
        std::vector<T>* operator->() const { return &list_; }

    private:
        ScratchLists& owner_;
        std::vector<T>& list_;
    };

    Lease Take() { return Lease(*this); }

private:
    std::vector<T>& Borrow() {
        if (depth_ == lists_.size()) lists_.emplace_back();  // a deque keeps the lent lists in place
        std::vector<T>& list = lists_[depth_++];
        list.clear();
        return list;
    }
    std::deque<std::vector<T>> lists_;
    size_t depth_ = 0;
};

}  // namespace engine
