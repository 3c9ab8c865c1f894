/*
 * Passes the runner's state changes on to the map and the viewport, and shows or hides the fighter
 * and the runner. Init supplies the map and viewport, SetPlayer the fighter and runner; each is
 * checked at every use, so a missing one only drops its share of the work. After a fall,
 * SetRebirthPosition brings the map to the runner along z instead of moving the runner back. The
 * remaining methods forward to the map.
 */
#include "battle/actors/FlyingAttitudeManager.h"

#include "battle/actors/BackgroundManager.h"
#include "battle/actors/BattleViewportController.h"
#include "battle/actors/PlayerAircraft.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"

namespace {

// How far above its rebirth point the runner is put back, so that its ground ray starts above the ground.
constexpr float kRebirthLift = 0.08f;

}  // namespace

void FlyingAttitudeManager::Init(BattleViewportController* viewport, BackgroundManager* map) {
    bvc = viewport;
    bgM = map;
}

void FlyingAttitudeManager::SetPlayer(PlayerAircraft* fighter, ActorObject* runner) {
    player = fighter;
    actor = runner;
}

void FlyingAttitudeManager::SetPlayerAndActorState(bool isShowPlayer, bool isShowActor) {
    if (PlayerAircraft* p = player.get()) {
        // The drones and other sub-units follow the fighter both ways, while its particles are
        // only started here, when it is shown.
        p->SetActive(isShowPlayer);
        if (isShowPlayer) p->PlayParticle(true);
        p->SetAllSubBattleUnitsActive(isShowPlayer);
    }
    if (ActorObject* a = actor.get()) a->SetActive(isShowActor);
}

// The fighter's phases change nothing here; the reactions depend on the runner's states below.
void FlyingAttitudeManager::OnPlayerFlyStateChanged(FlyingState) {}

void FlyingAttitudeManager::OnActorStateChanged(ActorObject::ActorState state) {
    BackgroundManager* map = bgM.get();
    BattleViewportController* viewport = bvc.get();
    // Cleared on every change, so among the states handled here only EnterTerminal leaves it set.
    if (map != nullptr) map->isEnterTerminal = false;
    switch (state) {
        case ActorObject::ActorState::Normal:
            if (map != nullptr) map->isRun = true;
            break;
        case ActorObject::ActorState::EnterTerminal:
            if (map != nullptr) map->isEnterTerminal = true;
            if (viewport != nullptr) viewport->RecodeTerminalCamPos();
            break;
        case ActorObject::ActorState::Upstairs:
            if (viewport != nullptr) viewport->RecodeTerminalCamPos();
            break;
        case ActorObject::ActorState::EnterPortal:
            if (viewport != nullptr) viewport->RecodeTerminalCamPos();
            if (ActorObject* a = actor.get()) a->SetActive(false);
            break;
        case ActorObject::ActorState::Fall:
            // The map stays stopped through Rebirth as far as this switch goes; the Normal case
            // sets isRun again.
            if (map != nullptr) map->isRun = false;
            break;
        case ActorObject::ActorState::Rebirth:
            if (map != nullptr) map->ResetInteractiveParkourTile();
            break;
        // Listed one by one without a default, so a compiler can warn when a new state is not
        // handled.
        case ActorObject::ActorState::None:
        case ActorObject::ActorState::Ready:
        case ActorObject::ActorState::ExitGuide:
            break;
    }
}

void FlyingAttitudeManager::OnRunningStateChanged(ActorObject::RunningState state) {
    // Other running states leave the slope flag alone: after Downslope it stays true until Running
    // is reported.
    if (state != ActorObject::RunningState::Running && state != ActorObject::RunningState::Downslope) return;
    if (BackgroundManager* map = bgM.get())
        map->isOnDownSlope = state == ActorObject::RunningState::Downslope;
}

// Puts the runner back at its rebirth point without changing its z. It takes x and y from the
// point, and the tile root shifts so that the point arrives at the runner's z.
void FlyingAttitudeManager::SetRebirthPosition() {
    ActorObject* a = actor.get();
    if (a == nullptr) return;
    const engine::Transform* point = a->rebirthTrans.get();
    if (point == nullptr) {
        engine::Debug::LogError(
            "FlyingAttitudeManager: the runner has no rebirth point; it stays where it fell");
        return;
    }
    // Read before the map moves: the point rides on the tile root.
    const engine::Vector3 p = point->position();
    engine::Transform* runner = a->transform();
    const engine::Vector3 own = runner->position();
    runner->SetPosition({p.x, p.y + kRebirthLift, own.z});
    if (BackgroundManager* map = bgM.get()) {
        if (engine::Transform* root = map->tileRoot.get()) {
            engine::Vector3 rootPos = root->position();
            // With the runner at z 5 and the point at z 2, the root moves by +3 and the point it
            // carries ends at 5, level with the runner.
            rootPos.z += own.z - p.z;
            root->SetPosition(rootPos);
        }
    }
    if (BattleViewportController* viewport = bvc.get()) {
        // Both stored positions are overwritten, so the viewport does not go on working from where
        // the runner fell.
        viewport->actorTargetPos = runner->position();
        viewport->capturedActorPos = runner->position();
    }
}

void FlyingAttitudeManager::UpdateGuideAircraftGo(float dt) {
    if (BackgroundManager* map = bgM.get()) map->UpdateGuideAircraftGo(dt);
}

void FlyingAttitudeManager::RefreshGuideAircraftOnPlatformPos() {
    // The portal position comes from the map itself, so it is asked for only once the map is known
    // to exist.
    if (BackgroundManager* map = bgM.get()) map->UpdateGuideAircraftPosition(map->ParkourPortalPos());
}

void FlyingAttitudeManager::CancelSpeedUpState() {
    if (BackgroundManager* map = bgM.get()) map->CancelSprint();
}

void FlyingAttitudeManager::UpdateGuideAircraftPos(const engine::Vector3& pos) {
    if (BackgroundManager* map = bgM.get()) map->UpdateGuideAircraftPosition(pos);
}
