#pragma once

#include <boost/describe/class.hpp>
#include <vector>

#include "battle/actors/SteppedList.h"
#include "battle/core/BattleEffect.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class EffectPool;
class IBattleManager;

// The battle's live effects: stepped once a frame (last added first), taken off once they are no longer
// alive, spawning their close effect when they finished; and the land root under which ground effects
// scroll with the map. Created paused; the stage pauses and unpauses it with the other managers.
class EffectManager : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(EffectManager)
public:
    engine::Ptr<engine::Transform> landRoot;  // authored

    void Init(IBattleManager* battleManager) { battleManager_ = battleManager; }
    void SetPause(bool isPause) { isPause_ = isPause; }
    bool isPause() const { return isPause_; }
    IBattleManager* battleManager() const { return battleManager_; }

    // landMileage is the map's mileage: the land root's local z follows it backwards.
    void UpdateState(float deltaTime, float landMileage);
    // Listed and played with its own duration.
    void AddEffect(BattleEffect* effect);
    // A listed effect is cleared, unlisted and released to the effect pool; an effect that had finished
    // leaves its close effect in its place. Anything else is ignored.
    void RemoveEffect(BattleEffect* effect);
    engine::Transform* GetEffectLandRoot() const { return landRoot.get(); }
    // The land root back at the world origin and every effect removed.
    void Clear();

    bool Contains(const BattleEffect* effect) const { return curEffectList_.Contains(effect); }
    std::vector<BattleEffect*> curEffectList() const { return curEffectList_.Snapshot(); }

    BOOST_DESCRIBE_CLASS(EffectManager, (engine::MonoBehaviour), (landRoot), (), ())

private:
    EffectPool* PoolOf(const BattleEffect* effect) const;

    SteppedList<BattleEffect> curEffectList_;
    bool isPause_ = true;
    IBattleManager* battleManager_ = nullptr;
};
