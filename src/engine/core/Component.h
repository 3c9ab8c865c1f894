#pragma once

#include <any>
#include <boost/describe/class.hpp>
#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Camera;
class Component;

// Maps objects of a copied hierarchy to their copies, so references inside the copy point into it.
class ObjectRemap {
public:
    virtual ~ObjectRemap() = default;
    virtual Object* Find(const Object* original) const = 0;
    template <class T>
    void Remap(Ptr<T>& p) const {
        T* raw = p.get();
        if (raw == nullptr) return;
        if (Object* copy = Find(raw)) {
            if (T* typed = dynamic_cast<T*>(copy)) p = Ptr<T>(typed);
        }
    }
};

namespace detail {

template <class T>
struct IsPtr : std::false_type {};
template <class T>
struct IsPtr<Ptr<T>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// One field's references: a reference, a record that remaps its own, or a list of either.
template <class F>
void RemapField(F& field, const ObjectRemap& map) {
    if constexpr (IsPtr<F>::value)
        map.Remap(field);
    else if constexpr (requires(F & f, const ObjectRemap& m) { f.RemapTargets(m); })
        field.RemapTargets(map);  // fields holding references of their own (UI events)
    else if constexpr (IsVector<F>::value) {
        using E = typename F::value_type;
        if constexpr (IsPtr<E>::value || requires(E & e, const ObjectRemap& m) { e.RemapTargets(m); })
            for (auto& e : field) RemapField(e, map);
    }
}

// The described fields a type declares itself, without its bases'.
template <class T>
using OwnDescribedFields =
    boost::describe::describe_members<T, boost::describe::mod_public | boost::describe::mod_protected |
                                             boost::describe::mod_private>;
template <class T>
using DescribedBases = boost::describe::describe_bases<T, boost::describe::mod_any_access>;

// Copies the described designer fields of a component (its described bases' first, then its own), the way
// the engine copies serialised fields when it instantiates: runtime state is not copied. The bases are walked
// one by one rather than through the inherited member list, so a base's walk is compiled once and shared by
// every component derived from it.
template <class T>
void CopyDescribedFields(const T& from, T& to) {
    if constexpr (boost::describe::has_describe_bases<T>::value)
        boost::mp11::mp_for_each<DescribedBases<T>>([&](auto B) {
            using Base = typename decltype(B)::type;
            CopyDescribedFields<Base>(from, to);
        });
    if constexpr (boost::describe::has_describe_members<T>::value)
        boost::mp11::mp_for_each<OwnDescribedFields<T>>([&](auto D) { to.*D.pointer = from.*D.pointer; });
}

template <class T>
void RemapDescribedFields(T& obj, const ObjectRemap& map) {
    if constexpr (boost::describe::has_describe_bases<T>::value)
        boost::mp11::mp_for_each<DescribedBases<T>>([&](auto B) {
            using Base = typename decltype(B)::type;
            RemapDescribedFields<Base>(obj, map);
        });
    if constexpr (boost::describe::has_describe_members<T>::value)
        boost::mp11::mp_for_each<OwnDescribedFields<T>>([&](auto D) { RemapField(obj.*D.pointer, map); });
}

// Which trigger callbacks a component type overrides (TriggerCallback bits). An inaccessible override
// cannot be seen, so it counts as one; so does everything when the object is of a type derived from T
// that does not declare itself (exact false). Defined below, once MonoBehaviour is complete.
template <class T>
constexpr uint8_t TriggerCallbacksOf(bool exact = true);

}  // namespace detail

