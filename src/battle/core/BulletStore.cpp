#include "battle/core/BulletStore.h"

#include <cmath>

#include "battle/core/EmitterParams.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"
#include "engine/physics/Collider.h"

uint32_t BulletStore::Add(BattleBulletBase* bullet) {
    uint32_t place = freePlace_;
    if (place != UINT32_MAX) {
        freePlace_ = places_[place].nextFree;
    } else {
        place = static_cast<uint32_t>(places_.size());
        places_.emplace_back();
    }
    places_[place].owner = bullet;
    const uint32_t slot = static_cast<uint32_t>(states_.size());
    places_[place].slot = slot;
    states_.emplace_back();
    states_.back().alive = true;
    handles_.push_back({place, places_[place].generation});
    return slot;
}

void BulletStore::Release(uint32_t slot) {
    BulletState& s = states_[slot];
    s.alive = false;
    s.travel = BulletTravel::Self;
    // A transform still owing its place is one destroyed with its object: nothing reads it again.
    s.owed = false;
    BulletHandle& h = handles_[slot];
    if (h.generation == 0) return;
    Place& place = places_[h.index];
    place.owner = nullptr;
    // Generation 0 names no bullet, so the count skips it when it wraps.
    if (++place.generation == 0) place.generation = 1;
    place.nextFree = freePlace_;
    freePlace_ = h.index;
    h = {};
}

void BulletStore::Move(uint32_t from, uint32_t to) {
    states_[to] = states_[from];
    handles_[to] = handles_[from];
    if (handles_[to].generation != 0) places_[handles_[to].index].slot = to;
}

void BulletStore::Resize(size_t count) {
    states_.resize(count);
    handles_.resize(count);
}

BattleBulletBase* BulletStore::Resolve(const BulletHandle& handle) const {
    if (handle.generation == 0 || handle.index >= places_.size()) return nullptr;
    const Place& place = places_[handle.index];
    return place.generation == handle.generation ? place.owner : nullptr;
}

void BulletStore::StepDense(size_t count, float dt, float frames, const engine::Matrix4x4* view,
                            const engine::Matrix4x4* projection, float x0, float y0, float x1, float y1) {
    // The same arithmetic, in the same order, as a bullet stepping itself, so a battle flies the same.
    constexpr float kDeg = 0.017453292f;
    constexpr size_t kFetchTransform = 8;
    BulletState* const states = states_.data();
    for (size_t i = 0; i < count; ++i) {
        if (i + kFetchTransform < count && !states[i + kFetchTransform].owed)
            if (const engine::Transform* t = states[i + kFetchTransform].transform) __builtin_prefetch(t);
        BulletState& s = states[i];
        s.event = BulletStepEvent::None;
        if (!s.alive || s.travel == BulletTravel::Self) continue;
        // A transform owing its place has been neither read nor changed since the store moved it.
        if (!s.owed && s.transform->hasChanged()) {
            s.event = BulletStepEvent::Moved;
            continue;
        }
        if (view != nullptr) {
            const engine::Vector3 c = view->MultiplyPoint3x4(s.position);
            const engine::Vector4 clip = *projection * engine::Vector4(c.x, c.y, c.z, 1.0f);
            const float w = clip.w != 0.0f ? clip.w : 1e-7f;
            const float vx = (clip.x / w + 1.0f) * 0.5f, vy = (clip.y / w + 1.0f) * 0.5f;
            if (!(vx >= x0 && vx < x1 && vy >= y0 && vy < y1)) {
                s.event = BulletStepEvent::Culled;
                continue;
            }
        }
        if (s.travel == BulletTravel::Turning) {
            s.angle = s.angle + s.turn * dt;
            const float a = s.angle * kDeg;
            s.axis = s.xz ? engine::Vector3{std::sin(a), 0.0f, std::cos(a)}
                          : engine::Vector3{-std::sin(a), std::cos(a), 0.0f};
        }
        s.speed += s.accel * dt;
        if (s.speed > s.maxSpeed) s.speed = s.maxSpeed;
        if (s.speed < s.minSpeed) s.speed = s.minSpeed;
        s.position += s.axis * (s.speed * dt);
        (s.xz ? s.position.z : s.position.y) += s.offset * dt;
        s.frameCount += frames;
        s.timeCount += dt;
        s.distance += s.speed * dt;
        const auto way = static_cast<LifeWay>(s.lifeWay);
        if (way == LifeWay::Unlimited) continue;
        const float age = way == LifeWay::Travelled ? s.distance : s.timeCount;
        if (age < s.lifeValue)
            s.life = age / s.lifeValue;
        else
            s.event = BulletStepEvent::LifeEnded;
    }
}

