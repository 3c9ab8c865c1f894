#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <vector>

#include "battle/actors/SteppedList.h"
#include "battle/core/BattleUnit.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

class ActorObject;
class BattleEntity;
class BattleUnitPool;
class IBattleEntity;
class IBattleManager;
class IBattleUnitEventHandler;
class PlayerAircraft;

// The battle's live units: the player fighter, the parkour runner, the air enemies and the ground units.
// Stepped once a frame from the last unit to the first; it retires dead and off-screen units, keeps the
// fighter's homing target, switches the shooting of ground units in parkour sections and answers the
// on-screen and closest-target questions units ask through the object-manager proxy. Ground units are
// parented under its object; its land root scrolls with the map so dead units kept on show move away
// with the ground. Created paused.
class BattleUnitManager : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(BattleUnitManager)
public:
    // How near the fighter an enemy part must be to become its homing target, in world units.
    static constexpr float kHomingRange = 10.0f;
    // How near the runner, along z, a unit must be to shoot during a parkour section.
    static constexpr float kParkourShootingRange = 6.5f;

    engine::Ptr<engine::Transform> landRoot;  // authored
    engine::Ptr<engine::Camera> unitCamera;   // the stage camera, set at framework set-up
    // Viewport rectangles: where a unit counts as on screen, and where it counts as having entered it.
    engine::Rect unitActiveRange{-0.2f, -0.2f, 1.4f, 1.4f};
    engine::Rect unitActiveRangeForEnter{0.0f, 0.0f, 1.0f, 1.0f};

    void Init(IBattleUnitEventHandler* unitEventHandler, IBattleManager* battleManager) {
        unitEventHandler_ = unitEventHandler;
        battleManager_ = battleManager;
    }
    void SetPause(bool isPause) { isPause_ = isPause; }
    bool isPause() const { return isPause_; }
    IBattleUnitEventHandler* unitEventHandler() const { return unitEventHandler_; }
    IBattleManager* battleManager() const { return battleManager_; }

    // The per-frame step; landMileage is the map's mileage, which the land root follows backwards.
    void UpdateState(float deltaTime, float landMileage);
    void AddUnit(BattleUnit* unit);
    // A listed unit is unwired, cleared and released to the unit pool; anything else is ignored.
    void RemoveUnit(BattleUnit* unit);
    void ShowDeadUnit(BattleUnit* unit);

    bool IsPointInScreen(const engine::Vector3& worldPos, bool ignoreAxisX, bool forEnter) const;
    bool IsBattleUnitInScreen(BattleUnit* unit, bool ignoreAxisX, bool forEnter) const;
    // True when the unit and all its bounds lie below the bottom of the on-screen band: a ground unit
    // there has been carried past by the map and cannot come on screen any more.
    bool IsBattleUnitBehindScreen(BattleUnit* unit) const;
    // True for a live loop unit of a map tile that the ground has carried off the screen.
    bool IsLeftByTheGround(BattleUnit* unit) const;
    // The nearest running part of a unit on the layer within range of the centre (battle-plane distance),
    // the first found winning a tie; none when no part qualifies.
    IBattleEntity* GetClosestTarget(int32_t targetLayer, const engine::Vector3& center, float findRange,
                                    const std::vector<IBattleEntity*>* excludes) const;
    void SetPlayerHomingTarget(BattleUnit* unit);
    void SetParkourUnitShooting(BattleUnit* unit);
    void ClearTrackingTargets();
    bool HasEnemiesAhead(float xRange, float zRange) const;

    void RemoveCurrLandUnits();
    void ClearCurrLandUnits();
    void ClearCurrFlyingUnits();
    // Between endless-mode segments: every unit but the player's goes.
    void ClearForSegment();
    void Clear();

    PlayerAircraft* curPlayer() const { return curPlayer_.get(); }
    void SetCurPlayer(PlayerAircraft* player);
    ActorObject* curActor() const { return curActor_.get(); }
    void SetCurActor(ActorObject* actor);
    engine::Transform* actorTransform() const { return actorTransform_.get(); }
    void SetActorTransform(engine::Transform* t) { actorTransform_ = t; }
    BattleEntity* currHomingEntity() const { return currHomingEntity_.get(); }
    bool Contains(const BattleUnit* unit) const { return curUnitList_.Contains(unit); }
    // The listed units in the order they were added.
    std::vector<BattleUnit*> curUnitList() const { return curUnitList_.Snapshot(); }

    BOOST_DESCRIBE_CLASS(BattleUnitManager, (engine::MonoBehaviour), (landRoot), (), ())

private:
    void StepUnit(BattleUnit* unit, float deltaTime);
    void ListenTo(BattleUnit* unit, bool listen);
    void ForgetInStage(BattleUnit* unit);
    BattleUnitPool* PoolOf(const BattleUnit* unit) const;
    bool IsRunner(const BattleUnit* unit) const;
    static bool IsPickingUpItems(const BattleUnit* unit);
    // Calls visit on every listed unit, last to first, that passes the filter.
    template <class Filter, class Visit>
    void ForEachBackward(Filter&& filter, Visit&& visit) {
        curUnitList_.WalkBackward([&](BattleUnit* unit) {
            if (filter(unit)) visit(unit);
        });
    }

    SteppedList<BattleUnit> curUnitList_;
    engine::Ptr<PlayerAircraft> curPlayer_;
    engine::Ptr<ActorObject> curActor_;
    engine::Ptr<engine::Transform> actorTransform_;
    bool isPause_ = true;
    engine::Ptr<BattleEntity> currHomingEntity_;
    // Whether a homing target was handed out, so one destroyed meanwhile is still taken back from the
    // emitting updater (which keeps it unguarded).
    bool homingHeld_ = false;
    IBattleUnitEventHandler* unitEventHandler_ = nullptr;
    IBattleManager* battleManager_ = nullptr;
};

// Registers the battle's unit, effect and bullet managers with the engine's component registry, so a battle
// scene can author them.
void RegisterBattleManagerTypes();
