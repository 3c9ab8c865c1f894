/*
 * Moves a bullet along straight legs from one battle entity to another. AddRefract records both
 * ends and sets the progress to zero, UpdateMove then measures the leg afresh on every step from
 * where the ends stand now, and OnRelease wipes the leg state so that a reused bullet starts with
 * no refraction.
 */
#include "battle/core/RefractBullet.h"

#include <algorithm>

#include "battle/core/LinkEffect.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

void RefractBullet::AddRefract(IBattleEntity* source, IBattleEntity* next, bool lockTarget) {
    sourceEntity_.Set(source);
    nextEntity_.Set(next);
    lockTarget_ = lockTarget;
    refractedEntities_.push_back(source);
    refractedDistance = 0.0f;
    refractedSpeed = m_speed;
    ++refractedCount_;
    fromPos = source != nullptr ? source->positionInBattlePlane() : m_transformCache->position();
    refracting_ = true;
    if (LinkEffect* link = PlayLinkEffect(m_RefractEffectPrefab.get())) link->SetTargets(source, next);
}

void RefractBullet::UpdateMove(float deltaTime) {
    // A bullet whose removal has begun (a close effect) finishes it even in the middle of a leg.
    if (!refracting_ || removing()) {
        BattleBullet::UpdateMove(deltaTime);
        return;
    }
    IBattleEntity* next = nextEntity_.get();
    if (next == nullptr || next->IsHpDepleted()) {
        RemoveThis();
        return;
    }
    // A source that died leaves the leg starting where it last was.
    if (IBattleEntity* source = sourceEntity_.get(); source != nullptr && !source->IsHpDepleted())
        fromPos = source->positionInBattlePlane();
    refractedDir = next->positionInBattlePlane() - fromPos;
    const float length = refractedDir.magnitude();
    // Capped at the leg's length, so the bullet stops at the target instead of passing it: at 4.8
    // of a length of 5, speed 10 and a step of 0.1 give 5.8, which becomes 5.
    refractedDistance = std::min(length, refractedDistance + refractedSpeed * deltaTime);
    m_transformCache->SetPosition(fromPos + refractedDir.normalized() * refractedDistance);
    // A leg of no length has no direction to look along, so the last rotation stays.
    if (length > 0.0f) SetRotationDirect(engine::Quaternion::LookRotation(refractedDir));
}

void RefractBullet::OnRelease() {
    BattleBullet::OnRelease();
    refractedEntities_.clear();
    refractedSpeed = 0.0f;
    refracting_ = false;
    refractedCount_ = 0;
    refractedDistance = 0.0f;
    fromPos = engine::Vector3::zero();
    sourceEntity_.Set(nullptr);
    nextEntity_.Set(nullptr);
}

ENGINE_COMPONENT_DEFINE(RefractBullet)
