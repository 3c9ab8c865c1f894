/*
 * Works out which units, paths, bullets and effects the coming battle names, compares them with
 * the names held from the last calculation, and has the pools drop and create the difference. The
 * references are followed in a chain: batches and player gear give units, units and emitting
 * presets give bullets, and units, bullets and configuration give effects. Init and
 * ResolveInjectedMembers supply the sources, InitBaseResources hands the pools their asset sets,
 * and InitBattleResources calculates and applies the difference. The long steps are coroutines
 * that wait on nested coroutines, so loading spreads over frames. Stage scenes are loaded
 * additively by separate routines that skip scenes already present.
 */
#include "stage/StageResLoader.h"

#include <algorithm>
#include <chrono>

#include "battle/actors/BattleUnitManager.h"
#include "battle/actors/BattleViewportSetting.h"
#include "battle/actors/UnitPathManager.h"
#include "battle/core/BattleSeams.h"
#include "battle/core/BattleUnitPool.h"
#include "battle/core/BulletPool.h"
#include "battle/core/EffectPool.h"
#include "battle/core/EmittingSystem.h"
#include "battle/core/ItemPool.h"
#include "config/BaseConfig.h"
#include "config/BattleConfig.h"
#include "config/EquipConfig.h"
#include "config/GameConst.h"
#include "config/GemConfig.h"
#include "config/OtherConfig.h"
#include "config/StageConfig.h"
#include "engine/core/Debug.h"
#include "engine/core/RunScope.h"
#include "engine/core/Scene.h"
#include "engine/core/Stopwatch.h"
#include "foundation/AudioManager.h"
#include "foundation/CoroutineStarter.h"
#include "foundation/GameContext.h"
#include "foundation/MathUtil.h"
#include "foundation/ResourceManager.h"
#include "foundation/ShaderHelper.h"
#include "stage/BattleData.h"
#include "stage/BattleDataSeams.h"
#include "stage/StageRunData.h"

namespace {

using Veltrane::MathUtil;
using Segment = Common::BattleSceneProgressSegment;
using PlaceId = QVConfig::EquipData::PlaceId;

// Starting capacities only: the vectors still grow past them when a stage names more.
constexpr size_t kResNamesCapacity = 256;
constexpr size_t kPathNamesCapacity = 128;
constexpr size_t kKindCapacity = 64;

template <class T>
std::shared_ptr<T> RetrieveOrNone() {
    // Contains is asked first, so an unregistered type yields a null pointer. The methods that use
    // these members test them and skip the part that depends on a missing one.
    return GameContext::Main().Contains<T>() ? GameContext::Retrieve<T>() : nullptr;
}

// A linear search that keeps names in the order they were first seen. The effect walk in
// CalcResourceReferences relies on both properties: new names land at the end, and a known name is
// not appended again.
void AddIfAbsent(std::vector<std::string>& list, const std::string& name) {
    if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}

// Configuration fields may be empty: such a field names nothing.
void AddNamedIfAbsent(std::vector<std::string>& list, const std::string& name) {
    if (!name.empty()) AddIfAbsent(list, name);
}

// The membership of the kind's list becomes the required names: what it loses and what it gains are listed.
void ReplaceKind(const std::vector<std::string>& required, std::vector<std::string>& current,
                 std::vector<std::string>& removed, std::vector<std::string>& added) {
    // With current {A, B} and required {B, C}, removed becomes {A}, added becomes {C} and current
    // ends up holding B and C. Both output lists are emptied first so that nothing from an earlier
    // calculation is applied twice.
    removed.clear();
    added.clear();
    MathUtil::ReplaceList(current, required, removed, added);
}

int32_t Seg(Segment segment) { return static_cast<int32_t>(segment); }

// The loading steps are measured with a stopwatch paused over the waited frames between them.
using engine::Stopwatch;

// Pool kinds the battle-resource routine walks in the same three steps.
template <class Pool>
engine::Routine ApplyPoolDifference(Pool* pool, std::vector<std::string> removed,
                                    std::vector<std::string> added, Common::IProgressCollection* progress,
                                    Segment unloadSegment, Segment loadSegment) {
    // A missing pool ends only this routine. The caller's wait is over at once and it goes on with
    // the next kind.
    if (pool == nullptr) {
        engine::Debug::LogError("<color=red>StageResLoader: the battle has no pool for " +
                                std::string(Pool::StaticTypeName()) + "</color>");
        co_return;
    }
    // The removal is awaited before the prefabs are unregistered, so it still runs against
    // registered prefabs; the added names are registered before objects are created from them.
    // Both lists were taken by value, so the coroutine frame keeps its own copies across the waits
    // even if the loader's lists are recalculated meanwhile.
    co_yield CoroutineStarter::StartCoroutine(pool->RemoveObjectsPool(removed, progress, Seg(unloadSegment)));
    co_yield nullptr;
    pool->UnregisterPrefabs(removed);
    pool->RegisterPrefabs(added);
    co_yield CoroutineStarter::StartCoroutine(pool->CreateObjectsPool(added, progress, Seg(loadSegment)));
    co_yield nullptr;
}

}  // namespace

