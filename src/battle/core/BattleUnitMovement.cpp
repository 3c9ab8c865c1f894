// The unit's movement, its battle-plane position, target choice and the hit flashes of its parts.

#include <algorithm>

#include "battle/core/BattleEntity.h"
#include "battle/core/BattleUnit.h"
#include "battle/core/BattleUnitAI.h"
#include "battle/core/BattleUtil.h"
#include "config/GameConst.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/path/VertexPath.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "foundation/LayerUtil.h"

// The flat bonus is added before the percentage, which is a fraction. A base of 4, speed 1, speedP
// 0.2 and a multiple of 0.5 give (4 + 1) * 1.2 * 0.5 = 3.
float BattleUnit::MoveSpeed() {
    const BattleAttr& attr = battleAttrColl_.totalAttr();
    return mMoveSpeedMultiple * ((m_MoveSpeed + attr.speed) * (attr.speedP + 1.0f));
}

void BattleUnit::ToMove(const engine::Vector3& pos) {
    isUseVertexPath = false;
    isMoveToPlayer_ = false;
    // The height is dropped, so the unit is also drawn to local y 0; DoMove compares y as well
    // before it ends the move.
    moveTargetPos = {pos.x, 0.0f, pos.z};
    vertexPathRes = nullptr;
    endOfPathInstruction = engine::EndOfPathInstruction::Stop;
    isMoving = true;
}

void BattleUnit::ToMove(std::shared_ptr<const engine::VertexPath> pathData) {
    isMoveToPlayer_ = false;
    vertexPathRes = std::move(pathData);
    // This overload rewinds and uses Stop, so isMoving turns false at the path's end.
    // StandardUnitAI relies on that to notice that an entry or exit is over.
    distanceTravelled_ = 0.0f;
    isUseVertexPath = true;
    endOfPathInstruction = engine::EndOfPathInstruction::Stop;
    isMoving = true;
}

void BattleUnit::ToMove(std::shared_ptr<const engine::VertexPath> pathData,
                        engine::EndOfPathInstruction pathType, bool isResetDis) {
    isMoveToPlayer_ = false;
    vertexPathRes = std::move(pathData);
    // A changed end instruction rewinds even when isResetDis is false: a Loop walk after an entry
    // path, which leaves Stop, starts at 0. The path itself is not compared, so with the same
    // instruction a different path takes over the old distance.
    if (isResetDis || pathType != endOfPathInstruction) distanceTravelled_ = 0.0f;
    isUseVertexPath = true;
    endOfPathInstruction = pathType;
    isMoving = true;
}

void BattleUnit::ToMove(float endPosZ) {
    isUseVertexPath = false;
    isMoveToPlayer_ = true;
    moveToPlayerZPos = endPosZ;
    if (engine::Transform* player = PlayerTransform()) {
        const engine::Vector3 target = player->localPosition();
        // The direction is fixed at launch. DoMove keeps following it and does not home in on a
        // player who moves away afterwards.
        moveToPlayerDir = (target - transform()->localPosition()).normalized();
        moveTargetPos = {target.x, 0.0f, target.z};
        transform()->LookAt(player);
    } else {
        // Without a player the dive goes straight down the screen.
        moveToPlayerDir = {0.0f, 0.0f, -1.0f};
        moveTargetPos = {transform()->localPosition().x, 0.0f, endPosZ};
    }
    vertexPathRes = nullptr;
    endOfPathInstruction = engine::EndOfPathInstruction::Stop;
    isMoving = true;
}

engine::Transform* BattleUnit::PlayerTransform() const {
    return objManagerProxy_ != nullptr ? objManagerProxy_->CurPlayerTransform() : nullptr;
}

