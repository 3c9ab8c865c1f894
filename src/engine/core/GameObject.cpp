/*
 * Builds scene objects and templates, attaches components to them, delivers named messages and
 * searches the loaded scenes. Both factories hand the object to the engine and then attach a
 * Transform, since the hierarchy walks rely on one. Attaching goes through one function that
 * stamps the component set, registers behaviours and, on an active object, runs their first
 * callbacks.
 */
#include "engine/core/GameObject.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// An exception from a callback is logged against its component and stops here, so a throwing Awake
// does not keep OnEnable from being tried.
template <class F>
void Guarded(Component* c, F&& f) {
    try {
        f();
    } catch (const std::exception& ex) {
        Debug::LogException(ex, c);
    } catch (...) {
        Debug::LogError("unknown exception in a callback of '" + c->name() + "'", c);
    }
}

void PreOrder(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* child : go->transform()->children()) PreOrder(child->gameObject(), out);
}

}  // namespace

GameObject::GameObject(std::string name) : Object(std::move(name)) { TouchComponents(); }

// Stamps come from one counter shared by all objects and start at 1, so a new object's stamp never
// equals the initial 0 of its query cache, and its first query rebuilds the lists.
void GameObject::TouchComponents() {
    static uint64_t stamps = 0;
    componentStamp_ = ++stamps;
    if (keptPlacements_ != 0) NotePlacementChange();
    if (transform_ != nullptr) transform_->TouchHierarchy();
}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) {
    Engine& e = Engine::Current();
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    e.RegisterGameObject(std::move(owned));
    go->Attach(std::make_unique<Transform>(), false, false, false);
    detail::SceneData* scene = e.activeScene();
    go->scene_ = scene;
    scene->roots.push_back(go->transform_);
    // Set last, after the Transform is attached, and false while the active scene is not loaded;
    // Attach then adds behaviours without calling Awake.
    go->activeInHierarchy_ = scene->loaded && go->activeSelf_;
    return go;
}

GameObject* GameObject::CreateTemplate(std::string name) {
    Engine& e = Engine::Current();
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    e.RegisterGameObject(std::move(owned));
    go->Attach(std::make_unique<Transform>(), false, false, false);
    // With scene_ left null the object counts as a template, and its active flag stays false, so
    // Attach registers behaviours on it but runs none of their callbacks.
    return go;
}

Scene GameObject::scene() const { return Scene(scene_ != nullptr && scene_->alive ? scene_->handle : 0); }

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    return Attach(std::move(component), true, true, true);
}

// Takes ownership and returns the raw pointer, or null when the component is empty, this object is
// destroyed, or the component did not survive its own Awake or OnEnable.
Component* GameObject::Attach(std::unique_ptr<Component> component, bool wantsUpdate, bool wantsLate,
                              bool wantsFixed) {
    if (!component) return nullptr;
    if (IsDestroyed()) {
        Debug::LogError("Cannot add a component to a destroyed object.");
        return nullptr;
    }
    Component* c = component.get();
    c->gameObject_ = this;
    TouchComponents();
    if (auto* t = dynamic_cast<Transform*>(c)) {
        if (transform_ != nullptr) {
            // A UI rect replaces the plain transform and takes over its place in the hierarchy.
            Transform* old = transform_;
            // The place in the hierarchy is taken over while the old transform is still intact.
            // Its slot is then reused, so the new one keeps the same position in the component
            // list.
            t->TakeOver(*old);
            for (auto& slot : components_) {
                if (slot.get() == old) {
                    old->MarkDestroyed();
                    Engine::Current().Bury(std::move(slot));
                    slot = std::move(component);
                    break;
                }
            }
        } else {
            components_.insert(components_.begin(), std::move(component));
        }
        transform_ = t;
        // A second stamp, now that the list has changed: a query answered since the first one may
        // have cached the old set.
        TouchComponents();
        t->awoken_ = true;
        return t;
    }
    components_.push_back(std::move(component));
    TouchComponents();
    auto* b = dynamic_cast<Behaviour*>(c);
    if (b == nullptr) {
        c->awoken_ = !isTemplate();
        return c;
    }
    auto* mb = dynamic_cast<MonoBehaviour*>(b);
    if (mb != nullptr) {
        mb->wantsUpdate_ = wantsUpdate;
        mb->wantsLateUpdate_ = wantsLate;
        mb->wantsFixedUpdate_ = wantsFixed;
    }
    Engine& e = Engine::Current();
    e.RegisterBehaviour(b, mb != nullptr && wantsUpdate, mb != nullptr && wantsLate,
                        mb != nullptr && wantsFixed, mb != nullptr && mb->wantsOnGUI_);
    if (activeInHierarchy_) {
        // Awake can destroy its own component, which could leave c, b and mb dangling; the handle
        // is tested after each callback before they are used again.
        Ptr<Component> alive(c);
        b->awoken_ = true;
        Guarded(b, [&] { b->Awake(); });
        // Awake may have disabled the behaviour, deactivated the object or already led to
        // OnEnable, so all of this is checked anew. The flag is set before the call, so code
        // reached from OnEnable finds it set.
        if (alive && b->enabled_ && activeInHierarchy_ && !b->enableCalled_) {
            b->enableCalled_ = true;
            Guarded(b, [&] { b->OnEnable(); });
            if (alive && mb != nullptr) e.ScheduleStart(mb);
        }
        if (!alive) return nullptr;
    }
    return c;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    Engine::Current().RefreshActivation(this);
}

