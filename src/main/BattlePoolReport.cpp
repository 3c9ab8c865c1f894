/*
 * Flies one stage and then prints what the unit, effect, item and bullet pools of its battle hold.
 * The flight is configured from the options, registered, handed to the boot as its listener and
 * only then given a stage and flown. The listing reads the live battle through the stage
 * controller's instance, so it has to follow the flight. One template serves the four pools, and
 * its results combine into the exit code.
 */
#include "main/BattlePoolReport.h"

#include <string>

#include "battle/core/BattleUnitPool.h"
#include "battle/core/BulletPool.h"
#include "battle/core/EffectPool.h"
#include "battle/core/ItemPool.h"
#include "config/StageConfig.h"
#include "engine/text/Format.h"
#include "foundation/GameContext.h"
#include "main/Host.h"
#include "main/Options.h"
#include "main/StageFlight.h"
#include "stage/StageController.h"

namespace arclane {

namespace {

// One line per template of the pool's asset set that the battle registered; false when the pool or its
// asset set is missing.
template <class Pool>
bool ListPool(const Pool* pool) {
    // A missing pool and a pool without a set end in the same message; the type name is static, so
    // it can be printed without a pool object.
    const auto* set = pool != nullptr ? pool->GetAssetSet() : nullptr;
    if (set == nullptr) {
        Host::Print(
            engine::Format("battle pools: the stage has no {0} with an asset set", Pool::StaticTypeName()));
        return false;
    }
    int32_t listed = 0;
    for (int32_t i = 0; i < set->assetCount(); ++i) {
        const IPoolableAsset* asset = set->GetAsset(i);
        // Empty slots and templates this battle did not register are skipped before GetPrefab is
        // asked for them. With 12 assets of which 9 are registered, the closing line reads 9 of
        // the 12.
        if (asset == nullptr || !pool->HasRegisteredPrefab(asset->Name())) continue;
        engine::GameObject* prefab = pool->GetPrefab(asset->Name());
        Host::Print(engine::Format("battle pools: {0} Prefab name:{1}, count:{2}, in the battle {3}",
                                   Pool::StaticTypeName(), asset->Name(), pool->GetActiveObjectCount(prefab),
                                   static_cast<int32_t>(pool->GetActiveObjectList(prefab).size())));
        ++listed;
    }
    Host::Print(engine::Format("battle pools: {0} holds {1} of the {2} templates of its set",
                               Pool::StaticTypeName(), listed, set->assetCount()));
    // True means that there was a set to go through, even when none of its templates was
    // registered.
    return true;
}

// The stage the report flies without --stage: the first of the stage table.
int32_t FirstStage() {
    if (!GameContext::Main().Contains<StageConfig>()) return 0;
    const auto stages = GameContext::Retrieve<StageConfig>();
    // First means first in the dictionary's own iteration order, passing over entries without a
    // configuration. 0 is the answer when nothing is found.
    for (const auto& [id, conf] : stages->stageDic)
        if (conf) return id;
    return 0;
}

}  // namespace

int RunBattlePoolReport(Host& host, const Options& options) {
    StageFlightOptions flight;
    flight.frames = options.HubFrames();
    flight.dt = options.dt;
    flight.seed = host.seed();
    flight.declineEvents = options.declineEvents;
    StageFlight stage(flight);
    stage.Register();
    if (const int booted = host.Boot(&stage); booted != 0) return booted;
    // Chosen after the boot because FirstStage reads the stage table from the game context.
    stage.SetStageId(options.stage ? *options.stage : FirstStage());
    // Only a stage that did not load stops the report; after any other end of the flight the pools
    // are still listed.
    if (stage.Fly(host) == StageFlightEnd::NotLoaded) return static_cast<int>(StageFlightEnd::NotLoaded);
    StageController* battle = StageController::Instance();
    if (battle == nullptr) return static_cast<int>(StageFlightEnd::NotLoaded);
    Host::Print(engine::Format("battle pools: the pools of battle {0}", battle->id()));
    bool ok = ListPool(battle->unitPool());
    // The &= evaluates its right side even when ok is already false, so one failing pool does not
    // hide the lines of the next.
    ok &= ListPool(battle->effectPool());
    ok &= ListPool(battle->itemPool());
    ok &= ListPool(battle->bulletPool());
    return ok ? 0 : 1;
}

}  // namespace arclane