void BattleUnit::UpdateMove(float deltaTime) {
    // These early returns leave isMoving set, so the move carries on from the same point once
    // firing or holding is over.
    if (isFirePreparing() || isFireReleasing()) return;
    if (curState == State::Destroying) return;
    // StandardUnitAI::UpdateWorking tests the same pair of flags before it stops a dead unit;
    // change both together.
    if (curState == State::Died && !(m_NotDestroyOnDeath && m_MoveOnDeath)) return;
    if (!isMoving || isHolding) return;
    if (isUseVertexPath)
        DoMoveByVertexPath(deltaTime);
    else
        DoMove(moveTargetPos, deltaTime);
}

void BattleUnit::DoMoveByVertexPath(float deltaTime) {
    const engine::VertexPath* path = vertexPathRes.get();
    if (path == nullptr) {
        isMoving = false;
        return;
    }
    distanceTravelled_ += MoveSpeed() * deltaTime;
    transform()->SetPosition(path->GetPointAtDistance(distanceTravelled_, endOfPathInstruction));
    if (isLookOnMoving)
        LookAtPlayer(deltaTime);
    else if (m_AutoOrientation)
        transform()->SetLocalRotation(path->GetRotationAtDistance(distanceTravelled_, endOfPathInstruction,
                                                                  transform()->localRotation()));
    // Only Stop ends a path move. At distance 9.8 of a path 10 long, a step of 0.5 gives 10.3 and
    // isMoving turns false; under Loop it stays true until something else stops the unit.
    if (endOfPathInstruction == engine::EndOfPathInstruction::Stop)
        isMoving = distanceTravelled_ < path->length();
}

void BattleUnit::DoMove(const engine::Vector3& targetPos, float deltaTime) {
    engine::Transform* t = transform();
    if (isMoveToPlayer_) {
        t->SetLocalPosition(t->localPosition() + moveToPlayerDir * (MoveSpeed() * deltaTime));
        // A dive ends by depth alone, not by reaching moveTargetPos, and may overshoot the limit
        // by up to one step.
        isMoving = t->localPosition().z > moveToPlayerZPos;
        return;
    }
    if (m_AutoOrientation) {
        // With the rate held between 1 and 10, lookAtTime climbs from 0 to 1 in between 1 and 0.1
        // seconds. At 1 the Slerp below faces the target outright.
        const float rate =
            engine::Mathf::Clamp(GameConst::BATTLE_ROTATION_PROCESS / curPathTime, 1.0f, 10.0f);
        lookAtTime = std::min(lookAtTime + rate * deltaTime, 1.0f);
        moveVector = targetPos - t->position();
        // A zero vector has no direction to look in, so the rotation is left alone when the unit
        // is practically on its target.
        if (moveVector.magnitude() > 1e-6f)
            t->SetRotation(engine::Quaternion::Slerp(
                t->rotation(), engine::Quaternion::LookRotation(moveVector), lookAtTime));
    }
    // MoveTowards returns the target itself once it is within one step, which is why the exact
    // float comparison below can succeed.
    t->SetLocalPosition(engine::Vector3::MoveTowards(t->localPosition(), targetPos, MoveSpeed() * deltaTime));
    const engine::Vector3 p = t->localPosition();
    if (p.x == moveTargetPos.x && p.y == moveTargetPos.y && p.z == moveTargetPos.z) isMoving = false;
}

void BattleUnit::LookAtPlayer(float deltaTime) {
    if (isFirePreparing() || isFireReleasing() || isHolding || !ai_) return;
    engine::Transform* player = PlayerTransform();
    if (player == nullptr) return;
    const engine::Vector3 dir = player->position() - transform()->position();
    if (dir.magnitude() <= 1e-6f) return;
    // Turns by a share of the remaining angle, so the turn slows as it closes in: a rotationSpeed
    // of 1 and a step of 0.02 cover 2 percent of it.
    transform()->SetRotation(engine::Quaternion::Lerp(
        transform()->rotation(), engine::Quaternion::LookRotation(dir), ai_->rotationSpeed() * deltaTime));
}