StageResLoader::StageResLoader() : progressCollection(std::make_unique<Common::ProgressCollection>()) {
    // The scratch lists and the per-kind lists are reused from battle to battle. Clearing a vector
    // keeps its capacity, so reserving here spares repeated reallocation.
    resNames.reserve(kResNamesCapacity);
    pNames.reserve(kPathNamesCapacity);
    for (NameList* list : {&unitNames, &unitNamesRemoved, &unitNamesAdded, &bulletNames, &bulletNamesRemoved,
                           &bulletNamesAdded, &pathNames, &pathNamesRemoved, &pathNamesAdded, &effectNames,
                           &effectNamesRemoved, &effectNamesAdded})
        list->reserve(kKindCapacity);
}

// The handler is a function-local static, so it is constructed on the first call. The
// namespace-scope entry below calls this during static initialisation and therefore gets a
// constructed object whatever the order of initialisation. It is returned by reference so that
// callers can assign it, and it stays empty until they do, which is why InitBaseResources tests it
// before calling.
std::function<void(const std::string&)>& StageResLoader::PreloadingMsgHandler() {
    static std::function<void(const std::string&)> handler;
    return handler;
}

namespace {
// The handler shows on the run's own loading screen.
const engine::RunScope::Entry preloadingMsgEntry =
    engine::RunScope::Hook("StageResLoader::PreloadingMsgHandler", StageResLoader::PreloadingMsgHandler());
}  // namespace

// Stores the pointers as given and takes no ownership. Each may be null: without a manager no pool
// is reached, without battle data the stage counts as not infinite and the skill pool id is 0, and
// without run data no batches are read.
void StageResLoader::Init(IBattleManager* manager, Veltrane::Data::BattleData* data, StageRunData* run) {
    battleManager = manager;
    battleData = data;
    runData = run;
}

// Has to run before the references are calculated. A member still null then silently narrows the
// result; without stageConfig, for instance, ground and parkour units are left out.
void StageResLoader::ResolveInjectedMembers() {
    equipConfig = RetrieveOrNone<Veltrane::Data::EquipConfig>();
    stageConfig = RetrieveOrNone<StageConfig>();
    battleConfig = RetrieveOrNone<BattleConfig>();
    baseConfig = RetrieveOrNone<BaseConfig>();
    gemConfig = RetrieveOrNone<QVConfig::GemConfig>();
    otherConfig = RetrieveOrNone<OtherConfig>();
    equipModel = RetrieveOrNone<IBattleEquipModel>();
    fighterModel = RetrieveOrNone<IBattleFighterModel>();
    actorModel = RetrieveOrNone<IBattleActorModel>();
    analytics = RetrieveOrNone<IBattleAnalytics>();
}

// ---- reference computation ----

