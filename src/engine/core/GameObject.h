#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace engine {

class Transform;

namespace detail {
// Whether T overrides a per-frame callback. An inaccessible override cannot be seen, so it counts as one.
template <class T>
constexpr bool OverridesUpdate() {
    if constexpr (requires { &T::Update; })
        return !std::is_same_v<decltype(&T::Update), void (MonoBehaviour::*)()>;
    else
        return true;
}
template <class T>
constexpr bool OverridesLateUpdate() {
    if constexpr (requires { &T::LateUpdate; })
        return !std::is_same_v<decltype(&T::LateUpdate), void (MonoBehaviour::*)()>;
    else
        return true;
}
template <class T>
constexpr bool OverridesFixedUpdate() {
    if constexpr (requires { &T::FixedUpdate; })
        return !std::is_same_v<decltype(&T::FixedUpdate), void (MonoBehaviour::*)()>;
    else
        return true;
}
// One address per type: the key of the per-object query lists.
template <class T>
struct QueryKey {
    static constexpr char id = 0;
};
template <class T>
constexpr bool OverridesOnGUI() {
    if constexpr (requires { &T::OnGUI; })
        return !std::is_same_v<decltype(&T::OnGUI), void (MonoBehaviour::*)()>;
    else
        return true;
}
}  // namespace detail

// A node of the scene: name, tag, layer, active flag, a transform and components.
class GameObject final : public Object {
public:
    // A new object at the root of the active scene.
    static GameObject* Create(std::string name = "New Game Object");
    // A new object kept out of every scene (a template): its components never run.
    static GameObject* CreateTemplate(std::string name);

    ~GameObject() override;
    static constexpr std::string_view StaticTypeName() { return "GameObject"; }
    std::string_view GetTypeName() const override { return "GameObject"; }

