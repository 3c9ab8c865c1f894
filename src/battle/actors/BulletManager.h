#pragma once

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

class BattleBulletBase;
class BulletUpdater;
class EmittingUpdater;
class IBattleManager;

// Pause and clearing of the battle's bullets and emitting systems. The bullets themselves are stepped by
// the shot timer through the bullet updater, not here. Created paused.
class BulletManager : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(BulletManager)
public:
    // Takes the bullet and emitting updaters registered under the battle's id (none when there are none).
    void Init(IBattleManager* battleManager);
    // Also pauses or unpauses both updaters.
    void SetPause(bool isPause);
    bool isPause() const { return isPause_; }
    void UpdateState(float) {}
    void AddBullet(BattleBulletBase*) {}
    // At once, or through the bullet's own removal (which may play its close effect).
    void RemoveBullet(BattleBulletBase* bullet, bool immediate);
    // Every emitting system of the battle is cleared, then every bullet removed.
    void ClearAllBullets(bool immediate);
    // The bullets within radius of the centre (its edge included) leave through their own removal.
    void ClearBullets(const engine::Vector3& center, float radius);
    void Clear();

    IBattleManager* battleManager() const { return battleManager_; }
    BulletUpdater* bulletUpdater() const { return bulletUpdater_.get(); }
    EmittingUpdater* emittingUpdater() const { return emittingUpdater_.get(); }

    BOOST_DESCRIBE_CLASS(BulletManager, (engine::MonoBehaviour), (), (), ())

private:
    bool isPause_ = true;
    IBattleManager* battleManager_ = nullptr;
    engine::Ptr<BulletUpdater> bulletUpdater_;
    engine::Ptr<EmittingUpdater> emittingUpdater_;
};
