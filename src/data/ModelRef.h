#pragma once

#include <concepts>
#include <cstddef>
#include <memory>

// A model's reference to a neighbour it does not own (another model, the model proxy, the hub). The
// models reach one another in every direction; if those references owned, every pair would keep the other
// alive and a set-up's models would never go. The owner is whoever set the neighbour up (the service
// locator's registration, a test's fixture); once it lets the neighbour go this reads as null, never as a
// dangling pointer.
//
// It takes the owner's shared pointer on assignment, so the locator's injection tables fill it like an
// owning member, and hands a shared pointer to calls that keep one for a while.
template <class T>
class ModelRef {
public:
    ModelRef() = default;
    ModelRef(std::nullptr_t) {}
    template <class U>
    requires std::convertible_to<U*, T*> ModelRef(const std::shared_ptr<U>& owner)
        : weak_(owner), raw_(owner.get()) {}
    template <class U>
    requires std::convertible_to<U*, T*> ModelRef(const ModelRef<U>& other) : ModelRef(other.lock()) {}

    // Null once the owner has let go.
    T* get() const { return weak_.expired() ? nullptr : raw_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // A share of the neighbour, for a caller that keeps it past this call (null once the owner let go).
    std::shared_ptr<T> lock() const { return weak_.lock(); }
    template <class U>
    requires std::convertible_to<T*, U*>
    operator std::shared_ptr<U>() const { return lock(); }

    friend bool operator==(const ModelRef& ref, std::nullptr_t) { return ref.get() == nullptr; }
    template <class U>
    friend bool operator==(const ModelRef& ref, const std::shared_ptr<U>& other) {
        return ref.get() == other.get();
    }

private:
    std::weak_ptr<T> weak_;
    // Kept beside the weak pointer so that a use costs a check, not a share taken and dropped.
    T* raw_ = nullptr;
};