void StageResLoader::CalcResourceReferences(
    const std::vector<std::vector<BatchTrigger>>& stageBatchTriggers,
    const std::vector<LandBatchTrigger>& stageLandBatchTriggers,
    const std::vector<ParkourBatchTrigger>& stageParkourBatchTriggers) {
    // resNames and pNames are scratch lists shared with the Add helpers. resNames is filled and
    // emptied once per kind, in the order units, bullets, effects, because the later kinds are
    // derived from the finished lists of the earlier ones.
    resNames.clear();
    pNames.clear();
    // Air units and their paths.
    for (const auto& waveTriggers : stageBatchTriggers) {
        for (const BatchTrigger& trigger : waveTriggers) {
            // A trigger without batch ids contributes nothing, not even its requiredUnitNames.
            if (trigger.batchIDs.empty()) continue;
            for (const std::string& name : trigger.requiredUnitNames) AddIfAbsent(resNames, name);
            // Ids and batches are separate vectors, so the walk stops at the shorter one: 3 ids
            // with 2 batches visits indices 0 and 1.
            const size_t count = std::min(trigger.batchIDs.size(), trigger.batches.size());
            for (size_t j = 0; j < count; ++j) {
                // Only standard batches carry the path fields read below; a null entry or another
                // batch type fails the cast and is skipped.
                const auto* batch = dynamic_cast<const StageData::StandardBatch*>(trigger.batches[j].get());
                if (batch == nullptr) continue;
                AddNamedIfAbsent(pNames, batch->pathRes);
                // The spawner looks the exit path up among the loaded ones: left out, a unit whose exit
                // path no entry or walk names would never leave along it.
                AddNamedIfAbsent(pNames, batch->pathExitRes);
                // Only a positive unitAI is looked up, and an AI row that is not found adds no
                // walk path.
                if (batch->unitAI > 0 && stageConfig) {
                    if (const auto ai = stageConfig->GetStandardAIConf(batch->unitAI))
                        AddNamedIfAbsent(pNames, ai->walkPathRes);
                }
            }
        }
    }
    // Ground and parkour units: a row the tables lack names nothing.
    if (stageConfig) {
        // Land and parkour triggers carry ids alone, so the unit name comes from the matching row
        // of the stage tables. The tables are searched with find, which does not insert a row for
        // an unknown id.
        for (const LandBatchTrigger& trigger : stageLandBatchTriggers)
            for (int32_t id : trigger.batchIDs)
                if (const auto it = stageConfig->landBatchDic.find(id);
                    it != stageConfig->landBatchDic.end() && it->second)
                    AddIfAbsent(resNames, it->second->unitName);
        for (const ParkourBatchTrigger& trigger : stageParkourBatchTriggers)
            for (int32_t id : trigger.batchIDs)
                if (const auto it = stageConfig->parkourBatchDic.find(id);
                    it != stageConfig->parkourBatchDic.end() && it->second)
                    AddIfAbsent(resNames, it->second->unitName);
    }
    // An infinite stage takes in all equipment units, components and the pool's skills instead of
    // just what the player has in use.
    const bool includeAll = battleData != nullptr && battleData->IsInfiniteStage();
    AddPlayerUnitRes(includeAll, resNames);
    // unitNames takes on the new membership here, before any pool has been touched. The removed
    // and added lists are the only record of the difference, so they have to be applied before the
    // references are calculated again.
    ReplaceKind(resNames, unitNames, unitNamesRemoved, unitNamesAdded);
    ReplaceKind(pNames, pathNames, pathNamesRemoved, pathNamesAdded);
    // Without this the unit names would be carried over into the bullet list.
    resNames.clear();

    // Bullets of the units, then the player's.
    BattleUnitPool* units = battleManager != nullptr ? battleManager->unitPool() : nullptr;
    BulletPool* bullets = battleManager != nullptr ? battleManager->bulletPool() : nullptr;
    EffectPool* effects = battleManager != nullptr ? battleManager->effectPool() : nullptr;
    // unitNames already holds the new membership, so units that stay from the last battle are
    // asked for their bullets as well as new ones. Names the pool has no unit asset for are passed
    // over.
    if (units != nullptr) {
        for (const std::string& name : unitNames)
            if (const auto* asset =
                    dynamic_cast<const BattleUnitAssetSet::UnitAsset*>(units->GetPoolableAsset(name)))
                for (const std::string& bullet : asset->usedBullets) AddIfAbsent(resNames, bullet);
    }
    AddPlayerBulletRes(includeAll, resNames);
    ReplaceKind(resNames, bulletNames, bulletNamesRemoved, bulletNamesAdded);
    resNames.clear();

    // Effects of the units, the bullets and the whole configuration.
    if (units != nullptr) {
        for (const std::string& name : unitNames)
            if (const auto* asset =
                    dynamic_cast<const BattleUnitAssetSet::UnitAsset*>(units->GetPoolableAsset(name)))
                for (const std::string& effect : asset->usedEffects) AddNamedIfAbsent(resNames, effect);
    }
    // bulletNames must be final by now: it includes the player's bullets, whose effects would
    // otherwise be missing.
    if (bullets != nullptr) {
        for (const std::string& name : bulletNames)
            if (const auto* asset =
                    dynamic_cast<const BulletAssetSet::BulletAsset*>(bullets->GetPoolableAsset(name)))
                for (const std::string& effect : asset->usedEffects) AddNamedIfAbsent(resNames, effect);
    }
    AddEffectsOfConfiguration();
    // Added before the walk below so that effects spawned by this one are followed too.
    resNames.emplace_back(GameConst::BATTLE_UPGRADE_EFF_RES_NAME);
    // Effects spawned by effects, to any depth: the walk goes on over what it appends.
    if (effects != nullptr) {
        // An index is used because appending may reallocate the vector and would invalidate
        // iterators. The walk ends even when effects refer to each other, since known names are
        // not added again: from [A], where A uses B and B uses A and C, the list grows to [A, B,
        // C] and the loop stops at index 3 if C adds nothing.
        for (size_t i = 0; i < resNames.size(); ++i) {
            const auto* asset =
                dynamic_cast<const EffectAssetSet::EffectAsset*>(effects->GetPoolableAsset(resNames[i]));
            if (asset == nullptr) continue;
            for (const std::string& effect : asset->usedEffects) AddNamedIfAbsent(resNames, effect);
        }
    }
    ReplaceKind(resNames, effectNames, effectNamesRemoved, effectNamesAdded);
    resNames.clear();
    pNames.clear();
}