    Transform* transform() const { return transform_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    bool isTemplate() const { return scene_ == nullptr; }

    int32_t layer() const { return layer_; }
    void SetLayer(int32_t layer) {
        if (layer != layer_ && keptPlacements_ != 0) NotePlacementChange();
        layer_ = layer;
    }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    Scene scene() const;

    // Adds a component. On an active object its Awake (and OnEnable) run inside this call.
    template <class T>
    T* AddComponent();
    Component* AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const;
    Component* GetComponent(std::string_view typeName) const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Calls f(T*) for each component of the type, in order, without a copy of the list; f may ask other
    // queries but must not add or destroy components of this object (a callback that might goes over a
    // copy).
    template <class T, class F>
    void ForEachComponent(F&& f) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    // Pre-order over the hierarchy, this object first.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // The same walk without a list: f(T*) for each; f must not change the hierarchy or its components.
    template <class T, class F>
    void ForEachComponentInChildren(F&& f, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Changes whenever a component is added to this object or destroyed on it. Values come from one
    // engine-wide count, so no two objects ever show the same value for different sets of components.
    uint64_t componentStamp() const { return componentStamp_; }

    // Moves on whenever an object whose collider placement the physics world keeps between steps changes its
    // layer or its components, or such a collider changes its shape or trigger flag: the kept placements
    // are then taken again. Objects with no kept placement never move it, so a battle spawning and
    // re-layering thousands of pooled bullets keeps the others' placements.
    static uint32_t placementEpoch() { return placementEpoch_; }
    static void NotePlacementChange() { ++placementEpoch_; }

    // Calls the named method on every component of this object; without a receiver nothing happens
    // unless one is required (then an error line).
    void SendMessage(std::string_view method, const std::any& arg = {}, bool requireReceiver = false);
    // The same on this object and every descendant.
    void BroadcastMessage(std::string_view method, const std::any& arg = {}, bool requireReceiver = false);

    // Searches over the loaded scenes; only active objects are found.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class Engine;
    friend class SceneManager;
    friend class Transform;
    friend class Object;
    friend class PhysicsWorld;
    explicit GameObject(std::string name);
    Component* Attach(std::unique_ptr<Component> component, bool wantsUpdate, bool wantsLate,
                      bool wantsFixed);
    template <class F>
    void CollectComponents(F& visit, bool includeInactive) const;
    // The components of one type, found once per set of components: a query answers from here until a
    // component is added or destroyed (componentStamp() changes), so a lookup is a short walk over the
    // types asked for rather than a cast of every component.
    struct QueryList {
        const void* type;
        std::vector<void*> found;  // T* of that type, in component order
    };
    template <class T>
    const std::vector<void*>& QueryFor() const;
    mutable std::vector<QueryList> queries_;
    mutable uint64_t queriesStamp_ = 0;

    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    detail::SceneData* scene_ = nullptr;
    std::string tag_ = "Untagged";
    int32_t layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    size_t registrySlot_ = 0;
    uint64_t componentStamp_ = 0;
    // How many of its colliders' placements the physics world keeps (PhysicsWorld).
    uint32_t keptPlacements_ = 0;
    static inline uint32_t placementEpoch_ = 0;
    void TouchComponents();
};

template <class T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
    bool upd = false, late = false, fixed = false;
    if constexpr (std::is_base_of_v<MonoBehaviour, T>) {
        upd = detail::OverridesUpdate<T>();
        late = detail::OverridesLateUpdate<T>();
        fixed = detail::OverridesFixedUpdate<T>();
    }
    auto component = std::make_unique<T>();
    if constexpr (std::is_base_of_v<MonoBehaviour, T>)
        static_cast<MonoBehaviour*>(component.get())->wantsOnGUI_ = detail::OverridesOnGUI<T>();
    return static_cast<T*>(Attach(std::move(component), upd, late, fixed));
}

template <class T>
const std::vector<void*>& GameObject::QueryFor() const {
    const void* key = &detail::QueryKey<std::remove_cv_t<T>>::id;
    if (queriesStamp_ != componentStamp_) {
        queries_.clear();
        queriesStamp_ = componentStamp_;
    }
    for (const QueryList& q : queries_)
        if (q.type == key) return q.found;
    QueryList& q = queries_.emplace_back(QueryList{key, {}});
    for (auto& c : components_)
        if (!c->IsDestroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) q.found.push_back(const_cast<std::remove_cv_t<T>*>(t));
    return q.found;
}

template <class T>
T* GameObject::GetComponent() const {
    const std::vector<void*>& found = QueryFor<T>();
    return found.empty() ? nullptr : static_cast<T*>(found.front());
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    ForEachComponent<T>([&](T* t) { out.push_back(t); });
    return out;
}

template <class T, class F>
void GameObject::ForEachComponent(F&& f) const {
    for (void* t : QueryFor<T>()) f(static_cast<T*>(t));
}

template <class T, class F>
void GameObject::ForEachComponentInChildren(F&& f, bool includeInactive) const {
    auto visit = [&](const GameObject* go) {
        go->ForEachComponent<T>(f);
        return true;
    };
    CollectComponents(visit, includeInactive);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    auto visit = [&](const GameObject* go) {
        if (found == nullptr) found = go->GetComponent<T>();
        return found == nullptr;
    };
    CollectComponents(visit, includeInactive);
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    ForEachComponentInChildren<T>([&](T* t) { out.push_back(t); }, includeInactive);
    return out;
}

}  // namespace engine

#include "engine/core/Transform.h"

namespace engine {

template <class F>
void GameObject::CollectComponents(F& visit, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    if (!visit(this)) return;
    for (Transform* child : transform_->children())
        if (child->gameObject() != nullptr) child->gameObject()->CollectComponents(visit, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (Transform* t = transform_; t != nullptr; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (T* c = go->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<T*> out;
    for (Transform* t = transform_; t != nullptr; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (!includeInactive && !go->activeInHierarchy()) continue;
        go->ForEachComponent<T>([&](T* c) { out.push_back(c); });
    }
    return out;
}

// Searches over the loaded scenes in creation order (templates are never found).
std::vector<GameObject*> AllSceneGameObjects();

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (GameObject* go : AllSceneGameObjects()) {
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if constexpr (std::is_same_v<T, GameObject>) {
            out.push_back(go);
        } else {
            for (auto& c : go->components())
                if (!c->IsDestroyed())
                    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }
    return out;
}

// The first component of the type on an active object.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (GameObject* go : AllSceneGameObjects()) {
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if constexpr (std::is_same_v<T, GameObject>) {
            return go;
        } else {
            if (T* t = go->GetComponent<T>()) return t;
        }
    }
    return nullptr;
}

// Every object of the type in the loaded scenes, inactive ones included.
template <class T>
std::vector<T*> FindObjectsOfTypeAll() {
    return FindObjectsOfType<T>(true);
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_ != nullptr ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ != nullptr ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_ != nullptr ? gameObject_->GetComponentInParent<T>(includeInactive) : nullptr;
}

}  // namespace engine
