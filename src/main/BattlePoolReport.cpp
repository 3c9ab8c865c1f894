#include "main/BattlePoolReport.h"

#include <functional>

#include "battle/core/BattleUnitPool.h"
#include "battle/core/BulletPool.h"
#include "battle/core/EffectPool.h"
#include "battle/core/ItemPool.h"
#include "battle/core/MulticoreMono.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "foundation/ProgressCollection.h"
#include "foundation/ResourceManager.h"
#include "main/BattleFlyThrough.h"

namespace arclane {

namespace {

// The battle id of the diagnostic's pools; a real battle's controller owns its own.
constexpr int32_t kReportBattleId = 1;

// Registers every template of the set, queues its initial count for pre-pooling and runs the pre-pooling
// a template a frame, reporting progress on the segment.
template <class Pool, class Set>
bool Prepool(engine::Engine& engine, float dt, engine::GameObject* host, const char* setAddress,
             Common::ProgressCollection& progress, int32_t segment, std::vector<std::string>& lines) {
    Pool* pool = host->AddComponent<Pool>();
    MulticoreMono<Pool>::Register(kReportBattleId, pool);
    Set* set = Veltrane::ResourceManager::LoadAsset<Set>(setAddress);
    if (set == nullptr) {
        lines.push_back(engine::Format("battle pools: no asset set at {0}", setAddress));
        return false;
    }
    pool->InitAssetSet(set);
    pool->RegisterAllPrefabs();
    bool ok = true;
    for (int32_t i = 0; i < set->assetCount(); ++i) {
        const IPoolableAsset* asset = set->GetAsset(i);
        engine::GameObject* prefab = pool->GetPrefab(asset->Name());
        if (prefab == nullptr) {
            lines.push_back(engine::Format("battle pools: {0} has no template at {1}", asset->Name(),
                                           pool->CombinePrefabPath(asset->Name())));
            ok = false;
            continue;
        }
        pool->AddToInitializePool(prefab, asset->InitialPoolNum());
    }
    engine::LogCapture capture(false);
    engine::Coroutine c = pool->StartCoroutine(pool->InitAsync(1, &progress, segment));
    for (int frame = 0; c.IsRunning() && frame < 10000; ++frame) engine.Step(dt);
    if (pool->initializeItemList() != nullptr) pool->PrintPoolDataCount();
    for (const std::string& line : capture.Messages(engine::LogType::Log))
        if (line.starts_with("Prefab name:"))
            lines.push_back(engine::Format("battle pools: {0} {1}", Pool::StaticTypeName(), line));
    lines.push_back(engine::Format("battle pools: {0} pre-pooled, progress {1:F2}", Pool::StaticTypeName(),
                                   progress.GetTotalProgress()));
    return ok;
}

}  // namespace

std::vector<std::string> RunBattlePoolReport(engine::Engine& engine, float dt, bool& ok) {
    std::vector<std::string> lines;
    engine::GameObject* host = engine::GameObject::Create("[BattlePoolReport]");
    ok = true;
    // The object pools report on the battle loading collection's segment of the object pools.
    constexpr int32_t kObjectPoolSegment = 3;
    {
        Common::ProgressCollection progress;
        progress.RegisterSegment(kObjectPoolSegment, 1.0f);
        ok &= Prepool<BattleUnitPool, BattleUnitAssetSet>(
            engine, dt, host, "BattleAssetSet/BattleUnitAssetSet", progress, kObjectPoolSegment, lines);
    }
    {
        Common::ProgressCollection progress;
        progress.RegisterSegment(kObjectPoolSegment, 1.0f);
        ok &= Prepool<EffectPool, EffectAssetSet>(engine, dt, host, "BattleAssetSet/EffectAssetSet", progress,
                                                  kObjectPoolSegment, lines);
    }
    {
        Common::ProgressCollection progress;
        progress.RegisterSegment(kObjectPoolSegment, 1.0f);
        ok &= Prepool<ItemPool, ItemAssetSet>(engine, dt, host, "BattleAssetSet/ItemAssetSet", progress,
                                              kObjectPoolSegment, lines);
    }
    {
        Common::ProgressCollection progress;
        progress.RegisterSegment(kObjectPoolSegment, 1.0f);
        ok &= Prepool<BulletPool, BulletAssetSet>(engine, dt, host, "BattleAssetSet/BulletAssetSet", progress,
                                                  kObjectPoolSegment, lines);
    }
    // One pooled unit lives its life and goes back.
    {
        bool flew = false;
        for (std::string& line :
             RunBattleFlyThrough(engine, dt, kReportBattleId, host->GetComponent<BattleUnitPool>(), flew))
            lines.push_back(std::move(line));
        ok &= flew;
    }
    // Everything goes again, as at the end of a battle.
    if (auto* units = host->GetComponent<BattleUnitPool>()) units->RemoveAllPool();
    if (auto* effects = host->GetComponent<EffectPool>()) effects->RemoveAllPool();
    if (auto* items = host->GetComponent<ItemPool>()) items->RemoveAllPool();
    if (auto* bullets = host->GetComponent<BulletPool>()) bullets->RemoveAllPool();
    engine::Object::Destroy(host);
    engine.Step(dt);
    return lines;
}

}  // namespace arclane
