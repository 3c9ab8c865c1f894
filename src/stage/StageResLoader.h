#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/StageData.h"
#include "engine/routine/Routine.h"
#include "foundation/ProgressCollection.h"

class BaseConfig;
class BattleConfig;
class BattleViewportSetting;
class IBattleActorModel;
class IBattleAnalytics;
class IBattleEquipModel;
class IBattleFighterModel;
class IBattleManager;
class OtherConfig;
class StageConfig;
class StageRunData;
namespace QVConfig {
class GemConfig;
}
namespace Veltrane::Data {
class BattleData;
class EquipConfig;
}  // namespace Veltrane::Data

// The stage controller's loader of battle resources. Before every stage and every endless segment it works
// out which units, bullets, effects and enemy paths the battle pools must hold, compares that with what
// they hold, and loads or releases only the difference, so what two stages share stays pooled. It also
// gives the pools their asset sets at start-up and loads the additive scenes of event waves and surprises.
// One instance lives as long as the stage controller; main thread only.
class StageResLoader {
public:
    using BatchTrigger = StageData::BatchTrigger;
    using LandBatchTrigger = StageData::LandBatchTrigger;
    using ParkourBatchTrigger = StageData::ParkourBatchTrigger;
    using NameList = std::vector<std::string>;

    static constexpr const char* kEffectAssetSet = "BattleAssetSet/EffectAssetSet";
    static constexpr const char* kBulletAssetSet = "BattleAssetSet/BulletAssetSet";
    static constexpr const char* kItemAssetSet = "BattleAssetSet/ItemAssetSet";
    static constexpr const char* kUnitAssetSet = "BattleAssetSet/UnitAssetSet";
    static constexpr const char* kViewportSettingPrefix = "BattleAssetSet/";
    static constexpr const char* kStageScenePrefix = "StageScenes/";
    static constexpr const char* kSurpriseSceneName = "qiyuguanjqia";
    static constexpr int32_t kScenePriority = 100;

    StageResLoader();

    // ---- the reference sets: a list is a set of names kept in insertion order ----
    NameList resNames;
    NameList pNames;
    NameList unitNames;
    NameList unitNamesRemoved;
    NameList unitNamesAdded;
    NameList bulletNames;
    NameList bulletNamesRemoved;
    NameList bulletNamesAdded;
    NameList pathNames;
    NameList pathNamesRemoved;
    NameList pathNamesAdded;
    NameList effectNames;
    NameList effectNamesRemoved;
    NameList effectNamesAdded;

    Veltrane::Data::BattleData* battleData = nullptr;
    StageRunData* runData = nullptr;
    IBattleManager* battleManager = nullptr;
    // The battle-loading screen registers its segments here and shows the total.
    std::unique_ptr<Common::IProgressCollection> progressCollection;

    // Injected services; one nobody registered stays none, and what it would give is left out.
    std::shared_ptr<Veltrane::Data::EquipConfig> equipConfig;
    std::shared_ptr<StageConfig> stageConfig;
    std::shared_ptr<BattleConfig> battleConfig;
    std::shared_ptr<BaseConfig> baseConfig;
    std::shared_ptr<QVConfig::GemConfig> gemConfig;
    std::shared_ptr<OtherConfig> otherConfig;
    std::shared_ptr<IBattleEquipModel> equipModel;
    std::shared_ptr<IBattleFighterModel> fighterModel;
    std::shared_ptr<IBattleActorModel> actorModel;
    std::shared_ptr<IBattleAnalytics> analytics;

    // Shows a preloading message by language key; the UI front sets it (nothing is shown without).
    static std::function<void(const std::string&)>& PreloadingMsgHandler();

    void Init(IBattleManager* battleManager, Veltrane::Data::BattleData* battleData, StageRunData* runData);
    // Fills the injected services from the service locator.
    void ResolveInjectedMembers();

    // ---- reference computation ----
    // Fills the removed and added lists of units, bullets, paths and effects and updates the current
    // lists from the stage's trigger lists, the player's loadout and the whole configuration's effects.
    void CalcResourceReferences(const std::vector<std::vector<BatchTrigger>>& stageBatchTriggers,
                                const std::vector<LandBatchTrigger>& stageLandBatchTriggers,
                                const std::vector<ParkourBatchTrigger>& stageParkourBatchTriggers);
    // The player's unit names, respectively bullet names, appended without the absence test; includeAll
    // (the endless mode) takes every equipment component's.
    void AddPlayerUnitRes(bool includeAll, NameList& coll);
    void AddPlayerBulletRes(bool includeAll, NameList& coll);

    // ---- loading routines ----
    // Once at start-up: the pools' asset sets, the item pool, the sounds (segments 3, 4 and 5 of the
    // caller's collection) and the shader warm-up.
    engine::Routine InitBaseResources(Common::IProgressCollection* progressColl);
    // At every stage load and endless segment, after the run data's triggers are built.
    engine::Routine InitBattleResources();
    // Loads each named event scene that is not loaded yet, one after another.
    engine::Routine InitEventScene(std::vector<std::string> sceneNames);
    engine::Routine InitSupriseEnvScene();
    // The authored viewport setting "BattleAssetSet/" + resName; none (logged by the asset layer) when
    // there is none.
    BattleViewportSetting* LoadViewportSetting(const std::string& resName);

    // Whether a loaded scene has that name.
    static bool IsSceneLoaded(const std::string& sceneName);

private:
    void AddEffectsOfConfiguration();
    void ExpandPreset(const std::string& presetName, NameList& coll);
    // Loads one additive stage scene and waits for it; a failed load is logged and counts as done.
    static engine::Routine LoadStageScene(std::string sceneName);
};