void BattleUnit::LookAtPlayer2(float deltaTime) {
    if (isFirePreparing() || isFireReleasing() || !ai_) return;
    engine::Transform* player = PlayerTransform();
    if (player == nullptr) return;
    // A steady turn, unlike the easing in LookAtPlayer: a rotationSpeed of 1.5 and a step of 0.1
    // allow 5.4 degrees. isHolding does not stop it.
    const float maxDegrees = ai_->rotationSpeed() * 36.0f * deltaTime;
    auto turn = [&](engine::Transform* t) {
        const engine::Vector3 dir = player->position() - t->position();
        if (dir.magnitude() <= 1e-6f) return;
        t->SetRotation(engine::Quaternion::RotateTowards(t->rotation(), engine::Quaternion::LookRotation(dir),
                                                         maxDegrees));
    };
    turn(transform());
    // The cast gives null both for a missing emitter and for one that is not a Component; then
    // only the unit turns.
    if (BattleEntity* e = curEntity())
        if (auto* gun = dynamic_cast<engine::Component*>(e->GetEmittingSys(0))) turn(gun->transform());
}

engine::Camera* BattleUnit::unitCamera() const { return unitCamera_.get(); }

engine::Vector3 BattleUnit::CalcPosInBattlePlane(const engine::Vector3& worldPos) const {
    const engine::Camera* cam = unitCamera_.get();
    return cam == nullptr ? worldPos : BattleUtil::CalcPosInPlane(*cam, battlePlane_, worldPos);
}

engine::Vector3 BattleUnit::positionInBattlePlane() {
    if (isPositionDirty) {
        mPositionInBattlePlane = CalcPosInBattlePlane(transform()->position());
        isPositionDirty = false;
    }
    return mPositionInBattlePlane;
}

engine::Vector3 BattleUnit::localPositionWithBattlePlane() {
    if (isLocalPositionWithPlaneDirty) {
        // The result depends on the unit's rotation and scale as well as its position, so a turn
        // on the spot also makes it stale.
        mLocalPositionWithBattlePlane = transform()->InverseTransformPoint(positionInBattlePlane());
        isLocalPositionWithPlaneDirty = false;
    }
    return mLocalPositionWithBattlePlane;
}

bool BattleUnit::IsInBattleFrustum() {
    if (isInBattleFrustumDirty) {
        // Without a battle manager the unit counts as outside, and that answer is cached like any
        // other.
        mIsInBattleFrustum =
            battleManager_ != nullptr && battleManager_->IsInBattleFrustum(transform()->position());
        isInBattleFrustumDirty = false;
    }
    return mIsInBattleFrustum;
}

// The three caches do not notice transform changes by themselves. Call this after the unit has
// moved or turned, or readers go on getting the old values.
void BattleUnit::MarkPositionCachesDirty() {
    isPositionDirty = true;
    isLocalPositionWithPlaneDirty = true;
    isInBattleFrustumDirty = true;
}

IBattleEntity* BattleUnit::GetClosestTarget(const engine::Vector3& centerInBattlePanle, float findRange,
                                            const std::vector<IBattleEntity*>* excludes, bool isRefracted) {
    if (objManagerProxy_ == nullptr) return nullptr;
    // Refraction swaps sides: a player unit normally searches the enemy layer, but the player
    // layer when isRefracted is set.
    const bool targetPlayerSide = isRefracted ? m_IsPlayer : !m_IsPlayer;
    const int32_t targetLayer = targetPlayerSide ? LayerUtil::playLayer() : LayerUtil::enemyLayer();
    return objManagerProxy_->GetClosestTarget(targetLayer, centerInBattlePanle, findRange, excludes);
}

namespace {

bool UsableRenderer(const engine::Ptr<engine::Renderer>& r) { return r && r->sharedMaterial() != nullptr; }

}  // namespace

