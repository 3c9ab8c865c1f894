#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BulletBalls.h"

class BattleBulletBase;
namespace engine {
class SphereCollider;
}  // namespace engine

// A bullet named by its place in its battle's bullet store and the generation of that place: once the
// bullet goes back to its pool the generation moves on, so a handle kept past then reads as none, even
// after the place or the bullet object is handed out again.
struct BulletHandle {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0: no bullet
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(const BulletHandle&, const BulletHandle&) = default;
};

// How the store steps a bullet. Travel::Self: the bullet steps itself (homing, waves, locks, follows,
// beams, the kinds with their own motion, a bullet being removed); the others are stepped by the store in
// one dense loop each.
enum class BulletTravel : uint8_t { Self, Straight, Turning };

// What a dense step found for a bullet, for the ordered walk that follows it.
// Moved: something else placed or turned the bullet since the store wrote its transform, so it steps
// itself from then on.
enum class BulletStepEvent : uint8_t { None, Culled, LifeEnded, Moved };

// The per-frame state of one listed bullet, kept apart from its component so that the step reads and
// writes one small record a bullet, in order, instead of the component and its transform.
struct BulletState {
    engine::Transform* transform = nullptr;
    // The transform's parent when the bullet entered the store (a change of parent changes the transform,
    // which hands the bullet back).
    const engine::Transform* parent = nullptr;
    engine::Vector3 position;
    float speed = 0.0f;
    engine::Vector3 axis;  // the travel axis, taken again only when the heading turns
    float offset = 0.0f;   // the fixed in-plane speed offset
    float angle = 0.0f;    // the heading in the plane (the Euler angle the bullet turns by)
    float turn = 0.0f;     // degrees per second, signed as applied to the heading
    float accel = 0.0f;
    float minSpeed = -std::numeric_limits<float>::infinity();
    float maxSpeed = std::numeric_limits<float>::infinity();
    float timeCount = 0.0f;
    float distance = 0.0f;
    float frameCount = 0.0f;
    float lifeValue = 0.0f;
    float life = 0.0f;
    float radius = 0.0f;  // the contact ball's world radius (0 without one)
    int32_t layer = 0;
    // The contact ball on the bullet's own object, centred on it, and its transform's largest scale as
    // the physics step takes it (none: the step places the bullet's colliders from its transform).
    engine::SphereCollider* ball = nullptr;
    float ballScale = 0.0f;
    // Where the physics step keeps what it needs of the ball (engine::BulletBall::place).
    uint32_t ballPlace = UINT32_MAX;
    BulletTravel travel = BulletTravel::Self;
    uint8_t lifeWay = 0;  // LifeWay
    bool xz = true;       // moves in the X-Z plane (else X-Y)
    bool alive = false;
    bool lifeEffects = false;  // curves over life to follow each step
    // The transform owes its place to the store (Transform::OweWrite): nothing has read or changed it
    // since the store last moved the bullet, so the step need not look at it.
    bool owed = false;
    BulletStepEvent event = BulletStepEvent::None;
};

// The battle's bullets in dense arrays, in the order of its updater's list: their per-frame state, their
// components, and the handle places that name them. It hands the physics step the balls of the bullets it
// moved, so the step does not read their transforms again, and it writes a moved bullet's transform only
// once something reads or changes it: a bullet nobody looks at costs no transform write, no rotation and
// no change marks below it.
class BulletStore final : public engine::BulletBallSource, public engine::TransformWriter {
public:
    BulletStore() = default;
    BulletStore(const BulletStore&) = delete;
    BulletStore& operator=(const BulletStore&) = delete;

    // Lists a bullet at the end; answers its place in the dense arrays.
    uint32_t Add(BattleBulletBase* bullet);
    // Ends a listed bullet's state and handle; its place stays empty until Compact.
    void Release(uint32_t slot);
    // Moves the state at `from` to `to` (from > to), as the list closes up.
    void Move(uint32_t from, uint32_t to);
    void Resize(size_t count);

    BulletState& state(uint32_t slot) { return states_[slot]; }
    const BulletState& state(uint32_t slot) const { return states_[slot]; }
    BulletState* states() { return states_.data(); }
    size_t size() const { return states_.size(); }
    BulletHandle handleAt(uint32_t slot) const { return handles_[slot]; }
    // The bullet a handle names, or none when the bullet has gone back to its pool since.
    BattleBulletBase* Resolve(const BulletHandle& handle) const;

    // Moves the straight and turning bullets of [0, count) and marks those leaving the active area or
    // ending their life; the rest are left to the ordered walk. Without a camera (null matrices) nothing
    // leaves the area.
    void StepDense(size_t count, float dt, float frames, const engine::Matrix4x4* view,
                   const engine::Matrix4x4* projection, float x0, float y0, float x1, float y1);

    // The straight and turning bullets whose transforms stand as the store last wrote them (or owe it
    // their place), under no parent or one that places them unchanged. A ball's scale is the one taken
    // when the bullet entered the store: turning in the plane leaves it as it was.
    void CollectBulletBalls(std::vector<engine::BulletBall>& out) override;

    // After the step: the bullet at `slot` stands at its record. Under no parent or one that places it
    // unchanged, its transform is left owing the write; otherwise it is written now.
    void PlaceTransform(uint32_t slot, bool parentPlacesUnchanged);
    // Writes the transform of the bullet at `slot` now if it owes the store its place.
    void Settle(uint32_t slot);
    // The owed write of a transform (TransformWriter), keyed by the bullet's handle place.
    void WriteTransform(engine::Transform& t, uint32_t place) override;

private:
    struct Place {
        BattleBulletBase* owner = nullptr;
        uint32_t generation = 1;
        uint32_t nextFree = 0;
        uint32_t slot = 0;  // the dense slot of its bullet while it has one
    };
    void Write(BulletState& s);
    std::vector<BulletState> states_;
    std::vector<BulletHandle> handles_;  // per dense slot, the handle of its bullet
    std::vector<Place> places_;
    uint32_t freePlace_ = UINT32_MAX;
};