// Declares a concrete component type: its name, and how it is copied by Instantiate (a fresh instance
// with the designer fields declared through BOOST_DESCRIBE_CLASS copied over). Put it in the class body.
// This form defines the copy in the body, so every file that sees the class compiles its field walk: it
// is for a type defined inside one source file, and for class templates. A type declared in a header
// uses ENGINE_COMPONENT_DECLARED below.
#define ENGINE_COMPONENT(T)                                                         \
public:                                                                             \
    static constexpr std::string_view StaticTypeName() { return #T; }               \
    std::string_view GetTypeName() const override { return #T; }                    \
    std::unique_ptr<::engine::Component> CloneComponent() const override {          \
        auto copy = std::make_unique<T>();                                          \
        ::engine::detail::CopyDescribedFields<T>(*this, *copy);                     \
        return copy;                                                                \
    }                                                                               \
    void RemapReferences(const ::engine::ObjectRemap& map) override {               \
        ::engine::detail::RemapDescribedFields<T>(*this, map);                      \
    }                                                                               \
    uint8_t TriggerCallbacks() const override {                                     \
        return ::engine::detail::TriggerCallbacksOf<T>(typeid(*this) == typeid(T)); \
    }                                                                               \
                                                                                    \
private:

// The same for a type declared in a header: the class body only declares the copy, and
// ENGINE_COMPONENT_DEFINE(T) in the type's own source file defines it, so the field walk (and the complete
// types of the referenced fields) is compiled there alone.
#define ENGINE_COMPONENT_DECLARED(T)                                    \
public:                                                                 \
    static constexpr std::string_view StaticTypeName() { return #T; }   \
    std::string_view GetTypeName() const override { return #T; }        \
    std::unique_ptr<::engine::Component> CloneComponent() const override; \
    void RemapReferences(const ::engine::ObjectRemap& map) override;    \
    uint8_t TriggerCallbacks() const override;                          \
                                                                        \
private:

#define ENGINE_COMPONENT_DEFINE(T)                                                 \
    std::unique_ptr<::engine::Component> T::CloneComponent() const {               \
        auto copy = std::make_unique<T>();                                         \
        ::engine::detail::CopyDescribedFields<T>(*this, *copy);                    \
        return copy;                                                               \
    }                                                                              \
    void T::RemapReferences(const ::engine::ObjectRemap& map) {                    \
        ::engine::detail::RemapDescribedFields<T>(*this, map);                     \
    }                                                                              \
    uint8_t T::TriggerCallbacks() const {                                          \
        return ::engine::detail::TriggerCallbacksOf<T>(typeid(*this) == typeid(T)); \
    }

// Everything attached to a game object.
class Component : public Object {
public:
    Component();
    Component(const Component&) = delete;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const override;
    void SetName(std::string name) override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    void SendMessage(std::string_view method, const std::any& arg = {}, bool requireReceiver = false) const;

    std::string_view GetTypeName() const override { return "Component"; }

    // The copy Instantiate makes: a fresh component of the same type with its designer fields.
    virtual std::unique_ptr<Component> CloneComponent() const;
    // Points the copy's references to objects of the copied hierarchy at their copies.
    virtual void RemapReferences(const ObjectRemap&) {}
    // A message sent by name (SendMessage); answers whether this component has the method.
    virtual bool ReceiveMessage(std::string_view /*method*/, const std::any& /*arg*/) { return false; }

    // Whether Awake has run (the object has been active since the component was added).
    bool IsAwake() const { return awoken_; }
    // Whether the engine runs lifecycle callbacks on it (Behaviours do).
    virtual bool IsBehaviour() const { return false; }
    // The trigger callbacks its type overrides (TriggerCallback bits): the physics step reports a kind
    // of contact only to the components that listen for it.
    virtual uint8_t TriggerCallbacks() const { return 0; }

protected:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    bool awoken_ = false;
};

// A component that can be switched on and off; gets Awake, OnEnable, OnDisable and OnDestroy.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;
    bool IsBehaviour() const override { return true; }
    std::string_view GetTypeName() const override { return "Behaviour"; }

    // Lifecycle callbacks, called by the engine; overrides may be of any access.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

protected:
    friend class GameObject;
    friend class Engine;
    bool enabled_ = true;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
};

enum TriggerCallback : uint8_t {
    kTriggerEnter = 1,
    kTriggerStay = 2,
    kTriggerExit = 4,
    kAllTriggerCallbacks = 7,
};

// Game components: per-frame callbacks, application events, triggers and routines.
class MonoBehaviour : public Behaviour {
public:
    MonoBehaviour();
    ~MonoBehaviour() override;
    std::string_view GetTypeName() const override { return "MonoBehaviour"; }
    // A type declared without ENGINE_COMPONENT cannot be looked into: it may listen for anything.
    uint8_t TriggerCallbacks() const override { return kAllTriggerCallbacks; }

    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnBeforeTransformParentChanged() {}
    virtual void OnTransformParentChanged() {}
    virtual void OnTransformChildrenChanged() {}
    virtual void OnPreCull() {}
    virtual void OnPostRender() {}
    virtual void OnDidApplyAnimationProperties() {}
    virtual void OnRectTransformDimensionsChange() {}
    virtual void OnCanvasGroupChanged() {}
    // Immediate-mode drawing (engine/core/GUI.h): called once a frame after the late update, while the
    // component is started, enabled and active.
    virtual void OnGUI() {}

    // Runs the routine to its first wait inside this call. An object that is not active cannot run
    // routines: the call logs an error and returns an empty handle.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& routine);
    void StopAllCoroutines();
    // Calls the named method (ReceiveMessage) after `delay` seconds of game time.
    void Invoke(std::string methodName, float delay);
    void CancelInvoke();

    bool started() const { return started_; }
    // The key under which Invoke's timers run (apart from the component's routines).
    static const void* InvokeOwner(const MonoBehaviour* mb);

protected:
    friend class GameObject;
    friend class Engine;
    bool started_ = false;
    // Which per-frame callbacks the concrete type overrides; set by AddComponent.
    bool wantsUpdate_ = true;
    bool wantsLateUpdate_ = true;
    bool wantsFixedUpdate_ = true;
    bool wantsOnGUI_ = true;
};

namespace detail {
template <class T>
constexpr uint8_t TriggerCallbacksOf(bool exact) {
    if constexpr (!std::is_base_of_v<MonoBehaviour, T>) {
        return 0;
    } else {
        if (!exact) return kAllTriggerCallbacks;
        using Callback = void (MonoBehaviour::*)(Collider*);
        uint8_t bits = 0;
        if constexpr (requires { &T::OnTriggerEnter; }) {
            if (!std::is_same_v<decltype(&T::OnTriggerEnter), Callback>) bits |= kTriggerEnter;
        } else {
            bits |= kTriggerEnter;
        }
        if constexpr (requires { &T::OnTriggerStay; }) {
            if (!std::is_same_v<decltype(&T::OnTriggerStay), Callback>) bits |= kTriggerStay;
        } else {
            bits |= kTriggerStay;
        }
        if constexpr (requires { &T::OnTriggerExit; }) {
            if (!std::is_same_v<decltype(&T::OnTriggerExit), Callback>) bits |= kTriggerExit;
        } else {
            bits |= kTriggerExit;
        }
        return bits;
    }
}
}  // namespace detail

BOOST_DESCRIBE_STRUCT(Component, (), ())
BOOST_DESCRIBE_STRUCT(Behaviour, (Component), ())
BOOST_DESCRIBE_STRUCT(MonoBehaviour, (Behaviour), ())

}  // namespace engine
