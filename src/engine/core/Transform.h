#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class Space { World = 0, Self = 1 };

class Transform;

// Something that keeps where a transform stands in records of its own (a crowd of bullets moved in one
// loop) and writes it to the transform only once something reads or changes the transform. While a write
// is owed, every read and change of the transform, of its children and of what it places first asks the
// writer for it (WriteTransform), once.
class TransformWriter {
public:
    virtual void WriteTransform(Transform& t, uint32_t key) = 0;

protected:
    ~TransformWriter() = default;
};

// Position, rotation and scale of an object, relative to its parent, and its ordered children.
class Transform : public Component {
public:
    ENGINE_COMPONENT_DECLARED(Transform)
public:
    Transform();
    ~Transform() override;

    Vector3 localPosition() const {
        Settle();
        return localPosition_;
    }
    void SetLocalPosition(const Vector3& v);
    Quaternion localRotation() const {
        Settle();
        return localRotation_;
    }
    void SetLocalRotation(const Quaternion& q);
    Vector3 localScale() const {
        Settle();
        return localScale_;
    }
    void SetLocalScale(const Vector3& v);
    // Euler angles in degrees, read back in [0, 360).
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& euler);

    Vector3 position() const;
    void SetPosition(const Vector3& v);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& euler);
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 right() const;
    Vector3 up() const;
    Vector3 forward() const;
    void SetRight(const Vector3& v);
    void SetUp(const Vector3& v);
    void SetForward(const Vector3& v);

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;  // rotation only
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;  // rotation and scale
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    void Rotate(float x, float y, float z, Space relativeTo = Space::Self) {
        Rotate(Vector3(x, y, z), relativeTo);
    }
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform* target, const Vector3& worldUp = Vector3::up());

    Transform* parent() const { return parent_; }
    // Keeps the world position, rotation and scale when worldPositionStays, else the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int32_t childCount() const { return static_cast<int32_t>(children_.size()); }
    Transform* GetChild(int32_t index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Changes whenever anything at or below this transform is added, removed, reparented, reordered,
    // switched on or off, or gains or loses a component: what a cache of a subtree checks before use.
    // Values come from one engine-wide count, so a changed subtree never shows an old value again.
    uint64_t hierarchyStamp() const { return hierarchyStamp_; }
    // Marks this transform and its ancestors changed.
    void TouchHierarchy();
    // A direct child by name, or a path "a/b" through children (inactive ones included).
    Transform* Find(std::string_view nameOrPath) const;
    int32_t GetSiblingIndex() const;
    void SetSiblingIndex(int32_t index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    void DetachChildren();
    bool IsChildOf(const Transform* parent) const;  // true for itself too

    // Set on every change of this transform or of a parent; the user clears it.
    bool hasChanged() const { return hasChanged_; }
    void SetHasChanged(bool v) { hasChanged_ = v; }

    // The writer owes this transform its place from now on (see TransformWriter): the transform and its
    // subtree read as changed in the world, and the next read or change asks the writer first. The writer
    // writes through the usual setters; a write owed to a second writer replaces the first's.
    void OweWrite(TransformWriter* writer, uint32_t key);
    // Whether a write is still owed (nothing has read or changed the transform since OweWrite).
    bool writeOwed() const { return writer_ != nullptr; }
    // Takes the owed write now, if any.
    void Settle() const {
        if (writer_ != nullptr) TakeOwedWrite();
    }

protected:
    // Lets a replacing transform (a UI rect) take the place and the links of the one it replaces.
    void TakeOver(Transform& old);
    // Called once the parent link has changed: by SetParent, and for the root of a copy placed by
    // Instantiate (then `oldParent` is the original's parent). A UI rect re-derives its local position
    // from its anchors here, since its layout, not its local position, is what a re-parent keeps.
    virtual void OnParentLinked(Transform* /*oldParent*/, bool /*worldPositionStays*/) {}
    friend class GameObject;
    friend class Engine;
    friend class SceneManager;

private:
    void TakeOwedWrite() const;
    void MarkDirty();
    void UpdateWorld() const;
    std::vector<Transform*>& SiblingList() const;
    void DetachFromParentList();
    void NotifyParentChange(bool before);

    Vector3 localPosition_ = Vector3::zero();
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    uint64_t hierarchyStamp_ = 0;
    bool hasChanged_ = true;

    mutable TransformWriter* writer_ = nullptr;
    mutable uint32_t writerKey_ = 0;
    mutable bool worldDirty_ = true;
    mutable Vector3 worldPosition_;
    mutable Quaternion worldRotation_;
    mutable Matrix4x4 localToWorld_;
};

BOOST_DESCRIBE_STRUCT(Transform, (Component), ())

}  // namespace engine