// Reads the whole tables, not just what the player carries, so these names are the same whatever
// equipment is in use. It appends to the shared resNames and must run while that list is
// collecting effects.
void StageResLoader::AddEffectsOfConfiguration() {
    if (baseConfig) {
        for (const auto& [id, item] : baseConfig->itemDic) {
            if (!item) continue;
            AddNamedIfAbsent(resNames, item->collectEffect);
            AddNamedIfAbsent(resNames, item->usedEffect);
            AddNamedIfAbsent(resNames, item->parkourCollectEffect);
        }
    }
    if (battleConfig) {
        for (const auto& [id, skill] : battleConfig->skillDefDic)
            if (skill)
                for (const std::string& effect : skill->effectRes) AddNamedIfAbsent(resNames, effect);
    }
    if (equipConfig) {
        for (const auto& [id, comp] : equipConfig->compDefDic)
            if (comp) AddNamedIfAbsent(resNames, comp->effectRes);
    }
    if (gemConfig) {
        for (const auto& [id, gem] : gemConfig->gemDefDic)
            if (gem) AddNamedIfAbsent(resNames, gem->effectRes);
    }
}

// Equipment units depend on the mode, but the fighter's own unit, the revival shield and the
// actor's unit are added in both. Without a fighter model the id is 0 for the equipment lookup and
// no fighter unit is added.
void StageResLoader::AddPlayerUnitRes(bool includeAll, NameList& coll) {
    const int32_t fighterId = fighterModel ? fighterModel->UsedFighterId() : 0;
    if (includeAll) {
        if (equipConfig)
            for (std::string& name : equipConfig->GetAllUnitNames()) coll.push_back(std::move(name));
    } else if (equipModel && equipConfig) {
        // A drone component names its left unit first and its right one second; the armour its one unit.
        struct PlaceEntry {
            PlaceId place;
            size_t index;
        };
        // Both drone places ask for the names of their own component but pick a different index.
        for (const PlaceEntry& entry :
             {PlaceEntry{PlaceId::UAV_L, 0}, PlaceEntry{PlaceId::UAV_R, 1}, PlaceEntry{PlaceId::Armor, 0}}) {
            const auto* piece = equipModel->GetUsedEquipEntity(static_cast<int32_t>(entry.place));
            if (piece == nullptr) continue;
            const auto* names = equipConfig->GetUnitNames(piece->compId, fighterId);
            // The size check covers components with fewer names than places: with a single name,
            // UAV_L takes index 0 while UAV_R, wanting index 1, adds nothing.
            if (names != nullptr && names->size() > entry.index) coll.push_back((*names)[entry.index]);
        }
    }
    if (fighterModel) coll.push_back(fighterModel->GetUnitName(fighterId));
    coll.emplace_back(GameConst::REVIVAL_SHIELD_RES_NAME);
    if (actorModel) {
        // An empty name means there is no unit to load for the actor, so it is not passed on.
        std::string runner = actorModel->GetUnitName(actorModel->GetUsedActorId());
        if (!runner.empty()) coll.push_back(std::move(runner));
    }
}

