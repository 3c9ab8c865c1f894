#pragma once

#include "battle/actors/ActorObject.h"
#include "battle/actors/FlyingAttitude.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

class BackgroundManager;
class BattleViewportController;
class PlayerAircraft;

// The go-between of flight and parkour, one per stage controller: it shows one of the fighter and the
// runner and hides the other, passes the runner's state changes on to the map and the viewport, drives the
// guide aircraft of the map, and puts the runner back on the track after a fall.
class FlyingAttitudeManager : public IFlyingAttitudeManager, public IActorAttitudeManager {
public:
    // Once, at the stage's framework set-up.
    void Init(BattleViewportController* bvc, BackgroundManager* bgM);
    // When a stage starts (either may be none: a stage without a runner).
    void SetPlayer(PlayerAircraft* player, ActorObject* actor);
    // The fighter shown (its particles replayed) with its sub-units, or hidden with them; the runner shown
    // or hidden.
    void SetPlayerAndActorState(bool isShowPlayer, bool isShowActor);

    void OnPlayerFlyStateChanged(FlyingState state) override;
    void OnActorStateChanged(ActorObject::ActorState state) override;
    void OnRunningStateChanged(ActorObject::RunningState state) override;
    void SetRebirthPosition() override;
    void UpdateGuideAircraftGo(float dt) override;
    void RefreshGuideAircraftOnPlatformPos() override;
    void CancelSpeedUpState() override;
    void UpdateGuideAircraftPos(const engine::Vector3& pos);

    engine::Ptr<PlayerAircraft> player;
    engine::Ptr<ActorObject> actor;
    engine::Ptr<BackgroundManager> bgM;
    engine::Ptr<BattleViewportController> bvc;
};