namespace {

// The rotation of a heading in the bullet plane: Euler Y (X-Z plane) or Z (X-Y plane) alone, with the
// half-angle sine and cosine as a bullet turning itself takes them.
engine::Quaternion PlaneRotation(float angle, bool xz) {
    const float h = angle * engine::Mathf::Deg2Rad * 0.5f;
    const float sn = engine::Mathf::Sin(h), cs = engine::Mathf::Cos(h);
    return xz ? engine::Quaternion{0.0f, sn, 0.0f, cs} : engine::Quaternion{0.0f, 0.0f, sn, cs};
}

// Exactly the identity: a parent placing its children unchanged, to the last bit.
bool Identity(const engine::Matrix4x4& m) {
    return m.m00 == 1.0f && m.m11 == 1.0f && m.m22 == 1.0f && m.m33 == 1.0f && m.m10 == 0.0f &&
           m.m20 == 0.0f && m.m30 == 0.0f && m.m01 == 0.0f && m.m21 == 0.0f && m.m31 == 0.0f &&
           m.m02 == 0.0f && m.m12 == 0.0f && m.m32 == 0.0f && m.m03 == 0.0f && m.m13 == 0.0f && m.m23 == 0.0f;
}

}  // namespace

void BulletStore::CollectBulletBalls(std::vector<engine::BulletBall>& out) {
    // The bullets share a few parents (their pools), so each is checked once.
    const engine::Transform* parent = nullptr;
    bool parentOk = true;
    for (BulletState& s : states_) {
        if (!s.alive || s.travel == BulletTravel::Self || s.ball == nullptr) continue;
        // Owing its place, the transform stands where the record says, under the parent the store checked.
        if (s.owed) {
            out.push_back({s.ball, s.position, s.ballScale, s.ballPlace, &s.ballPlace});
            continue;
        }
        const engine::Transform* t = s.transform;
        if (t->hasChanged()) continue;
        const engine::Transform* p = t->parent();
        if (p != nullptr && p != parent) {
            parent = p;
            parentOk = Identity(p->localToWorldMatrix());
        }
        if (p != nullptr && !parentOk) continue;
        out.push_back({s.ball, s.position, s.ballScale, s.ballPlace, &s.ballPlace});
    }
}

void BulletStore::Write(BulletState& s) {
    // The same setters, in the same order, as a bullet stepping itself writes with.
    engine::Transform* t = s.transform;
    s.owed = false;
    if (s.travel == BulletTravel::Turning)
        t->SetPositionAndRotation(s.position, PlaneRotation(s.angle, s.xz));
    else
        t->SetPosition(s.position);
    t->SetHasChanged(false);
}

void BulletStore::PlaceTransform(uint32_t slot, bool parentPlacesUnchanged) {
    BulletState& s = states_[slot];
    if (!parentPlacesUnchanged) {
        if (s.owed) s.transform->Settle();
        Write(s);
        return;
    }
    // Owed once, it stays owed while the store moves the bullet on: the write, when it comes, is of the
    // record as it then stands.
    if (s.owed) return;
    s.owed = true;
    s.transform->OweWrite(this, handles_[slot].index);
    s.transform->SetHasChanged(false);
}

void BulletStore::Settle(uint32_t slot) {
    BulletState& s = states_[slot];
    if (s.owed) s.transform->Settle();
}

void BulletStore::WriteTransform(engine::Transform& t, uint32_t place) {
    if (place >= places_.size() || places_[place].owner == nullptr) return;
    const uint32_t slot = places_[place].slot;
    if (slot >= states_.size()) return;
    BulletState& s = states_[slot];
    // Only the write the store still owes this transform.
    if (!s.owed || s.transform != &t) return;
    Write(s);
}