// Bullets are not named directly by gear. Component ids lead to default presets, and the ids
// together with the skill pool lead to skill items, their definitions and further presets;
// ExpandPreset turns each preset into bullet names.
void StageResLoader::AddPlayerBulletRes(bool includeAll, NameList& coll) {
    std::vector<int32_t> compIds;
    if (includeAll) {
        if (equipConfig) equipConfig->GetAllEquipCompIds(compIds);
    } else if (equipModel) {
        equipModel->GetUsedEquipCompIds(compIds, nullptr);
    }
    BattleConfig::ConfItems skillItems;
    if (battleConfig) {
        // The overload without component ids is used for an infinite stage; otherwise the ids
        // gathered above are passed along, so they must be complete before this call.
        const int32_t poolId = battleData != nullptr ? battleData->currSkillPoolId : 0;
        if (includeAll)
            battleConfig->GetSkillConfItems(poolId, skillItems);
        else
            battleConfig->GetSkillConfItems(poolId, compIds, skillItems);
    }
    if (equipConfig) {
        for (int32_t compId : compIds)
            if (const auto comp = equipConfig->GetCompDef(compId))
                for (const std::string& preset : comp->defaultEmittingPresets)
                    if (!preset.empty()) ExpandPreset(preset, coll);
    }
    if (battleConfig) {
        BattleConfig::SkillList skills;
        for (const auto& item : skillItems) {
            // The list is reused between items and emptied first, so that the presets of one kind
            // are not expanded again for the next.
            skills.clear();
            battleConfig->GetSkillDefByKind(item.kindId, skills);
            for (const auto& skill : skills)
                if (skill)
                    for (const std::string& preset : skill->emittingPreset)
                        if (!preset.empty()) ExpandPreset(preset, coll);
        }
    }
}

// Loads the preset just long enough to read its bullets. The names are strings held in coll, so
// they outlast the unloading. Nothing is cached here: a preset shared by two components is loaded
// and unloaded twice.
void StageResLoader::ExpandPreset(const std::string& presetName, NameList& coll) {
    const std::string address = std::string(GameConst::EmittingPresetPath) + presetName;
    // A missing pattern contributes nothing; the lookup is quiet when the catalog does not know it.
    if (Veltrane::IAssetLayer* layer = Veltrane::ResourceManager::AssetLayer();
        layer == nullptr || !layer->ContainsKey(address))
        return;
    auto* preset = Veltrane::ResourceManager::LoadAsset<EmittingSystemPreset>(address);
    if (preset == nullptr) return;
    preset->GetUsedBulletPrefabs(coll);
    Veltrane::ResourceManager::UnloadAsset(preset);
}

