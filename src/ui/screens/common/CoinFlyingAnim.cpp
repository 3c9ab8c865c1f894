/*
 * Makes copies of a template object and flies them to a target in two phases. Each FlyCoin call
 * ends in Start, which creates the copies at scattered positions and stores them as a group.
 * Update advances the groups: first the copies spread out from the starting point together, then
 * they leave for the target one after another and are destroyed when their time is up. Once every
 * group is empty, the groups are cleared and onFinished is raised.
 */
#include "ui/screens/common/CoinFlyingAnim.h"

#include <algorithm>

#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace {

constexpr size_t kCopyCapacity = 16;

// Unclamped, so a curve value outside 0 to 1 carries the scale past its end values: from 1 to 2, a
// value of 1.1 gives 2.1.
engine::Vector3 LerpScale(const engine::Vector3& a, const engine::Vector3& b, float t) {
    return {engine::Mathf::LerpUnclamped(a.x, b.x, t), engine::Mathf::LerpUnclamped(a.y, b.y, t),
            engine::Mathf::LerpUnclamped(a.z, b.z, t)};
}

// Moves the object to (x, y) in the world, keeping its own z.
void PlaceXY(engine::GameObject* go, float x, float y) {
    engine::Transform* t = go->transform();
    const engine::Vector3 p = t->position();
    t->SetPosition(engine::Vector3(x, y, p.z));
}

}  // namespace

void CoinFlyingAnim::FlyCoin(int32_t quantity, const engine::Vector3& from, const engine::Vector3& to,
                             float scaleFrom, float scaleTo, float duration, float blastDuration, float interval) {
    Start(m_CoinTemplate.get(), quantity, from, to, scaleFrom, scaleTo, duration, blastDuration, interval);
}

void CoinFlyingAnim::FlyCoin(engine::GameObject* temp, int32_t quantity, const engine::Vector3& from,
                             const engine::Vector3& to, float scaleFrom, float scaleTo, float duration,
                             float blastDuration, float interval) {
    // Checked here as well as in Start, so that a call with nothing to fly doesn't hide the
    // template.
    if (quantity <= 0) return;
    Start(temp, quantity, from, to, scaleFrom, scaleTo, duration, blastDuration, interval);
    // Hidden only after Start has made the copies, which are activated one by one.
    if (temp != nullptr) temp->SetActive(false);
}

void CoinFlyingAnim::FlyCoin(int32_t quantity, const engine::Vector3& from, const engine::Vector3& to,
                             float duration, float blastDuration, float interval) {
    FlyCoin(quantity, from, to, 1.0f, 1.0f, duration, blastDuration, interval);
}

// A null template still adds a group, one without copies, so onFinished is raised in a later
// Update even though nothing flies.
void CoinFlyingAnim::Start(engine::GameObject* temp, int32_t quantity, const engine::Vector3& from,
                           const engine::Vector3& to, float scaleFrom, float scaleTo, float duration,
                           float blastDuration, float interval) {
    if (quantity <= 0) return;
    AnimGroup group;
    group.duration = duration;
    group.blastDuration = blastDuration;
    group.from = engine::Vector2(from.x, from.y);
    group.to = engine::Vector2(to.x, to.y);
    group.scaleFrom = engine::Vector3(scaleFrom, scaleFrom, scaleFrom);
    group.scaleTo = engine::Vector3(scaleTo, scaleTo, scaleTo);
    group.quantity = quantity;
    group.copies.reserve(std::max(kCopyCapacity, static_cast<size_t>(quantity)));
    engine::Transform* self = transform();
    // The component's own template sets the copies' scale when there is one, even if another
    // object is being copied.
    const engine::GameObject* scaleSource = m_CoinTemplate ? m_CoinTemplate.get() : temp;
    const engine::Vector3 copyScale =
        scaleSource != nullptr ? scaleSource->transform()->localScale() : engine::Vector3(1.0f, 1.0f, 1.0f);
    const engine::Vector3 localFrom = self->InverseTransformPoint(from);
    for (int32_t i = 0; i < quantity && temp != nullptr; ++i) {
        engine::GameObject* copy = engine::Instantiate(temp, self, false);
        if (copy == nullptr) break;
        copy->SetActive(true);
        engine::Transform* t = copy->transform();
        t->SetLocalPosition(engine::Vector3());
        t->SetLocalRotation(engine::Quaternion::identity());
        // The copies keep this scale during the spread; scaleFrom and scaleTo apply only once a
        // copy is flying to the target.
        t->SetLocalScale(copyScale);
        // The offset is added in this object's local space, so the scatter range follows its scale
        // and rotation.
        const engine::Vector3 offset(engine::Random::Range(-m_BlastRange.x, m_BlastRange.x),
                                     engine::Random::Range(-m_BlastRange.y, m_BlastRange.y), 0.0f);
        Copy c;
        c.object = copy;
        c.blastPos = self->TransformPoint(localFrom + offset);
        // With an interval of 0.1, the copies leave at 0, 0.1, 0.2 and so on, counted from the end
        // of the spread.
        c.beginTime = static_cast<float>(i) * interval;
        t->SetPosition(c.blastPos);
        group.copies.push_back(std::move(c));
    }
    groups_.push_back(std::move(group));
}

