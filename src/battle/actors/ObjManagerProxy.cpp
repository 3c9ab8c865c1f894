/*
 * Passes each request on to the manager Init stored for it, looking the pointer up anew on every
 * call, so a later Init redirects all requests at once. Queries return the manager's answer
 * unchanged, and the player's transform is reached through the unit manager's current player.
 */
#include "battle/actors/ObjManagerProxy.h"

#include "battle/actors/PlayerAircraft.h"
#include "battle/core/BattleBullet.h"

// Stores the pointers without checking them; a null one switches off just the requests that go to
// that manager.
void ObjManagerProxy::Init(BattleUnitManager* unitMgr, BulletManager* bulletMgr, EffectManager* effectMgr,
                           engine::Camera* stageCamera) {
    unitMgr_ = unitMgr;
    bulletMgr_ = bulletMgr;
    effectMgr_ = effectMgr;
    mainCamera_ = stageCamera;
}

void ObjManagerProxy::AddUnit(BattleUnit* unit) {
    if (BattleUnitManager* units = unitMgr_.get()) units->AddUnit(unit);
}

void ObjManagerProxy::RemoveUnit(BattleUnit* unit) {
    if (BattleUnitManager* units = unitMgr_.get()) units->RemoveUnit(unit);
}

bool ObjManagerProxy::IsBattleUnitInScreen(BattleUnit* unit, bool ignoreAxisX, bool forEnter) {
    BattleUnitManager* units = unitMgr_.get();
    return units != nullptr && units->IsBattleUnitInScreen(unit, ignoreAxisX, forEnter);
}

engine::Transform* ObjManagerProxy::GetUnitLandRoot() const {
    BattleUnitManager* units = unitMgr_.get();
    return units != nullptr ? units->landRoot.get() : nullptr;
}

// Null can mean either that no unit manager is set or that the manager found no target, and the
// caller cannot tell which.
IBattleEntity* ObjManagerProxy::GetClosestTarget(int32_t targetLayer, const engine::Vector3& center,
                                                 float findRange,
                                                 const std::vector<IBattleEntity*>* excludes) {
    BattleUnitManager* units = unitMgr_.get();
    return units != nullptr ? units->GetClosestTarget(targetLayer, center, findRange, excludes) : nullptr;
}

PlayerAircraft* ObjManagerProxy::CurPlayer() const {
    BattleUnitManager* units = unitMgr_.get();
    return units != nullptr ? units->curPlayer() : nullptr;
}

// Two links can be missing here, the unit manager or its current player; CurPlayer folds both into
// null, so one test covers them.
engine::Transform* ObjManagerProxy::CurPlayerTransform() const {
    PlayerAircraft* player = CurPlayer();
    return player != nullptr ? player->transform() : nullptr;
}

void ObjManagerProxy::AddEffect(BattleEffect* effect) {
    if (EffectManager* effects = effectMgr_.get()) effects->AddEffect(effect);
}

void ObjManagerProxy::RemoveEffect(BattleEffect* effect) {
    if (EffectManager* effects = effectMgr_.get()) effects->RemoveEffect(effect);
}

engine::Transform* ObjManagerProxy::GetEffectLandRoot() const {
    EffectManager* effects = effectMgr_.get();
    return effects != nullptr ? effects->GetEffectLandRoot() : nullptr;
}

// Only removal reaches the bullet manager through this class, since AddBullet is empty.
void ObjManagerProxy::RemoveBullet(BattleBullet* bullet) {
    if (BulletManager* bullets = bulletMgr_.get()) bullets->RemoveBullet(bullet, false);
}