// ---- loading routines ----

engine::Routine StageResLoader::InitBaseResources(Common::IProgressCollection* progressColl) {
    // The watch and both lambdas live in the coroutine frame, so they stay valid across the waits.
    // Because this is captured as well, the loader has to outlive the routine.
    Stopwatch watch;
    auto message = [](const std::string& key) {
        if (auto& handler = PreloadingMsgHandler()) handler(key);
    };
    auto report = [this, &watch](const std::string& key) {
        if (analytics) analytics->TrackWithTime(key, watch.ElapsedMilliseconds());
    };
    watch.Start();
    message("loading_1");
    EffectPool* effects = battleManager != nullptr ? battleManager->effectPool() : nullptr;
    BulletPool* bullets = battleManager != nullptr ? battleManager->bulletPool() : nullptr;
    ItemPool* items = battleManager != nullptr ? battleManager->itemPool() : nullptr;
    BattleUnitPool* units = battleManager != nullptr ? battleManager->unitPool() : nullptr;
    // The pools receive their asset sets before the first wait. CalcResourceReferences later asks
    // the unit, bullet and effect pools for assets by name, so this routine belongs before
    // InitBattleResources.
    if (effects != nullptr)
        effects->InitAssetSet(Veltrane::ResourceManager::LoadAsset<EffectAssetSet>(kEffectAssetSet));
    if (bullets != nullptr)
        bullets->InitAssetSet(Veltrane::ResourceManager::LoadAsset<BulletAssetSet>(kBulletAssetSet));
    if (items != nullptr)
        items->InitAssetSet(Veltrane::ResourceManager::LoadAsset<ItemAssetSet>(kItemAssetSet));
    if (units != nullptr)
        units->InitAssetSet(Veltrane::ResourceManager::LoadAsset<BattleUnitAssetSet>(kUnitAssetSet));
    // The watch stands still over the bare frame wait that follows. In the later steps it keeps
    // running while a nested routine is awaited, so those times include the frames the routine
    // took.
    watch.Stop();
    report("Complete_loading_1");
    co_yield nullptr;

    watch.Start();
    message("loading_2");
    // Items are registered and created in full here, once, and take no part in the per-battle
    // difference that the other pools go through.
    if (items != nullptr) {
        items->RegisterAllPrefabs();
        co_yield CoroutineStarter::StartCoroutine(items->CreateAllObjectsPool(progressColl, 3));
    }
    watch.Stop();
    report("Complete_loading_2");
    watch.Start();
    message("loading_3");
    // Without otherConfig the audio manager is still initialised, with an empty list of sounds.
    if (Veltrane::AudioManager* audio = Veltrane::AudioManager::Instance()) {
        std::vector<std::string> sounds;
        if (otherConfig)
            for (const auto& [id, sound] : otherConfig->soundDic)
                if (sound) sounds.push_back(sound->res);
        co_yield CoroutineStarter::StartCoroutine(audio->InitAsync(std::move(sounds), progressColl, 4));
    }
    watch.Stop();
    report("Complete_loading_3");
    message("loading_7");
    co_yield nullptr;

    watch.Start();
    co_yield CoroutineStarter::StartCoroutine(Common::ShaderHelper::WarmUpAsync(progressColl, 5));
    watch.Stop();
    engine::Debug::LogDebug("^^Shader warmup elapsed ms:" + std::to_string(watch.ElapsedMilliseconds()));
    report("Complete_WarmUp");
}

