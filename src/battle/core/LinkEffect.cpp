/*
 * Stretches one effect between two points: on each UpdateState, UpdateTargetPos finds the end
 * points and UpdateEffect then poses the transform from them. SetTargets and SetTarget choose the
 * kind of link and place it at once, without waiting for the next tick. An end whose target no
 * longer counts keeps its last position. OnRelease sets the type back to None, for which no target
 * is read.
 */
#include "battle/core/LinkEffect.h"

#include "engine/math/Quaternion.h"

void LinkEffect::Init(std::function<engine::Vector3(const engine::Vector3&)> calcPosInBattlePlaneFunc) {
    CalcPosInBattlePlaneFunc = std::move(calcPosInBattlePlaneFunc);
}

void LinkEffect::SetTargets(IBattleEntity* from, IBattleEntity* to) {
    fromEntity = from;
    toEntity = to;
    fromGuard = from != nullptr ? from->entityTransform() : nullptr;
    toGuard = to != nullptr ? to->entityTransform() : nullptr;
    fromEntityId = from != nullptr ? from->uniqueId() : 0;
    toEntityId = to != nullptr ? to->uniqueId() : 0;
    linkType_ = LinkType::BattleEntities;
    // No verification is needed here, as the ids were read just above.
    UpdateTargetPos(false);
    UpdateEffect();
}

void LinkEffect::SetTarget(ILinkedBullet* linked) {
    bullet = linked;
    bulletGuard = linked != nullptr ? linked->bulletTransform() : nullptr;
    emitTransform = linked != nullptr ? linked->emitTransform() : nullptr;
    bulletId = linked != nullptr ? linked->uniqueId() : 0;
    linkType_ = LinkType::EmitterToBullet;
    UpdateTargetPos(false);
    UpdateEffect();
}

bool LinkEffect::Holds(const engine::Ptr<engine::Transform>& guard, IBattleEntity* entity, int32_t id,
                       bool verify) {
    // The guard is tested before the entity is touched, because the raw pointer alone can't tell
    // that the part was destroyed.
    if (entity == nullptr || !guard) return false;
    return !verify || (entity->uniqueId() == id && !entity->IsHpDepleted());
}

void LinkEffect::UpdateTargetPos(bool verifyTarget) {
    if (linkType_ == LinkType::BattleEntities) {
        if (Holds(fromGuard, fromEntity, fromEntityId, verifyTarget))
            fromPos_ = fromEntity->positionInBattlePlane();
        if (Holds(toGuard, toEntity, toEntityId, verifyTarget)) toPos_ = toEntity->positionInBattlePlane();
        return;
    }
    if (linkType_ != LinkType::EmitterToBullet || bullet == nullptr || !bulletGuard) return;
    auto toPlane = [this](const engine::Vector3& p) {
        return CalcPosInBattlePlaneFunc ? CalcPosInBattlePlaneFunc(p) : p;
    };
    // The first hit found is kept, so later hits don't move the beam to another part.
    if (bulletCollidedEntity == nullptr) {
        if (IBattleEntity* hit = bullet->lastCollidedEntity()) {
            bulletCollidedEntity = hit;
            collidedGuard = hit->entityTransform();
        }
    }
    if (emitTransform) fromPos_ = toPlane(emitTransform->position());
    if (bulletCollidedEntity != nullptr && collidedGuard && !bulletCollidedEntity->IsHpDepleted()) {
        toPos_ = bulletCollidedEntity->positionInBattlePlane();
        return;
    }
    // Reached when there is no hit part left to follow; after a refraction the end then stays
    // where it was.
    if (bullet->HasRefracted()) return;
    // A released bullet, or one now carrying another id, must not drag the end along.
    if (verifyTarget && (bullet->uniqueId() != bulletId || bullet->isReleased())) return;
    toPos_ = toPlane(bulletGuard->position());
}

void LinkEffect::UpdateEffect() {
    engine::Transform* t = transform();
    t->SetPosition(fromPos_);
    const engine::Vector3 span = toPos_ - fromPos_;
    const float length = span.magnitude();
    // A near-zero span has no direction to look along, so the previous rotation stays.
    if (length > 0.001f) t->SetRotation(engine::Quaternion::LookRotation(span));
    engine::Vector3 scale = t->localScale();
    // From (0, 0, 0) to (3, 0, 4) the length is 5, so z is scaled to 5, which fits an effect one
    // unit long in z.
    scale.z = length;
    t->SetLocalScale(scale);
}

void LinkEffect::UpdateState(float deltaTime) {
    BattleEffect::UpdateState(deltaTime);
    UpdateTargetPos(true);
    UpdateEffect();
}

void LinkEffect::OnRelease() {
    BattleEffect::OnRelease();
    CalcPosInBattlePlaneFunc = nullptr;
    fromEntity = toEntity = nullptr;
    fromGuard = toGuard = nullptr;
    fromEntityId = toEntityId = 0;
    linkType_ = LinkType::None;
    fromPos_ = toPos_ = engine::Vector3::zero();
    bullet = nullptr;
    bulletGuard = nullptr;
    bulletId = 0;
    bulletCollidedEntity = nullptr;
    collidedGuard = nullptr;
}

ENGINE_COMPONENT_DEFINE(LinkEffect)
