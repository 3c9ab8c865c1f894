#include "main/BattlePoolReport.h"

#include <functional>

#include "battle/core/BattleEntity.h"
#include "battle/core/BattleSeams.h"
#include "battle/core/BattleUnit.h"
#include "battle/core/BattleUnitPool.h"
#include "battle/core/BulletPool.h"
#include "battle/core/EffectPool.h"
#include "battle/core/ItemPool.h"
#include "battle/core/MulticoreMono.h"
#include "battle/core/ObjBuffManager.h"
#include "config/BattleBuffDef.h"
#include "config/BattleUnitConfig.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetTypes.h"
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

// The configuration a battle reads, straight from the content's tables.
class TableModelProxy : public IBattleModelProxy {
public:
    bool Load(std::vector<std::string>& lines) {
        const auto* buffs = Text("Config_QUILLON/battle_buff", lines);
        const auto* properties = Text("Config_QUILLON/entity_property", lines);
        const auto* levels = Text("Config_QUILLON/entity_property_levels", lines);
        if (buffs == nullptr || properties == nullptr || levels == nullptr) return false;
        try {
            buffTable.FromJson(buffs->text());
            unitTable.FromJson(properties->text(), levels->text());
        } catch (const std::exception& e) {
            lines.push_back(engine::Format("battle buffs: the tables cannot be read: {0}", e.what()));
            return false;
        }
        return true;
    }
    const UnitData::EntityLevel& GetEntityLevel(int32_t id, int32_t level,
                                                const std::string& unitName) override {
        held = unitTable.GetEntityLevel(id, level, unitName);
        return *held;
    }
    const BattleBuffDef* GetBattleBuffDef(int32_t id) override { return buffTable.GetDefById(id).get(); }
    BattleBuffConfig buffTable;

private:
    static const engine::TextAsset* Text(const char* address, std::vector<std::string>& lines) {
        const auto* text = engine::AssetCatalog::LoadAsset<engine::TextAsset>(address);
        if (text == nullptr) lines.push_back(engine::Format("battle buffs: no table at {0}", address));
        return text;
    }
    BattleUnitConfig unitTable;
    BattleUnitConfig::LevelPtr held;
};

std::string IdList(const std::vector<int32_t>& ids) {
    std::string out = "[";
    for (size_t i = 0; i < ids.size(); ++i) out += (i > 0 ? ", " : "") + std::to_string(ids[i]);
    return out + "]";
}

// Flies one pooled sample enemy for a few seconds under the buff table: the unit takes the table's unit
// rows, each gun its bullet-carry rows, and the parts their template's own ids (and what the unit sends
// them), so the table's unit, part and gun buffs run as in a battle.
bool RunBuffReport(engine::GameObject* host, float dt, std::vector<std::string>& lines) {
    TableModelProxy proxy;
    if (!proxy.Load(lines)) return false;
    auto* units = host->GetComponent<BattleUnitPool>();
    BattleUnit* unit = units != nullptr ? units->GetByName("SampleEnemy") : nullptr;
    if (unit == nullptr) {
        lines.push_back("battle buffs: no SampleEnemy in the unit pool");
        return false;
    }
    unit->Init(&proxy, nullptr, nullptr, nullptr);
    unit->InitProperties(BattleObjectId(1, 1, -1, -1), BattleObjectNodePath::Root(), 1,
                         BattleUnitProperty(1, 0, false));
    std::vector<int32_t> unitIds, gunIds;
    for (const auto& [id, def] : proxy.buffTable.buffDefDic) {
        if (def->type == BattleBuffType::CommonAttr || def->type == BattleBuffType::UnitSendToEntity)
            unitIds.push_back(id);
        else if (def->type == BattleBuffType::BulletCarry)
            gunIds.push_back(id);
    }
    unit->AddBuffs(unitIds, nullptr);
    for (const auto& part : unit->entities()) {
        if (!part) continue;
        part->SetHP(part->hpMAX / 2);
        for (int32_t i = 0; part->HasEmittingSys(i); ++i) part->AddEsPartBuffs(i, gunIds, nullptr);
    }
    unit->SetState(BattleUnit::State::Normal);
    const int frames = static_cast<int>(3.0f / dt);
    for (int f = 0; f < frames; ++f) unit->UpdateState(dt);

    lines.push_back(engine::Format("battle buffs: {0} holds {1} buffs, attack bonus {2:F2}",
                                   unit->gameObject()->name(), unit->buffManager()->GetBuffCount(),
                                   unit->battleAttrColl().totalAttr().atkP));
    for (const auto& part : unit->entities()) {
        if (!part) continue;
        lines.push_back(engine::Format("battle buffs: {0}/{1} holds {2} buffs, HP {3} of {4}, shooting {5}",
                                       unit->gameObject()->name(), part->gameObject()->name(),
                                       part->buffManager()->GetBuffCount(), part->hp, part->hpMAX,
                                       part->shooting ? "allowed" : "banned"));
        for (int32_t i = 0; part->HasEmittingSys(i); ++i)
            lines.push_back(
                engine::Format("battle buffs: {0}/{1} gun {2} bullets carry {3}", unit->gameObject()->name(),
                               part->gameObject()->name(), i,
                               IdList(part->GetSendBuffIds(i, 0).value_or(std::vector<int32_t>{}))));
    }
    unit->Clear();
    units->Release(unit, false);
    return true;
}

}  // namespace

namespace {

// The pools of the sample battle set, then the diagnostic's flights; with fightersOnly just the pools (their
// lines kept only when something is missing) and the fighters' build.
std::vector<std::string> RunReport(engine::Engine& engine, float dt, bool& ok, bool fightersOnly) {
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
    // The fighters' build needs only the unit and bullet pools.
    if (!fightersOnly) {
        Common::ProgressCollection progress;
        progress.RegisterSegment(kObjectPoolSegment, 1.0f);
        ok &= Prepool<EffectPool, EffectAssetSet>(engine, dt, host, "BattleAssetSet/EffectAssetSet", progress,
                                                  kObjectPoolSegment, lines);
    }
    if (!fightersOnly) {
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
    if (fightersOnly) {
        if (ok) lines.clear();
    } else {
        ok &= RunBuffReport(host, dt, lines);
    }
    // One pooled unit lives its life and goes back.
    if (!fightersOnly) {
        bool flew = false;
        for (std::string& line :
             RunBattleFlyThrough(engine, dt, kReportBattleId, host->GetComponent<BattleUnitPool>(), flew))
            lines.push_back(std::move(line));
        ok &= flew;
    }
    // Each sample fighter is built once with its add-ons, so a broken template shows on the first run.
    {
        bool built = false;
        for (std::string& line :
             RunFighterBuild(engine, dt, kReportBattleId, host->GetComponent<BattleUnitPool>(),
                             host->GetComponent<BulletPool>(), built))
            lines.push_back(std::move(line));
        ok &= built;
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

}  // namespace

std::vector<std::string> RunBattlePoolReport(engine::Engine& engine, float dt, bool& ok) {
    return RunReport(engine, dt, ok, false);
}

std::vector<std::string> RunFighterCheck(engine::Engine& engine, float dt, bool& ok) {
    return RunReport(engine, dt, ok, true);
}

}  // namespace arclane