engine::Routine StageResLoader::InitBattleResources() {
    // Without run data the calculation still runs on empty trigger lists, so the player's units,
    // bullets and the configured effects are prepared all the same.
    if (runData != nullptr)
        CalcResourceReferences(runData->batchTriggers, runData->landBatchTriggers,
                               runData->parkourBatchTriggers);
    else
        CalcResourceReferences({}, {}, {});
    Common::IProgressCollection* progress = progressCollection.get();
    UnitPathManager* paths = battleManager != nullptr ? battleManager->pathManager() : nullptr;
    // A non-null paths implies a non-null battleManager, which is why the manager is used below
    // without another test. Only the newly added path names are passed on.
    if (paths != nullptr) {
        BattleUnitManager* unitManager = battleManager->unitManager();
        engine::Transform* root = unitManager != nullptr ? unitManager->transform() : nullptr;
        co_yield CoroutineStarter::StartCoroutine(
            paths->InitAsyncByNames(root, pathNamesAdded, 1, progress, Seg(Segment::MapPath)));
    }
    co_yield nullptr;
    // The three kinds are handled one after another, each awaited before the next starts. Each
    // reports to its own unload and load segments of the shared progress collection.
    co_yield CoroutineStarter::StartCoroutine(
        ApplyPoolDifference(battleManager != nullptr ? battleManager->unitPool() : nullptr, unitNamesRemoved,
                            unitNamesAdded, progress, Segment::UnitPoolUnload, Segment::UnitPoolLoad));
    co_yield CoroutineStarter::StartCoroutine(ApplyPoolDifference(
        battleManager != nullptr ? battleManager->bulletPool() : nullptr, bulletNamesRemoved,
        bulletNamesAdded, progress, Segment::BulletPoolUnload, Segment::BulletPoolLoad));
    co_yield CoroutineStarter::StartCoroutine(ApplyPoolDifference(
        battleManager != nullptr ? battleManager->effectPool() : nullptr, effectNamesRemoved,
        effectNamesAdded, progress, Segment::EffectPoolUnload, Segment::EffectPoolLoad));
}

// Compares the bare scene name, not the prefixed address that LoadStageScene loads from. A scene
// that is listed but still loading does not count.
bool StageResLoader::IsSceneLoaded(const std::string& sceneName) {
    for (const engine::Scene& scene : engine::SceneManager::GetAllScenes())
        if (scene.isLoaded() && scene.name() == sceneName) return true;
    return false;
}

// The names are taken by value because the coroutine reads them again after each wait, when a
// caller's list might be gone.
engine::Routine StageResLoader::InitEventScene(std::vector<std::string> sceneNames) {
    // Only the scenes still missing are loaded: one already there must not keep the others out.
    for (const std::string& name : sceneNames) {
        // The check is made anew for each name after the previous load has finished, so a name
        // listed twice is loaded once, provided the first load succeeded.
        if (IsSceneLoaded(name)) continue;
        co_yield CoroutineStarter::StartCoroutine(LoadStageScene(name));
    }
}

engine::Routine StageResLoader::InitSupriseEnvScene() {
    if (IsSceneLoaded(kSurpriseSceneName)) co_return;
    co_yield CoroutineStarter::StartCoroutine(LoadStageScene(kSurpriseSceneName));
}

// The asset is handed to the caller and stays loaded; nothing here unloads it.
BattleViewportSetting* StageResLoader::LoadViewportSetting(const std::string& resName) {
    return Veltrane::ResourceManager::LoadAsset<BattleViewportSetting>(kViewportSettingPrefix + resName);
}

// The name is held by value in the coroutine frame, like the address built from it. Additive mode
// keeps the scenes already loaded. The operation is polled once per frame, and a null operation
// skips the wait and goes straight to the error report.
engine::Routine StageResLoader::LoadStageScene(std::string sceneName) {
    const std::string address = kStageScenePrefix + sceneName;
    std::shared_ptr<engine::SceneLoadOperation> load = Veltrane::ResourceManager::LoadSceneAsync(
        address, engine::LoadSceneMode::Additive, true, kScenePriority);
    while (load && !load->isDone()) co_yield nullptr;
    // A scene that cannot be had is reported and counts as loaded, so the stage's loading goes on.
    if (!load || load->failed || !load->scene.IsValid())
        engine::Debug::LogError("<color=red>StageResLoader: the scene " + address + " could not be loaded" +
                                (load && !load->error.empty() ? ": " + load->error : std::string()) +
                                "</color>");
}
