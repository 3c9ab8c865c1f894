#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Exceptions.h"

namespace engine {

class Object;
class GameObject;
class Transform;

// Editor and unload flags, kept as the engine keeps them; only observable, they change no behaviour here.
enum class HideFlags : uint32_t {
    None = 0,
    HideInHierarchy = 1,
    HideInInspector = 2,
    DontSaveInEditor = 4,
    NotEditable = 8,
    DontSaveInBuild = 16,
    DontUnloadUnusedAsset = 32,
    DontSave = 52,
    HideAndDontSave = 61,
};
constexpr HideFlags operator|(HideFlags a, HideFlags b) {
    return static_cast<HideFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr HideFlags operator&(HideFlags a, HideFlags b) {
    return static_cast<HideFlags>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr bool HasFlag(HideFlags value, HideFlags flag) {
    return (static_cast<uint32_t>(value) & static_cast<uint32_t>(flag)) == static_cast<uint32_t>(flag);
}

namespace detail {
// Shared by an object and every handle to it. The object pointer is cleared when the object is
// destroyed, so handles read as null afterwards; the block lives until the last handle lets go.
// Main thread only, hence the plain counter.
struct HandleBlock {
    Object* object = nullptr;
    uint32_t refs = 0;
};
inline void Retain(HandleBlock* b) {
    if (b != nullptr) ++b->refs;
}
// g++ 12 cannot see that two handles of one block keep the count above zero between their destructors
// and warns of a use after free when both are inlined; the count makes that impossible.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif
inline void Release(HandleBlock* b) {
    if (b != nullptr && --b->refs == 0) delete b;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
}  // namespace detail

// Base of everything the engine owns: a name, an instance id and the destroyed state.
class Object {
public:
    Object();
    explicit Object(std::string name);
    // A copy is a new object: new id, new handle; the name and flags carry over.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    int32_t GetInstanceID() const { return instanceId_; }
    virtual const std::string& name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }
    HideFlags hideFlags() const { return hideFlags_; }
    void SetHideFlags(HideFlags flags) { hideFlags_ = flags; }

    // True once the object is gone (handles read null). Destroy() only schedules; see IsDestroyPending.
    bool IsDestroyed() const { return handle_->object == nullptr; }
    bool IsDestroyPending() const { return destroyPending_; }

    // Destroys at the end of the current frame (or after `delay` seconds of game time).
    static void Destroy(Object* obj, float delay = 0.0f);
    // Destroys at once: callbacks run inside this call.
    static void DestroyImmediate(Object* obj);
    // Moves a root object (or the root of a component's object) to the scene that survives loads.
    static void DontDestroyOnLoad(Object* obj);

    virtual std::string_view GetTypeName() const { return "Object"; }
    std::string ToString() const;

    detail::HandleBlock* Handle() const { return handle_; }

protected:
    // The engine calls this when the object really goes away; afterwards every handle reads null.
    void MarkDestroyed();
    friend class Engine;
    friend class GameObject;
    bool destroyPending_ = false;  // Destroy() was called; it takes effect at the end of the frame
    bool destroying_ = false;      // destruction callbacks are running

private:
    int32_t instanceId_;
    std::string name_;
    HideFlags hideFlags_ = HideFlags::None;
    detail::HandleBlock* handle_;
};

// A handle to an engine object that reads as null once the object is destroyed (the engine's
// "destroyed equals null" rule). Fields that outlive a frame hold these, never raw pointers.
template <class T>
class Ptr {
public:
    Ptr() = default;
    Ptr(std::nullptr_t) {}
    template <class U,
              class = std::enable_if_t<std::is_convertible_v<U*, T*> && std::is_base_of_v<Object, U>>>
    Ptr(U* obj) {
        if (obj != nullptr && !obj->IsDestroyed()) {
            ptr_ = obj;
            block_ = obj->Handle();
            detail::Retain(block_);
        }
    }
    Ptr(const Ptr& other) : ptr_(other.ptr_), block_(other.block_) { detail::Retain(block_); }
    Ptr(Ptr&& other) noexcept : ptr_(other.ptr_), block_(other.block_) {
        other.ptr_ = nullptr;
        other.block_ = nullptr;
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ptr(const Ptr<U>& other) : ptr_(other.Raw()), block_(other.Block()) {
        detail::Retain(block_);
    }
    ~Ptr() { detail::Release(block_); }

    Ptr& operator=(const Ptr& other) {
        if (this != &other) {
            detail::Retain(other.block_);
            detail::Release(block_);
            ptr_ = other.ptr_;
            block_ = other.block_;
        }
        return *this;
    }
    Ptr& operator=(Ptr&& other) noexcept {
        if (this != &other) {
            detail::Release(block_);
            ptr_ = other.ptr_;
            block_ = other.block_;
            other.ptr_ = nullptr;
            other.block_ = nullptr;
        }
        return *this;
    }
    Ptr& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }

    void Reset() {
        detail::Release(block_);
        ptr_ = nullptr;
        block_ = nullptr;
    }

    // The object, or nullptr when unset or destroyed.
    T* get() const { return (block_ != nullptr && block_->object != nullptr) ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    operator T*() const { return get(); }

    // Identity of the handle, stable across destruction (for maps keyed by handles).
    T* Raw() const { return ptr_; }
    detail::HandleBlock* Block() const { return block_; }
    bool WasDestroyed() const { return block_ != nullptr && block_->object == nullptr; }

    friend bool operator==(const Ptr& a, std::nullptr_t) { return a.get() == nullptr; }
    // Identity, not liveness: two handles are equal when they name the same object.
    friend bool operator==(const Ptr& a, const Ptr& b) { return a.block_ == b.block_; }

    // Builds a handle from a pointer and the block of the object it points into (casts).
    static Ptr FromParts(T* ptr, detail::HandleBlock* block) {
        Ptr p;
        if (ptr != nullptr && block != nullptr) {
            p.ptr_ = ptr;
            p.block_ = block;
            detail::Retain(block);
        }
        return p;
    }

private:
    T* Checked() const {
        if (block_ == nullptr) throw NullReferenceException();
        if (block_->object == nullptr)
            throw MissingReferenceException("The object of type '" + std::string(TypeNameOf()) +
                                            "' has been destroyed but you are still trying to access it.");
        return ptr_;
    }
    // The object is gone, so its dynamic type cannot be asked; the handle's static type names it.
    static std::string_view TypeNameOf() {
        if constexpr (requires { T::StaticTypeName(); }) return T::StaticTypeName();
        return "Object";
    }

    T* ptr_ = nullptr;
    detail::HandleBlock* block_ = nullptr;
};

// dynamic_cast for handles (interfaces and derived types).
template <class T, class U>
Ptr<T> PtrCast(const Ptr<U>& p) {
    U* raw = p.get();
    if (raw == nullptr) return Ptr<T>();
    return Ptr<T>::FromParts(dynamic_cast<T*>(raw), p.Block());
}

// False when the pointer is null or the object has been destroyed. Only for a pointer whose object is
// known not to be freed yet (destroyed this frame at most); a reference kept across frames or across a
// DestroyImmediate is a Ptr, which tests as null once the object is gone.
inline bool IsAlive(const Object* obj) { return obj != nullptr && !obj->IsDestroyed(); }

}  // namespace engine

template <class T>
struct std::hash<engine::Ptr<T>> {
    size_t operator()(const engine::Ptr<T>& p) const noexcept { return std::hash<const void*>()(p.Block()); }
};
