/*
 * Keeps the local position, rotation and scale as the source values and derives the world values
 * from them on demand. A setter changes the locals and marks the whole subtree dirty; the next
 * world read climbs the parents in UpdateWorld and refills the caches. Settle runs before locals
 * are read or replaced, so a place still owed by a TransformWriter arrives first. SetParent,
 * SetSiblingIndex and TakeOver edit the links and stamp the hierarchy, and the first two also tell
 * the components concerned.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScratchLists.h"

namespace engine {

namespace {
// What SiblingList returns for a transform with neither parent nor scene. It stays empty because
// callers insert only after finding themselves in the list.
std::vector<Transform*> g_noSiblings;

// A zero scale gives 0 instead of infinity, so a flattened axis reads back as local 0.
float SafeInverse(float v) { return v == 0.0f ? 0.0f : 1.0f / v; }

// Visits a parent before its children and walks the live child lists, so f must not add, remove or
// reorder children.
template <class F>
void ForSubtree(Transform* t, const F& f) {
    f(t);
    for (Transform* c : t->children()) ForSubtree(c, f);
}

// Shared by the parent-change and children-change notices. A callback that reparents something
// else borrows a second list and leaves the one being walked alone.
ScratchLists<Ptr<MonoBehaviour>>& ParentChangeReceivers() {
    static ScratchLists<Ptr<MonoBehaviour>> lists;
    return lists;
}
}  // namespace

Transform::Transform() = default;
Transform::~Transform() = default;

// A write already owed is taken first, while writer_ and writerKey_ still name it. Marking the
// subtree dirty before the new place is known makes a child's next world read climb up to here,
// where Settle fetches it; a clean child would return its old cache.
void Transform::OweWrite(TransformWriter* writer, uint32_t key) {
    Settle();
    MarkDirty();
    writer_ = writer;
    writerKey_ = key;
}

void Transform::TakeOwedWrite() const {
    // Cleared first: the writer writes through the setters, which settle too.
    TransformWriter* writer = writer_;
    // Left set, it would make the writer's first setter call the writer again, without end.
    writer_ = nullptr;
    writer->WriteTransform(const_cast<Transform&>(*this), writerKey_);
}

// Does not stop at a child that is already dirty: its hasChanged_ may have been cleared since, and
// has to be set again.
void Transform::MarkDirty() {
    worldDirty_ = true;
    hasChanged_ = true;
    for (Transform* c : children_) c->MarkDirty();
}

// A clean transform has clean ancestors with no write owed, since OweWrite and the setters dirty
// everything below them. That is why the early return need not look at the parents.
void Transform::UpdateWorld() const {
    Settle();
    if (!worldDirty_) return;
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    if (parent_ != nullptr) {
        // The parent goes first because its cached fields are read directly below. With an
        // unrotated parent at (10,0,0) and scale 2, a child at local (1,0,0) lands at (12,0,0).
        parent_->UpdateWorld();
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        localToWorld_ = parent_->localToWorld_ * local;
        worldPosition_ = parent_->localToWorld_.MultiplyPoint3x4(localPosition_);
    } else {
        worldRotation_ = localRotation_;
        localToWorld_ = local;
        worldPosition_ = localPosition_;
    }
    worldDirty_ = false;
}

void Transform::SetLocalPosition(const Vector3& v) {
    // Taken later, the owed write would put its older place over v. The other setters settle first
    // for the same reason.
    Settle();
    localPosition_ = v;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    Settle();
    localRotation_ = q;
    MarkDirty();
}
void Transform::SetLocalScale(const Vector3& v) {
    Settle();
    localScale_ = v;
    MarkDirty();
}
Vector3 Transform::localEulerAngles() const { return localRotation().eulerAngles(); }
void Transform::SetLocalEulerAngles(const Vector3& euler) { SetLocalRotation(Quaternion::Euler(euler)); }

Vector3 Transform::position() const {
    UpdateWorld();
    return worldPosition_;
}
void Transform::SetPosition(const Vector3& v) {
    Settle();
    // With an unrotated parent at (10,0,0) and scale 2, v = (12,0,0) is stored as (1,0,0). On an
    // axis where the parent's scale is 0 the local value becomes 0, whatever v asks for.
    localPosition_ = parent_ != nullptr ? parent_->InverseTransformPoint(v) : v;
    MarkDirty();
}
Quaternion Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}
void Transform::SetRotation(const Quaternion& q) {
    Settle();
    // Solves parent rotation * local = q for the local rotation.
    localRotation_ = parent_ != nullptr ? Quaternion::Inverse(parent_->rotation()) * q : q;
    MarkDirty();
}
Vector3 Transform::eulerAngles() const { return rotation().eulerAngles(); }
void Transform::SetEulerAngles(const Vector3& euler) { SetRotation(Quaternion::Euler(euler)); }

// Multiplies the local scales axis by axis up to the root and ignores rotation, so it is only
// approximate for a rotated child under an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
    Settle();
    if (parent_ == nullptr) return localScale_;
    return Vector3::Scale(parent_->lossyScale(), localScale_);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    // Both locals depend only on the parent, so the subtree is marked once, not twice.
    Settle();
    if (parent_ != nullptr) {
        localPosition_ = parent_->InverseTransformPoint(position);
        localRotation_ = Quaternion::Inverse(parent_->rotation()) * rotation;
    } else {
        localPosition_ = position;
        localRotation_ = rotation;
    }
    MarkDirty();
}
void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    Settle();
    localPosition_ = position;
    localRotation_ = rotation;
    MarkDirty();
}

Vector3 Transform::right() const { return rotation() * Vector3::right(); }
Vector3 Transform::up() const { return rotation() * Vector3::up(); }
Vector3 Transform::forward() const { return rotation() * Vector3::forward(); }
// Built from the world axis and not from the present rotation, so an earlier roll around v is
// lost. SetUp works the same way.
void Transform::SetRight(const Vector3& v) { SetRotation(Quaternion::FromToRotation(Vector3::right(), v)); }
void Transform::SetUp(const Vector3& v) { SetRotation(Quaternion::FromToRotation(Vector3::up(), v)); }
void Transform::SetForward(const Vector3& v) { SetRotation(Quaternion::LookRotation(v)); }

Matrix4x4 Transform::localToWorldMatrix() const {
    UpdateWorld();
    return localToWorld_;
}
Matrix4x4 Transform::worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

Vector3 Transform::TransformPoint(const Vector3& p) const {
    UpdateWorld();
    return localToWorld_.MultiplyPoint3x4(p);
}

// Undoes each level from the root down: subtract the position, unrotate, then divide by the scale.
// It works from the locals, not the cached matrix, hence its own Settle. For a root at (1,0,0)
// with scale 2, p = (5,0,0) gives (2,0,0).
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    Settle();
    Vector3 inParent = parent_ != nullptr ? parent_->InverseTransformPoint(p) : p;
    Vector3 v = Quaternion::Inverse(localRotation_) * (inParent - localPosition_);
    return Vector3(v.x * SafeInverse(localScale_.x), v.y * SafeInverse(localScale_.y),
                   v.z * SafeInverse(localScale_.z));
}

Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return Quaternion::Inverse(rotation()) * d;
}

Vector3 Transform::TransformVector(const Vector3& v) const {
    UpdateWorld();
    return localToWorld_.MultiplyVector(v);
}

// The same descent as InverseTransformPoint without the positions, since a vector has no place.
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    Settle();
    Vector3 inParent = parent_ != nullptr ? parent_->InverseTransformVector(v) : v;
    Vector3 r = Quaternion::Inverse(localRotation_) * inParent;
    return Vector3(r.x * SafeInverse(localScale_.x), r.y * SafeInverse(localScale_.y),
                   r.z * SafeInverse(localScale_.z));
}

// In Self space the translation is turned by the rotation but not scaled: a length of 1 moves one
// world unit even at scale 2.
void Transform::Translate(const Vector3& translation, Space relativeTo) {
    if (relativeTo == Space::World)
        SetPosition(position() + translation);
    else
        SetPosition(position() + TransformDirection(translation));
}

// Multiplying on the right turns about the object's own axes, on the left about the world's.
void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    Quaternion q = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation() * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    Vector3 worldAxis = relativeTo == Space::Self ? TransformDirection(axis) : axis;
    SetRotation(Quaternion::AngleAxis(angle, worldAxis) * rotation());
}

// Turns the offset from the point, then the object itself by the same rotation. Half a turn about
// the up axis through the origin takes (1,0,0) to (-1,0,0).
void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    Vector3 pos = position();
    SetPosition(point + q * (pos - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 dir = worldPosition - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
    if (target != nullptr) LookAt(target->position(), worldUp);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_ != nullptr) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int32_t index) const {
    if (index < 0 || index >= childCount()) throw std::out_of_range("Transform child out of bounds");
    return children_[static_cast<size_t>(index)];
}

// Takes one name per round: "a/b" looks for "a", then for "b" below it. The first living match in
// sibling order wins and there is no going back, so a second "a" holding the only "b" is not
// found. A trailing slash is ignored, and an empty path gives null.
Transform* Transform::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* c : current->children_) {
            if (!c->IsDestroyed() && c->name() == part) {
                next = c;
                break;
            }
        }
        if (next == nullptr) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

// Returns the live list that holds this transform, which callers edit in place: the parent's
// children, or the scene's roots for a transform without a parent.
std::vector<Transform*>& Transform::SiblingList() const {
    if (parent_ != nullptr) return parent_->children_;
    if (gameObject_ != nullptr && gameObject_->scene_ != nullptr) return gameObject_->scene_->roots;
    return g_noSiblings;
}

int32_t Transform::GetSiblingIndex() const {
    auto& list = SiblingList();
    auto it = std::find(list.begin(), list.end(), this);
    // 0 also stands for a transform that is in no list.
    return it == list.end() ? 0 : static_cast<int32_t>(it - list.begin());
}

// The index counts places after the transform has been taken out. Moving A to 2 in A, B, C leaves
// B, C and inserts at 2, giving B, C, A. SetAsLastSibling passes 3 here, which is clamped to 2.
void Transform::SetSiblingIndex(int32_t index) {
    auto& list = SiblingList();
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    if (index < 0) index = 0;
    if (index > static_cast<int32_t>(list.size())) index = static_cast<int32_t>(list.size());
    list.insert(list.begin() + index, this);
    TouchHierarchy();
    // Reordering scene roots tells no component, as there is no parent to hear it.
    if (parent_ != nullptr && parent_->gameObject_ != nullptr) {
        for (auto* mb : parent_->gameObject_->GetComponents<MonoBehaviour>())
            mb->OnTransformChildrenChanged();
    }
}

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }
void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int32_t>(SiblingList().size())); }

void Transform::DetachChildren() {
    // SetParent erases each child from children_, so the loop needs a copy.
    auto copy = children_;
    for (Transform* c : copy) c->SetParent(nullptr, true);
}

bool Transform::IsChildOf(const Transform* parent) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_)
        if (t == parent) return true;
    return false;
}

void Transform::TouchHierarchy() {
    static uint64_t stamps = 0;
    const uint64_t stamp = ++stamps;
    for (Transform* t = this; t != nullptr; t = t->parent_) t->hierarchyStamp_ = stamp;
}

// Must run while parent_ and the object's scene still name the old place, as both the stamp and
// the list are found through them. It leaves parent_ itself for the caller to change.
void Transform::DetachFromParentList() {
    if (parent_ != nullptr) parent_->TouchHierarchy();
    auto& list = SiblingList();
    auto it = std::find(list.begin(), list.end(), this);
    if (it != list.end()) list.erase(it);
}

void Transform::NotifyParentChange(bool before) {
    // Pooled objects change parents all the time: the list of receivers is kept from call to call.
    auto lease = ParentChangeReceivers().Take();
    std::vector<Ptr<MonoBehaviour>>& receivers = *lease;
    // Receivers are gathered before any is called, because a callback may change the tree being
    // walked or destroy a later receiver, whose Ptr then gives null.
    ForSubtree(this, [&](Transform* t) {
        t->gameObject()->ForEachComponent<MonoBehaviour>(
            [&](MonoBehaviour* mb) { receivers.emplace_back(mb); });
    });
    for (auto& p : receivers) {
        MonoBehaviour* mb = p.get();
        if (mb == nullptr || !mb->IsAwake()) continue;
        try {
            if (before)
                mb->OnBeforeTransformParentChanged();
            else
                mb->OnTransformParentChanged();
        } catch (const std::exception& ex) {
            // A receiver that throws a std::exception is logged and the remaining ones are still
            // told.
            Debug::LogException(ex, mb);
        }
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // IsChildOf is true for the transform itself, so this refuses self-parenting as well as
    // cycles.
    if (parent != nullptr && parent->IsChildOf(this)) {
        Debug::LogError("Cannot make a GameObject a child of itself or of one of its children.", gameObject_);
        return;
    }
    if (IsDestroyed() || (parent != nullptr && parent->IsDestroyed())) return;
    // Read while the old parent is still linked. These calls also take any owed write, so the
    // locals are up to date before the links change.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();

    NotifyParentChange(true);
    Transform* oldParent = parent_;
    DetachFromParentList();
    parent_ = parent;
    // Without a new parent the object stays in its own scene and joins that scene's roots.
    detail::SceneData* newScene = parent != nullptr ? parent->gameObject_->scene_ : gameObject_->scene_;
    if (parent != nullptr) {
        parent->children_.push_back(this);
    } else if (newScene != nullptr) {
        newScene->roots.push_back(this);
    }
    // Stamps the new chain of ancestors; DetachFromParentList has already stamped the old one.
    TouchHierarchy();
    if (newScene != gameObject_->scene_)
        ForSubtree(this, [&](Transform* t) { t->gameObject_->scene_ = newScene; });

    if (worldPositionStays) {
        if (parent != nullptr) {
            localPosition_ = parent->InverseTransformPoint(worldPos);
            localRotation_ = Quaternion::Inverse(parent->rotation()) * worldRot;
            Vector3 ps = parent->lossyScale();
            // Divides out the new parent's scale so that lossyScale reads as before: a world scale
            // of 6 under a parent of 2 gives 3.
            localScale_ = Vector3(worldScale.x * SafeInverse(ps.x), worldScale.y * SafeInverse(ps.y),
                                  worldScale.z * SafeInverse(ps.z));
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    // Needed even when the locals are kept, since a new parent moves the world place.
    MarkDirty();
    // Comes before the notices, so receivers see the position an override has derived.
    OnParentLinked(oldParent, worldPositionStays);
    NotifyParentChange(false);
    if (Engine* e = Engine::CurrentOrNull()) e->RefreshActivation(gameObject_);
    auto notifyChildren = [](Transform* t) {
        // The callbacks before this may have destroyed either parent; null means the scene root.
        if (t == nullptr || t->IsDestroyed()) return;
        auto lease = ParentChangeReceivers().Take();
        std::vector<Ptr<MonoBehaviour>>& receivers = *lease;
        t->gameObject_->ForEachComponent<MonoBehaviour>(
            [&](MonoBehaviour* mb) { receivers.emplace_back(mb); });
        for (const Ptr<MonoBehaviour>& p : receivers)
            if (MonoBehaviour* mb = p.get(); mb != nullptr && mb->IsAwake()) mb->OnTransformChildrenChanged();
    };
    notifyChildren(oldParent);
    notifyChildren(parent);
}

// Carries over the locals, parent, children and place among the siblings, leaving the old
// transform without links. The old one must still have its object when it is a root, because the
// scene's root list is found through it.
void Transform::TakeOver(Transform& old) {
    old.Settle();
    localPosition_ = old.localPosition_;
    localRotation_ = old.localRotation_;
    localScale_ = old.localScale_;
    parent_ = old.parent_;
    children_ = std::move(old.children_);
    old.children_.clear();
    for (Transform* c : children_) c->parent_ = this;
    auto& list = old.SiblingList();
    // Swapping the pointer in place keeps the sibling order.
    for (auto& slot : list)
        if (slot == &old) slot = this;
    // Cleared only now, since SiblingList above needed it to find the list.
    old.parent_ = nullptr;
    MarkDirty();
    TouchHierarchy();
}

}  // namespace engine

ENGINE_COMPONENT_DEFINE(engine::Transform)