Component* GameObject::GetComponent(std::string_view typeName) const {
    for (auto& c : components_)
        if (!c->IsDestroyed() && ComponentTypes::IsInstanceOf(c.get(), typeName)) return c.get();
    return nullptr;
}

void GameObject::SendMessage(std::string_view method, const std::any& arg, bool requireReceiver) {
    bool received = false;
    // Snapshot: a receiver may add or remove components.
    std::vector<Ptr<Component>> comps;
    comps.reserve(components_.size());
    for (auto& c : components_)
        if (!c->IsDestroyed()) comps.emplace_back(c.get());
    // Components destroyed by an earlier receiver read as null and are skipped; those added
    // meanwhile are not called. The object's active state is not tested here, unlike in
    // BroadcastMessage.
    for (auto& p : comps) {
        Component* c = p.get();
        if (c == nullptr) continue;
        if (c->ReceiveMessage(method, arg)) received = true;
    }
    if (!received && requireReceiver)
        Debug::LogError("SendMessage " + std::string(method) + " has no receiver!", this);
}

void GameObject::BroadcastMessage(std::string_view method, const std::any& arg, bool requireReceiver) {
    std::vector<GameObject*> all;
    PreOrder(this, all);
    std::vector<Ptr<GameObject>> handles(all.begin(), all.end());
    bool anyReceived = false;
    for (auto& h : handles) {
        GameObject* go = h.get();
        if (go == nullptr || !go->activeInHierarchy_) continue;
        for (auto& c : go->components_)
            if (!c->IsDestroyed() && c->ReceiveMessage(method, arg)) anyReceived = true;
    }
    if (!anyReceived && requireReceiver)
        Debug::LogError("BroadcastMessage " + std::string(method) + " has no receiver!", this);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    Engine* e = Engine::CurrentOrNull();
    if (e == nullptr || nameOrPath.empty()) return nullptr;
    // For "/A/B/C" the leading slash is dropped, first is "A" and rest is "B/C"; "A/B/C" gives the
    // same. Only a single name differs: "/A" looks at roots alone, "A" at the whole hierarchy in
    // pre-order.
    bool rooted = nameOrPath.front() == '/';
    if (rooted) nameOrPath.remove_prefix(1);
    size_t slash = nameOrPath.find('/');
    std::string_view first = nameOrPath.substr(0, slash);
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
    for (auto& scene : e->scenes()) {
        if (!scene->alive || !scene->loaded) continue;
        if (slash != std::string_view::npos) {
            // A path starts at a root object.
            for (Transform* root : scene->roots) {
                if (root->name() != first) continue;
                Transform* t = root->Find(rest);
                if (t != nullptr && t->gameObject()->activeInHierarchy()) return t->gameObject();
            }
        } else if (!rooted) {
            std::vector<GameObject*> all;
            for (Transform* root : scene->roots) PreOrder(root->gameObject(), all);
            for (GameObject* go : all)
                if (go->activeInHierarchy() && go->name() == first) return go;
        } else {
            for (Transform* root : scene->roots)
                if (root->name() == first && root->gameObject()->activeInHierarchy())
                    return root->gameObject();
        }
    }
    return nullptr;
}

std::vector<GameObject*> AllSceneGameObjects() {
    std::vector<GameObject*> out;
    Engine* e = Engine::CurrentOrNull();
    if (e == nullptr) return out;
    for (GameObject* go : e->AllGameObjects())
        if (!go->isTemplate() && go->scene().isLoaded()) out.push_back(go);
    return out;
}

// Collects every match before taking the first, so it costs as much as the full search.
GameObject* GameObject::FindWithTag(std::string_view tag) {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    Engine* e = Engine::CurrentOrNull();
    if (e == nullptr) return out;
    for (GameObject* go : e->AllGameObjects())
        if (!go->isTemplate() && go->activeInHierarchy() && go->CompareTag(tag)) out.push_back(go);
    return out;
}

}  // namespace engine
