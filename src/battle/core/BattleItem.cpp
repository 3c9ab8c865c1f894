/*
 * Runs a pick-up from its drop to its flight toward a collector. SetDrop loads the timers and
 * curves, and UpdateMove then blends the item to its drop position. When that ends, an item that
 * allows suction is marked and from the next call flies at the anchor while it is in range. Clear
 * undoes the per-use state.
 */
#include "battle/core/BattleItem.h"

#include <cstdint>

#include "battle/core/ContactParty.h"
#include "engine/core/RunScope.h"
#include "engine/core/Transform.h"

int32_t BattleItem::lastUniqueId = 0;

namespace {
// Each run numbers its items from the start, so a replayed run hands out the same ids.
const engine::RunScope::Entry idEntry =
    engine::RunScope::Value("BattleItem::lastUniqueId", BattleItem::lastUniqueId);
}  // namespace

int32_t BattleItem::NextUniqueId() {
    // Ids must stay above 0 to be collectable; after the last positive id they start again at 1.
    lastUniqueId = lastUniqueId == INT32_MAX ? 1 : lastUniqueId + 1;
    return lastUniqueId;
}

void BattleItem::SetDrop(const engine::Vector3& aDropPos, float dropDuration,
                         const engine::AnimationCurve& aDropAnimCurve, float aCollectSpeed,
                         float collectAccelDuration, const engine::AnimationCurve& collectCurve) {
    dropPos = aDropPos;
    dropDuring = dropDuration;
    dropTimer = dropDuration;
    dropAnimCurve = aDropAnimCurve;
    collectSpeed = aCollectSpeed;
    collectAccelDuring = collectAccelDuration;
    collectSpeedCurve = collectCurve;
    uniqueId = NextUniqueId();
}

void BattleItem::Place() { uniqueId = NextUniqueId(); }

void BattleItem::UpdateMove(float deltaTime) {
    engine::Transform* trans = transform();
    engine::Vector3 pos = trans->position();
    if (isPrepareCollect) {
        const engine::Vector3 toAnchor = mCollectAnchorPos - pos;
        if (toAnchor.magnitude() <= mCollectRange) {
            // The timer is not reset when the anchor leaves the range, so the speed ramp resumes
            // where it stopped. At 0.15 of 0.3 the phase is 0.5; a duration of 0 gives phase 1
            // without dividing.
            collectTimer += deltaTime;
            if (collectTimer > collectAccelDuring) collectTimer = collectAccelDuring;
            const float phase = collectAccelDuring > 0.0f ? collectTimer / collectAccelDuring : 1.0f;
            const float speed = collectSpeed * collectSpeedCurve.Evaluate(phase);
            trans->SetPosition(pos + toAnchor.normalized() * (speed * deltaTime));
            return;
        }
    } else if (dropTimer > 0.0f) {
        dropTimer -= deltaTime;
        // A timer that lands exactly on 0 has ended too: the pick-up must not stay unsuckable for good.
        if (dropTimer <= 0.0f) {
            dropTimer = 0.0f;
            if (CanSuck()) isPrepareCollect = true;
        }
        const float phase = dropDuring > 0.0f ? (dropDuring - dropTimer) / dropDuring : 1.0f;
        // The blend starts from the current position, not the launch point, so each step closes a
        // share of the distance still left.
        pos = engine::Vector3::LerpUnclamped(pos, dropPos, dropAnimCurve.Evaluate(phase));
    }
    pos.z -= forwardSpeed * deltaTime;
    trans->SetPosition(pos);
}

void BattleItem::CollectFast() {
    // dropDuring stays as it is: at 0.2, a next step of 0.02 gives phase (0.2 - 0.08) / 0.2 = 0.6.
    // The speed factor builds up with each call.
    dropTimer = 0.1f;
    collectSpeed *= 1.3f;
}

void BattleItem::Awake() {
    ReusableMono::Awake();
    ContactParty::TellItem(*this);
}

void BattleItem::OnRetrieve() {
    ReusableMono::OnRetrieve();
    transform()->SetLocalScale(engine::Vector3::one());
    PlayParticle(true);
}

void BattleItem::Clear() {
    isPrepareCollect = false;
    dropDuring = 0.2f;
    dropTimer = 0.0f;
    mCollectAnchorPos = engine::Vector3::zero();
    uniqueId = 0;
    equipGr = 0;
    equipLv = 0;
    gemDef.reset();
    itemDef.reset();
    compDef.reset();
    collectAccelDuring = 0.3f;
    collectTimer = 0.0f;
}

ENGINE_COMPONENT_DEFINE(BattleItem)