void BattleUnit::PlayBeAttackedEffect(BattleEntity* entity, BeAttackedEffect* effect) {
    if (entity == nullptr || effect == nullptr || !effect->IsValid()) return;
    auto it = beAttackedEffDic.find(entity->entityId);
    if (it == beAttackedEffDic.end()) {
        BeAttackedEffectItem item;
        item.effectDef = effect;
        // materials and oriMat run parallel to flashRenderers. Unusable renderers keep a null
        // entry, so the indexes still match.
        item.materials.resize(effect->flashRenderers.size());
        effect->oriMat.assign(effect->flashRenderers.size(), nullptr);
        for (size_t i = 0; i < effect->flashRenderers.size(); ++i) {
            const auto& r = effect->flashRenderers[i];
            if (!UsableRenderer(r)) continue;
            // Taken before material() is called and SetMaterial puts another material in place, so
            // that oriMat holds the one to restore.
            effect->oriMat[i] = r->sharedMaterialShared();
            r->material()->EnableKeyword("_EMISSION");
            item.materials[i] = r->materialShared();
        }
        it = beAttackedEffDic.emplace(entity->entityId, std::move(item)).first;
    }
    BeAttackedEffectItem& item = it->second;
    // Needed on repeated hits too, because the end of the previous flash put the original
    // materials back.
    for (size_t i = 0; i < effect->flashRenderers.size() && i < item.materials.size(); ++i) {
        const auto& r = effect->flashRenderers[i];
        if (UsableRenderer(r) && item.materials[i]) r->SetMaterial(item.materials[i]);
    }
    // A hit late in a flash mirrors the elapsed time: 0.15 of 0.2 becomes 0.05, and a finished
    // flash goes back to 0. A hit in the first half lets the running flash go on.
    if (item.t() > 0.5f) item.elapsedTime = effect->flashDuration - item.elapsedTime;
}

void BattleUnit::UpdateBeAttackedEffects(float deltaTime) {
    for (auto& [key, item] : beAttackedEffDic) {
        BeAttackedEffect* def = item.effectDef;
        // Finished flashes stay in the dictionary, so the next hit can reuse their materials.
        if (def == nullptr || item.elapsedTime >= def->flashDuration) continue;
        item.elapsedTime += deltaTime;
        const bool done = item.elapsedTime >= def->flashDuration;
        if (done) item.elapsedTime = def->flashDuration;
        const engine::Color c = engine::Color::Lerp(engine::Color::black(), def->flashHighlightColor,
                                                    def->flashAnimationCurve.Evaluate(item.t()));
        for (const auto& m : item.materials)
            if (m) m->SetColor("_EmissionColor", c);
        if (!done) continue;
        // Runs once per flash, on the step that completes it; later calls skip the item above.
        for (size_t i = 0; i < def->flashRenderers.size() && i < def->oriMat.size(); ++i) {
            const auto& r = def->flashRenderers[i];
            if (UsableRenderer(r) && def->oriMat[i]) r->SetSharedMaterial(def->oriMat[i]);
        }
    }
}

void BattleUnit::ResetBeAttackedEffect(BattleEntity* entity) {
    if (entity == nullptr) return;
    auto it = beAttackedEffDic.find(entity->entityId);
    if (it == beAttackedEffDic.end() || it->second.effectDef == nullptr) return;
    BeAttackedEffectItem& item = it->second;
    // Marks the flash as finished, so UpdateBeAttackedEffects skips it from now on. That step
    // would have written the last colour, so the emission is set to black here.
    item.elapsedTime = item.effectDef->flashDuration;
    for (const auto& r : item.effectDef->flashRenderers)
        if (r)
            if (engine::Material* m = r->material()) m->SetColor("_EmissionColor", engine::Color::black());
}

// The pointer leads into the dictionary and must not be kept beyond the life of its entry.
const BattleUnit::BeAttackedEffectItem* BattleUnit::beAttackedEffect(const BattleEntityId& id) const {
    auto it = beAttackedEffDic.find(id);
    return it == beAttackedEffDic.end() ? nullptr : &it->second;
}
