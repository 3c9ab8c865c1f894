/*
 * Clones a game object with its children and components, then places and wakes the copy.
 * CloneObject works in passes: a recursive copy that records original-to-copy pairs in a map, a
 * remap of component references through that map, then linking, scene, pose and activation. The
 * order matters, because the remap needs the finished map and RefreshActivation needs the final
 * references, scene and pose. The Instantiate overloads forward to it on the current engine.
 */
#include "engine/core/Instantiate.h"

#include "engine/core/Debug.h"

namespace engine {

namespace {
// Answers lookups from the clone map, with null for an object that has no copy, such as one
// outside the cloned hierarchy or a destroyed component. It holds the map by reference, so the map
// must outlive it.
class MapRemap : public ObjectRemap {
public:
    explicit MapRemap(const std::unordered_map<const Object*, Object*>& m) : map_(m) {}
    Object* Find(const Object* original) const override {
        auto it = map_.find(original);
        return it == map_.end() ? nullptr : it->second;
    }

private:
    const std::unordered_map<const Object*, Object*>& map_;
};
}  // namespace

// Returns null after logging an error when the original is null or destroyed; otherwise the new
// root. A given mapOut receives the original-to-copy pairs, which lets a caller find the copy of
// one component.
GameObject* Engine::CloneObject(const GameObject* original, Transform* parent, bool worldPositionStays,
                                const Vector3* position, const Quaternion* rotation,
                                std::unordered_map<const Object*, Object*>* mapOut) {
    if (!IsAlive(original)) {
        Debug::LogError("The Object you want to instantiate is null.");
        return nullptr;
    }
    std::unordered_map<const Object*, Object*> local;
    auto& map = mapOut != nullptr ? *mapOut : local;

    // Copies are built outside every scene (inactive), linked, and only then woken.
    std::function<GameObject*(const GameObject*)> copyTree = [&](const GameObject* src) -> GameObject* {
        auto owned = std::unique_ptr<GameObject>(new GameObject(src->name()));
        // The raw pointer is taken first, since RegisterGameObject takes over the owner.
        GameObject* dst = owned.get();
        RegisterGameObject(std::move(owned));
        dst->activeSelf_ = src->activeSelf_;
        dst->layer_ = src->layer_;
        dst->tag_ = src->tag_;
        dst->SetHideFlags(src->hideFlags());
        map[src] = dst;
        for (auto& c : src->components_) {
            if (c->IsDestroyed()) continue;
            if (auto* t = dynamic_cast<Transform*>(c.get())) {
                std::unique_ptr<Component> tc = t->CloneComponent();
                auto* copyT = dynamic_cast<Transform*>(tc.get());
                if (copyT == nullptr)
                    tc = std::make_unique<Transform>(), copyT = static_cast<Transform*>(tc.get());
                t->Settle();
                copyT->localPosition_ = t->localPosition_;
                copyT->localRotation_ = t->localRotation_;
                copyT->localScale_ = t->localScale_;
                dst->Attach(std::move(tc), false, false, false);
                map[t] = dst->transform_;
                continue;
            }
            std::unique_ptr<Component> cc = c->CloneComponent();
            // A component whose CloneComponent gives null is left out of the copy and of the map.
            if (!cc) continue;
            bool upd = true, late = true, fixed = true;
            if (auto* mb = dynamic_cast<const MonoBehaviour*>(c.get())) {
                upd = mb->wantsUpdate_;
                late = mb->wantsLateUpdate_;
                fixed = mb->wantsFixedUpdate_;
            }
            if (auto* b = dynamic_cast<Behaviour*>(cc.get()))
                b->enabled_ = static_cast<const Behaviour*>(c.get())->enabled_;
            if (auto* copyMb = dynamic_cast<MonoBehaviour*>(cc.get()))
                if (auto* mb = dynamic_cast<const MonoBehaviour*>(c.get()))
                    copyMb->wantsOnGUI_ = mb->wantsOnGUI_;
            Component* added = dst->Attach(std::move(cc), upd, late, fixed);
            if (added != nullptr) map[c.get()] = added;
        }
        // Linking children and placing the root both dereference transform_, so a copy that got no
        // Transform receives a default one.
        if (dst->transform_ == nullptr) dst->Attach(std::make_unique<Transform>(), false, false, false);
        for (Transform* child : src->transform_->children_) {
            if (child->IsDestroyed()) continue;
            GameObject* cc = copyTree(child->gameObject());
            cc->transform_->parent_ = dst->transform_;
            dst->transform_->children_.push_back(cc->transform_);
        }
        return dst;
    };
    GameObject* root = copyTree(original);
    root->SetName(original->name() + "(Clone)");

    MapRemap remap(map);
    // Runs after the whole tree is copied, so a parent's component can be pointed at a child that
    // was cloned later.
    for (auto& [src, dst] : map)
        if (auto* c = dynamic_cast<Component*>(dst)) c->RemapReferences(remap);

    detail::SceneData* scene = parent != nullptr ? parent->gameObject_->scene_ : activeScene_;
    std::function<void(Transform*)> setScene = [&](Transform* t) {
        t->gameObject_->scene_ = scene;
        for (Transform* c : t->children_) setScene(c);
    };
    Transform* rt = root->transform_;
    // The copy starts where the original stands in the world; the original may be a child of a moved,
    // turned or scaled parent, so its local values are not its world pose.
    const Transform* ot = original->transform_;
    const Vector3 worldPos = ot->position();
    const Quaternion worldRot = ot->rotation();
    const Vector3 worldScale = ot->lossyScale();
    // A world scale of 6 under a parent scale of 2 gives local 3; a parent scale of 0 leaves 6
    // instead of dividing by zero.
    auto ratio = [](float a, float b) { return b != 0.0f ? a / b : a; };
    if (parent != nullptr) {
        rt->parent_ = parent;
        parent->children_.push_back(rt);
        parent->TouchHierarchy();
        // Without worldPositionStays the local values from copyTree stand, and the parent's
        // transform applies on top.
        if (worldPositionStays) {
            const Vector3 parentScale = parent->lossyScale();
            rt->localPosition_ = parent->InverseTransformPoint(worldPos);
            rt->localRotation_ = Quaternion::Inverse(parent->rotation()) * worldRot;
            rt->localScale_ = Vector3(ratio(worldScale.x, parentScale.x), ratio(worldScale.y, parentScale.y),
                                      ratio(worldScale.z, parentScale.z));
        }
    } else {
        rt->localPosition_ = worldPos;
        rt->localRotation_ = worldRot;
        rt->localScale_ = worldScale;
        if (scene != nullptr) scene->roots.push_back(rt);
    }
    setScene(rt);
    rt->MarkDirty();
    rt->OnParentLinked(original->transform_->parent_, worldPositionStays);
    // Explicit values come after linking and so override the pose chosen above.
    if (position != nullptr) rt->SetPosition(*position);
    if (rotation != nullptr) rt->SetRotation(*rotation);
    RefreshActivation(root);
    return root;
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    return Engine::Current().CloneObject(original, parent, worldPositionStays, nullptr, nullptr, nullptr);
}

// Passing false keeps the copied local scale under a parent, while position and rotation are then
// overridden.
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return Engine::Current().CloneObject(original, parent, false, &position, &rotation, nullptr);
}

}  // namespace engine