void CoinFlyingAnim::Update() {
    if (groups_.empty()) return;
    const bool allGone = std::all_of(groups_.begin(), groups_.end(),
                                     [](const AnimGroup& g) { return g.copies.empty(); });
    // An emptied group stays in the list until the others are empty too, so overlapping flights
    // raise onFinished once, together.
    if (allGone) {
        // Cleared before the event, so that a flight started by a listener is kept.
        groups_.clear();
        onFinished.Invoke();
        return;
    }
    const float delta = engine::Time::deltaTime();
    for (AnimGroup& group : groups_) Step(group, delta);
}

// The copy's elapsed time doubles as its state: zero is waiting, above zero is flying, and
// reaching the duration means it is due for removal.
void CoinFlyingAnim::Step(AnimGroup& group, float delta) {
    group.time += delta;
    if (group.time <= group.blastDuration) {
        const float b = m_BlastCurve.Evaluate(group.time / group.blastDuration);
        for (Copy& c : group.copies) {
            if (!c.object) continue;
            PlaceXY(c.object.get(), engine::Mathf::LerpUnclamped(group.from.x, c.blastPos.x, b),
                    engine::Mathf::LerpUnclamped(group.from.y, c.blastPos.y, b));
        }
    } else {
        // Runs only after the spread, which is why the departure times don't include
        // blastDuration.
        group.timeForInterval += delta;
        for (Copy& c : group.copies) {
            if (c.elapsed >= group.duration) continue;
            if (c.elapsed > 0.0f) {
                const float f = m_AnimCurve.Evaluate(c.elapsed / group.duration);
                // A copy whose object is gone still ages below, so its entry is removed in time
                // and the group can become empty.
                if (c.object) {
                    c.object->transform()->SetLocalScale(LerpScale(group.scaleFrom, group.scaleTo, f));
                    PlaceXY(c.object.get(), engine::Mathf::LerpUnclamped(c.blastPos.x, group.to.x, f),
                            engine::Mathf::LerpUnclamped(c.blastPos.y, group.to.y, f));
                }
                c.elapsed += delta;
            } else if (group.timeForInterval >= c.beginTime) {
                // The first step only starts the copy's clock; it begins to move in the next call.
                c.elapsed += delta;
            }
        }
    }
    // From the last to the first, so removing one leaves the others' entries where they are.
    for (size_t i = group.copies.size(); i-- > 0;) {
        if (group.copies[i].elapsed < group.duration) continue;
        if (group.copies[i].object) engine::Object::Destroy(group.copies[i].object.get());
        group.copies.erase(group.copies.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

ENGINE_COMPONENT_DEFINE(CoinFlyingAnim)
