// The sample battle content flown without a stage: the sample battle set pre-pooled the way a battle's
// loading does, the buff table on a pooled enemy, one pooled enemy's life under the battle's real managers,
// and each sample fighter built with its add-ons, so a broken template or table shows here.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "../stage/PoolBattleTestSupport.h"
#include "battle/actors/BattleDamageText.h"
#include "battle/actors/BattleTextPool.h"
#include "battle/actors/BattleUnitManager.h"
#include "battle/actors/BattleViewportController.h"
#include "battle/actors/BulletManager.h"
#include "battle/actors/EffectManager.h"
#include "battle/actors/EffectPlayer.h"
#include "battle/actors/FighterAddOns.h"
#include "battle/actors/ItemManager.h"
#include "battle/actors/ObjManagerProxy.h"
#include "battle/actors/PlayerAircraft.h"
#include "battle/actors/UnitPathManager.h"
#include "battle/core/BattleEntity.h"
#include "battle/core/BattleSeams.h"
#include "battle/core/BattleUnit.h"
#include "battle/core/BattleUnitAI.h"
#include "battle/core/BattleUnitPool.h"
#include "battle/core/BulletPool.h"
#include "battle/core/BulletUpdater.h"
#include "battle/core/EffectPool.h"
#include "battle/core/EmittingSystem.h"
#include "battle/core/GameTimer.h"
#include "battle/core/ItemPool.h"
#include "battle/core/MulticoreMono.h"
#include "battle/core/ObjBuffManager.h"
#include "config/BaseConfig.h"
#include "config/BattleBuffDef.h"
#include "config/BattleUnitConfig.h"
#include "config/GameConst.h"
#include "config/UnitData.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetTypes.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/json/Json.h"
#include "engine/path/PathCreator.h"
#include "engine/path/PathData.h"
#include "engine/path/VertexPath.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/text/Format.h"
#include "foundation/BattleLayers.h"
#include "foundation/CameraShake.h"
#include "foundation/GameContext.h"
#include "foundation/ImageEffects.h"
#include "foundation/LayerUtil.h"
#include "foundation/ProgressCollection.h"
#include "foundation/ResourceManager.h"
#include "stage/BatchFactory.h"

namespace {

// The sample battle's id, the stage's own.
constexpr int32_t kBattleId = 1;

// Registers every template of the set, queues its initial count for pre-pooling and runs the pre-pooling
// a template a frame, reporting progress on the segment.
template <class Pool, class Set>
bool Prepool(engine::Engine& engine, float dt, engine::GameObject* host, const char* setAddress,
             Common::ProgressCollection& progress, int32_t segment, std::vector<std::string>& lines) {
    // The four pools are components of one host object, so later code can get each by its type.
    // Registering under the battle id is what lets SceneBattle find the effect pool.
    Pool* pool = host->AddComponent<Pool>();
    MulticoreMono<Pool>::Register(kBattleId, pool);
    Set* set = Veltrane::ResourceManager::LoadAsset<Set>(setAddress);
    if (set == nullptr) {
        lines.push_back(engine::Format("battle pools: no asset set at {0}", setAddress));
        return false;
    }
    pool->InitAssetSet(set);
    // The templates are registered before the loop below asks for them by name.
    pool->RegisterAllPrefabs();
    bool ok = true;
    for (int32_t i = 0; i < set->assetCount(); ++i) {
        const IPoolableAsset* asset = set->GetAsset(i);
        engine::GameObject* prefab = pool->GetPrefab(asset->Name());
        if (prefab == nullptr) {
            lines.push_back(engine::Format("battle pools: {0} has no template at {1}", asset->Name(),
                                           pool->CombinePrefabPath(asset->Name())));
            // A missing template fails the result but does not stop the loop, so one run names
            // every template that is missing and still pre-pools the rest.
            ok = false;
            continue;
        }
        pool->AddToInitializePool(prefab, asset->InitialPoolNum());
    }
    // The capture opens just before the pre-pooling, so the lines picked out below come from this
    // pool and not from one filled earlier.
    engine::LogCapture capture(false);
    engine::Coroutine c = pool->StartCoroutine(pool->InitAsync(1, &progress, segment));
    // The coroutine advances as the engine steps. The cap of 10000 frames keeps one that never
    // finishes from hanging the test.
    for (int frame = 0; c.IsRunning() && frame < 10000; ++frame) engine.Step(dt);
    // This writes the counts to the log, where the loop below picks them up by their "Prefab
    // name:" start.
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
        // The three tables are looked up before the test for null, so each missing one gets its
        // own line in the report.
        const auto* buffs = Text("Config_QUILLON/battle_buff", lines);
        const auto* properties = Text("Config_QUILLON/entity_property", lines);
        const auto* levels = Text("Config_QUILLON/entity_property_levels", lines);
        if (buffs == nullptr || properties == nullptr || levels == nullptr) return false;
        // The table readers report bad content by throwing. It is turned into a report line and a
        // false result, so the caller can fail with a reason.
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
        // The returned reference points into the level that held keeps. The next call replaces
        // held, so a caller that needs two levels at once has to copy the first.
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

// The ids 3 and 5 give "[3, 5]", and an empty list gives "[]".
std::string IdList(const std::vector<int32_t>& ids) {
    std::string out = "[";
    for (size_t i = 0; i < ids.size(); ++i) out += (i > 0 ? ", " : "") + std::to_string(ids[i]);
    return out + "]";
}

// Flies one pooled sample enemy for a few seconds under the buff table: the unit takes the table's unit
// rows, each gun its bullet-carry rows, and the parts their template's own ids (and what the unit sends
// them), so the table's unit, part and gun buffs run as in a battle.
bool RunBuffReport(engine::GameObject* host, float dt, std::vector<std::string>& lines) {
    // The unit is given a pointer to this local proxy, so it is cleared and released before the
    // function returns.
    TableModelProxy proxy;
    if (!proxy.Load(lines)) return false;
    auto* units = host->GetComponent<BattleUnitPool>();
    BattleUnit* unit = units != nullptr ? units->GetByName("SampleEnemy") : nullptr;
    if (unit == nullptr) {
        lines.push_back("battle buffs: no SampleEnemy in the unit pool");
        return false;
    }
    // Only the configuration is supplied. The unit runs without a battle host, object managers or
    // effect player, and is stepped directly below.
    unit->Init(&proxy, nullptr, nullptr, nullptr);
    unit->InitProperties(BattleObjectId(1, 1, -1, -1), BattleObjectNodePath::Root(), 1,
                         BattleUnitProperty(1, 0, false));
    // The rows are split by buff type: attribute and send-to-entity rows go to the unit,
    // bullet-carry rows to the guns. Rows of other types are left out; a part can still bring such
    // ids from its own template.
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
        // Integer division gives a part with 120 maximum health a start of 60, so the report can
        // show health moving either way.
        part->SetHP(part->hpMAX / 2);
        // Guns are numbered from 0, and the first index without an emitting system ends the loop.
        for (int32_t i = 0; part->HasEmittingSys(i); ++i) part->AddEsPartBuffs(i, gunIds, nullptr);
    }
    unit->SetState(BattleUnit::State::Normal);
    const int frames = static_cast<int>(3.0f / dt);
    // Only the unit's own update runs here, for three seconds' worth of steps. The engine itself
    // is not stepped.
    for (int f = 0; f < frames; ++f) unit->UpdateState(dt);

    lines.push_back(engine::Format("battle buffs: {0} holds {1} buffs, attack bonus {2:F2}",
                                   unit->gameObject()->name(), unit->buffManager()->GetBuffCount(),
                                   unit->battleAttrColl().totalAttr().atkP));
    for (const auto& part : unit->entities()) {
        if (!part) continue;
        // The wording and order of this line matter, because the test matches its buff count,
        // maximum health and shooting word by pattern.
        lines.push_back(engine::Format("battle buffs: {0}/{1} holds {2} buffs, HP {3} of {4}, shooting {5}",
                                       unit->gameObject()->name(), part->gameObject()->name(),
                                       part->buffManager()->GetBuffCount(), part->hp, part->hpMAX,
                                       part->shooting ? "allowed" : "banned"));
        // A gun whose send ids are not available is printed as an empty list rather than skipped,
        // so the report keeps one line per gun.
        for (int32_t i = 0; part->HasEmittingSys(i); ++i)
            lines.push_back(
                engine::Format("battle buffs: {0}/{1} gun {2} bullets carry {3}", unit->gameObject()->name(),
                               part->gameObject()->name(), i,
                               IdList(part->GetSendBuffIds(i, 0).value_or(std::vector<int32_t>{}))));
    }
    // Clear comes before Release, so the unit has dropped its battle state by the time it is back
    // in the pool.
    unit->Clear();
    units->Release(unit, false);
    return true;
}

constexpr const char* kUnitName = "SampleEnemy";
// The content's player fighters ("Fighter_" + the fighter table's id) and the add-on templates each is
// given.
constexpr const char* kFighterTemplatePrefix = "Fighter_";
constexpr const char* kDroneTemplate = "SampleDrone";
constexpr const char* kArmorTemplate = "SampleArmor";
// The path names are relative; LoadPath puts the game's path data folder in front of them.
constexpr const char* kEnterPath = "Paths/sample_enter";
constexpr const char* kExitPath = "Paths/sample_exit";
constexpr const char* kWalkPath = "Paths/sample_walk";

// A missing table gives an empty string, not an error. FighterIds relies on that: the empty text
// fails to parse and ends up in its report.
std::string ConfigText(const std::string& key) {
    auto* text = engine::AssetCatalog::LoadAsset<engine::TextAsset>("Config_QUILLON/" + key);
    return text != nullptr ? std::string(text->text()) : std::string();
}

// Builds a path of its own from the stored data and returns it shared, or null when the asset is
// missing.
std::shared_ptr<const engine::VertexPath> LoadPath(const std::string& name) {
    auto* asset = engine::AssetCatalog::LoadAsset<engine::RecordAsset<engine::VertexPathData>>(
        std::string(GameConst::PathDataBasePath) + name);
    if (asset == nullptr) return nullptr;
    return std::make_shared<const engine::VertexPath>(engine::VertexPath::FromData(asset->value));
}

// The battle host of the sample battle: the whole field in view, nothing paused, no player of its own,
// with the pools and the unit manager the scene wires.
class SceneBattle : public stage_test::PoolBattle {
public:
    SceneBattle(int32_t battleId, BattleUnitPool* unitPool, BulletPool* bulletPool = nullptr)
        : PoolBattle(battleId) {
        units = unitPool;
        bullets = bulletPool;
        // The effect pool is taken from the registry, unlike the other two pools, which are passed
        // in. Without a registered pool effects is left alone, because asking for the instance
        // comes only after Has.
        if (MulticoreMono<EffectPool>::Has(battleId)) effects = MulticoreMono<EffectPool>::Instance(battleId);
    }
    // The unit manager does not exist yet when the host is built, so BattleScene fills it in
    // later. The pointer is borrowed and does not keep the manager alive.
    void SetUnitManager(BattleUnitManager* manager) { unitManager_ = manager; }
    BattleUnitManager* unitManager() const override { return unitManager_; }
    bool CanMoveCamera() const override { return false; }
    bool CanSwitchTimeScale() const override { return false; }

private:
    BattleUnitManager* unitManager_ = nullptr;
};

using Host = SceneBattle;

// The battle's scene managers, wired under the battle id as the stage does at framework set-up: the unit,
// effect and bullet managers with their land roots, the stage camera with its shaker (a top-down one of the
// scene's own unless one is given), the object-manager proxy and then the effect player. Everything the
// scene made goes again when it ends.
class BattleScene {
public:
    // The managers and the effect player are given the host's address, so the host has to outlive
    // the scene. Callers get this by declaring the host first, since locals are destroyed in
    // reverse order.
    BattleScene(int32_t battleId, Host& host, engine::Camera* stageCamera = nullptr,
                IBattleUnitEventHandler* unitEvents = nullptr)
        : battleId_(battleId) {
        // The scene's objects hang under this root, so destroying it at the end takes them along.
        // A camera passed in stays outside and belongs to the caller.
        root_ = engine::GameObject::Create("[BattleScene]");
        units_ = Manager<BattleUnitManager>("UnitManager");
        effects_ = Manager<EffectManager>("EffectManager");
        bullets_ = Manager<BulletManager>("BulletManager");
        engine::Camera* camera = stageCamera;
        if (camera != nullptr) {
            // A camera that was passed in may carry no shaker. The pointer is then null, and
            // shaking() answers false for it.
            shake_ = camera->gameObject()->GetComponent<CameraShake>();
        } else {
            engine::GameObject* cameraGo = engine::GameObject::Create("StageCamera");
            cameraGo->transform()->SetParent(root_->transform(), false);
            cameraGo->transform()->SetPosition({0.0f, 20.0f, 0.0f});
            // Turning 90 degrees about x makes the camera look straight down from 20 units up, so
            // the battle lies in the x and z plane that the fly-through reports.
            cameraGo->transform()->SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
            camera = cameraGo->AddComponent<engine::Camera>();
            camera->SetOrthographic(true);
            camera->SetOrthographicSize(10.0f);
            camera->SetAspect(9.0f / 16.0f);
            shake_ = cameraGo->AddComponent<CameraShake>();
        }

        // The host learns of the unit manager before the managers are initialised with the host,
        // so unitManager() already answers during their Init.
        host.SetUnitManager(units_);
        units_->Init(unitEvents, &host);
        units_->unitCamera = camera;
        effects_->Init(&host);
        bullets_->Init(&host);
        proxy_ = std::make_shared<ObjManagerProxy>();
        ObjManagerProxy::Register(battleId, proxy_);
        player_ = std::make_shared<EffectPlayer>();
        EffectPlayer::Register(battleId, player_);
        // The proxy takes the three managers and the camera after they are set up, and the effect
        // player comes last. Both are registered under the battle id before their own Init runs.
        proxy_->Init(units_, bullets_, effects_, camera);
        player_->Init(&host, shake_);
        // Created paused, the managers run together once the battle does.
        SetManagersPause(false);
    }
    // The managers are emptied while their objects still exist, then the registry entries are
    // dropped so nothing finds this scene under the battle id, and the root goes last.
    ~BattleScene() {
        effects_->Clear();
        bullets_->Clear();
        units_->Clear();
        ObjManagerProxy::Register(battleId_, nullptr);
        EffectPlayer::Register(battleId_, nullptr);
        engine::Object::Destroy(root_);
    }
    // A copy would clear the same managers and destroy the same root a second time, so copying is
    // ruled out.
    BattleScene(const BattleScene&) = delete;
    BattleScene& operator=(const BattleScene&) = delete;

    // The stage's per-frame order of the managers: effects, bullets, then units.
    void Step(float dt) {
        effects_->UpdateState(dt, 0.0f);
        bullets_->UpdateState(dt);
        units_->UpdateState(dt, 0.0f);
    }
    void SetManagersPause(bool pause) {
        units_->SetPause(pause);
        effects_->SetPause(pause);
        bullets_->SetPause(pause);
    }
    int32_t effectCount() const { return static_cast<int32_t>(effects_->curEffectList().size()); }
    bool shaking() const { return shake_ != nullptr && !shake_->IsDone(); }
    BattleUnitManager* units() const { return units_; }
    ObjManagerProxy* proxy() const { return proxy_.get(); }
    EffectPlayer* effects() const { return player_.get(); }

private:
    template <class M>
    M* Manager(const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(root_->transform(), false);
        M* m = go->AddComponent<M>();
        // Only manager types that have a landRoot member get a child object for it. The check is
        // made at compile time, so the template also accepts types without that member.
        if constexpr (requires { m->landRoot; }) {
            engine::GameObject* landRoot = engine::GameObject::Create("LandRoot");
            landRoot->transform()->SetParent(go->transform(), false);
            m->landRoot = landRoot->transform();
        }
        return m;
    }

    int32_t battleId_;
    engine::GameObject* root_ = nullptr;
    BattleUnitManager* units_ = nullptr;
    EffectManager* effects_ = nullptr;
    BulletManager* bullets_ = nullptr;
    CameraShake* shake_ = nullptr;
    std::shared_ptr<ObjManagerProxy> proxy_;
    std::shared_ptr<EffectPlayer> player_;
};

std::vector<std::string> RunBattleFlyThrough(engine::Engine& engine, float dt, int32_t battleId,
                                             BattleUnitPool* units, bool& ok) {
    std::vector<std::string> lines;
    // The result stays false through every early return and when the frame limit runs out. It can
    // become true only once the manager has let go of the unit and the pool has it back.
    ok = false;
    BattleUnit* unit = units != nullptr ? units->GetByName(kUnitName) : nullptr;
    auto enter = LoadPath(kEnterPath);
    if (unit == nullptr || !enter) {
        lines.push_back(engine::Format("battle fly-through: no {0} or no path {1}", kUnitName, kEnterPath));
        return lines;
    }
    // The model, host and scene are declared in this order so that they end in reverse: the scene
    // clears its managers while the model and host they may refer to are still there.
    battle_test::FakeModelProxy model{ConfigText("entity_property"), ConfigText("entity_property_levels")};
    Host host(battleId, units);
    BattleScene scene(battleId, host);
    unit->Ready();
    unit->Init(&model, &host, scene.proxy(), scene.effects());
    // Set-up goes from Ready through Init and InitProperties to the AI, the start position and the
    // state. Only then does the manager get the unit, so its first update sees a complete one.
    unit->InitProperties(BattleObjectId(0, 1, -1, -1), BattleObjectNodePath::Root(), 1,
                         BattleUnitProperty(1, 1, false));
    auto data = std::make_shared<StandardUnitAI::Data>();
    data->walkCD = {1.0f, 2.0f};
    data->walkVertexPath = LoadPath(kWalkPath);
    data->enterVertexPath = enter;
    data->exitVertexPath = LoadPath(kExitPath);
    data->unitDuring = 2.0f;
    unit->SetAI(std::make_unique<StandardUnitAI>(unit, data));
    // Placing the unit at distance 0 of the enter path lets its flight begin without a jump.
    unit->transform()->SetLocalPosition(enter->GetPointAtDistance(0.0f));
    unit->SetState(BattleUnit::State::Pose);
    scene.units()->AddUnit(unit);

    // Nothing shoots back here: once the unit has worked a while, it is destroyed outright, and the unit
    // manager retires it in the frame after it died.
    const int32_t destroyAt = static_cast<int32_t>(4.0f / dt);
    // Starts empty, so the first frame always differs from it and writes a line.
    std::string last;
    // The limit is twice the destroy time, 8 s of battle. At a step of 0.5 s the unit would be
    // destroyed in frame 8 and the loop would end after frame 16 at the latest.
    for (int32_t frame = 1; frame <= destroyAt * 2; ++frame) {
        engine.Step(dt);
        // The unit is destroyed between the engine's step and the scene's, so the managers already
        // see its death in this same frame.
        if (frame == destroyAt) unit->ForceDestroy();
        scene.Step(dt);
        // This is checked before the unit's values are read, so the report stops once the unit is
        // back in the pool.
        if (!scene.units()->Contains(unit)) {
            ok = unit->isReleased();
            lines.push_back(
                engine::Format("battle fly-through: f={0} released to the pool by the unit manager", frame));
            // What its destroy action left: the effects the effect player started, and the shake.
            lines.push_back(engine::Format("battle fly-through: {0} effects on show, camera {1}",
                                           scene.effectCount(), scene.shaking() ? "shaking" : "still"));
            break;
        }
        int64_t hp = 0;
        // A destroyed part may be below zero and must not eat into the others: parts at -5 and 80
        // add up to 80.
        for (const auto& e : unit->entities()) hp += std::max<int64_t>(e->hp, 0);
        const engine::Vector3 at = unit->transform()->position();
        const std::string now =
            engine::Format("u={0} step={1} state={2} hp={3}", unit->uniqueId(), unit->curStep(),
                           static_cast<int32_t>(unit->GetCurState()), hp);
        // A line is written when the unit, step, state or health changes. The position is printed
        // but not compared, since a moving unit would otherwise fill the report with a line a
        // frame.
        if (now != last)
            lines.push_back(
                engine::Format("battle fly-through: f={0} {1} at ({2:F2}, {3:F2})", frame, now, at.x, at.z));
        last = now;
    }
    return lines;
}

// The ids of the content's fighters ("fighter_def"); none when the table is missing or unreadable.
std::vector<int32_t> FighterIds(std::vector<std::string>& lines) {
    std::vector<int32_t> ids;
    boost::json::value table;
    std::string error;
    if (!engine::json::TryParse(ConfigText("fighter_def"), table, &error) || !table.is_object()) {
        lines.push_back(engine::Format("fighters: the fighter table cannot be read: {0}", error));
        return ids;
    }
    // The rows stand under the key "array". A table without it gives no ids, which the caller
    // treats as a failure.
    const boost::json::value* rows = table.as_object().if_contains("array");
    if (rows == nullptr || !rows->is_array()) return ids;
    for (const boost::json::value& row : rows->as_array())
        if (row.is_object())
            if (const boost::json::value* id = row.as_object().if_contains("id");
                id != nullptr && id->is_int64())
                ids.push_back(static_cast<int32_t>(id->as_int64()));
    return ids;
}

// Empty slots in the list are not counted, and a fighter without a main entity has 0 parts.
int32_t EmittingParts(BattleEntity* main) {
    int32_t n = 0;
    if (main != nullptr)
        for (int32_t i = 0; i < static_cast<int32_t>(main->m_EmittingSysList.size()); ++i)
            if (main->GetEmittingSys(i) != nullptr) ++n;
    return n;
}

std::vector<std::string> RunFighterBuild(engine::Engine& engine, float dt, int32_t battleId,
                                         BattleUnitPool* units, BulletPool* bullets, bool& ok) {
    std::vector<std::string> lines;
    ok = true;
    const std::vector<int32_t> ids = FighterIds(lines);
    // Without this an empty table would pass, since the loop over the fighters would find nothing
    // broken.
    if (ids.empty()) {
        lines.push_back("fighters: no fighter in the fighter table");
        ok = false;
        return lines;
    }
    // The checks are a report: the run after them draws from the shared random sequence as if they had
    // not been made, however many fighters the table holds.
    const engine::Random::State randomState = engine::Random::state();
    battle_test::FakeModelProxy model{ConfigText("entity_property"), ConfigText("entity_property_levels")};
    Host host(battleId, units, bullets);
    BattleScene scene(battleId, host);
    // The ring is passed to the fighter by address, so it is declared outside the loop and lives
    // through each fighter's flight. Its bullet count of 3 is compared with the bullets found
    // afterwards.
    SatelliteConfig ring;
    ring.bulletCount = 3;
    ring.rotSpeed = 1.0f;
    ring.size = 1.0f;
    ring.bulletRes = "SampleBullet";
    ring.bulletAtk = 1.0f;
    for (int32_t id : ids) {
        const std::string name = engine::Format("{0}{1}", kFighterTemplatePrefix, id);
        // The stage registers the fighter it flies by name, as here; it is not pre-pooled with the waves.
        if (units != nullptr) units->RegisterPrefab(name);
        // The cast also gives null for a template that exists but is not a player fighter, so both
        // cases are reported alike and the next fighter is still tried.
        auto* fighter = units != nullptr ? dynamic_cast<PlayerAircraft*>(units->GetByName(name)) : nullptr;
        if (fighter == nullptr) {
            lines.push_back(engine::Format("fighters: {0} has no player fighter template", name));
            ok = false;
            continue;
        }
        fighter->Ready();
        fighter->Init(&model, &host, scene.proxy(), scene.effects());
        fighter->InitProperties(BattleObjectId(0, 1, -1, -1), BattleObjectNodePath::Root(), 1,
                                BattleUnitProperty(0, 0, false));
        scene.units()->AddUnit(fighter);
        fighter->SetState(BattleUnit::State::Ready);
        fighter->InitPosition();
        fighter->ResetUAV();
        fighter->AddUAV(kDroneTemplate, 1);
        fighter->AddUAV(kDroneTemplate, 2);
        fighter->AddArmorUnit(kArmorTemplate);
        // The first extension gets the ring's settings and becomes the satellite. The second gets
        // none and is the plain shield. With both in place the count is 2, and the entity ignores
        // damage.
        fighter->AddExtension(1, &ring);
        fighter->AddExtension(2, nullptr);
        // A plain shield lives by the fighter's revival shield times, none here: it ends on the first step.
        const bool shield = fighter->extensionCount() == 2 && fighter->curEntity() != nullptr &&
                            fighter->curEntity()->IgnoreDamage;
        // The shield has been read by now. It has to be checked before the battle steps, because
        // the flight below ends it.
        fighter->SetState(BattleUnit::State::Normal);
        fighter->SetFlyingState(FlyingState::Ready);
        // One second of flight gives the add-ons time to build up and the shield time to end. The
        // scene steps after the engine, as in the fly-through.
        for (int32_t frame = 0; frame < static_cast<int32_t>(1.0f / dt); ++frame) {
            engine.Step(dt);
            scene.Step(dt);
        }
        UltimateSkillData laser, bomb;
        laser.def.id = UltimateSkillId::Laser;
        bomb.def.id = UltimateSkillId::MegaBomb;
        const bool drones = fighter->uav_Left() != nullptr && fighter->uav_Right() != nullptr;
        const bool ultimates =
            fighter->CanReleaseUltimateSkill(laser) && fighter->CanReleaseUltimateSkill(bomb);
        auto* satellite = fighter->FetchSatellite();
        // A missing satellite counts as 0 bullets, so it fails the comparison below instead of
        // being read through a null pointer.
        const size_t ringBullets = satellite != nullptr ? satellite->bullets().size() : 0;
        // One extension is expected here and not two: the satellite remains and the shield is
        // gone. A shield that stayed would therefore count as broken, just like a missing drone,
        // armour unit or ultimate part.
        const bool built = drones && fighter->armorCount() == 1 && shield && fighter->extensionCount() == 1 &&
                           ultimates && ringBullets == static_cast<size_t>(ring.bulletCount);
        lines.push_back(engine::Format(
            "fighters: {0} built with {1} emitting parts, drones {2}, armour {3}, extensions {4} (satellite "
            "ring of "
            "{5} bullets), shield {6}, ultimate parts {7}, HP {8}: {9}",
            name, EmittingParts(fighter->curEntity()), drones ? 2 : 0, fighter->armorCount(),
            fighter->extensionCount(), static_cast<int32_t>(ringBullets), shield ? "shown" : "missing",
            ultimates ? "ready" : "missing", fighter->hpMAX(), built ? "ok" : "broken"));
        // One broken fighter makes the whole result false, and the loop goes on so that the report
        // covers the others too.
        ok &= built;
        // The fighter leaves the manager before the next one joins, so a single fighter is in the
        // scene at a time.
        scene.units()->RemoveUnit(fighter);
    }
    // Puts the shared random sequence back to where it stood before the fighters were built.
    engine::Random::SetState(randomState);
    return lines;
}

// The sample battle set pre-pooled into the pools of the sample battle, as a battle's loading does.
class SampleBattleContentTest : public battle_test::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        // The path and actor types are registered before the pools load the templates and records
        // that use them.
        engine::RegisterPathTypes();
        RegisterBattleActorTypes();
        // The catalog's script entries are the script host's, which this program leaves out.
        log().Clear();
        host = engine::GameObject::Create("[SampleBattle]");
        // The object pools report on the battle loading collection's segment of the object pools.
        constexpr int32_t kObjectPoolSegment = 3;
        auto prepool = [&](auto run) {
            // Each pool gets a fresh collection with a single segment of weight 1, so its total
            // reads 1.00 once that pool alone is done.
            Common::ProgressCollection progress;
            progress.RegisterSegment(kObjectPoolSegment, 1.0f);
            // A failure is remembered, and the remaining pools are still filled. SetUp itself does
            // not fail; the first test checks this flag.
            pooled &= run(progress, kObjectPoolSegment);
        };
        prepool([&](Common::ProgressCollection& p, int32_t s) {
            return Prepool<BattleUnitPool, BattleUnitAssetSet>(
                engine(), kFrame, host, "BattleAssetSet/BattleUnitAssetSet", p, s, lines);
        });
        prepool([&](Common::ProgressCollection& p, int32_t s) {
            return Prepool<EffectPool, EffectAssetSet>(engine(), kFrame, host,
                                                       "BattleAssetSet/EffectAssetSet", p, s, lines);
        });
        prepool([&](Common::ProgressCollection& p, int32_t s) {
            return Prepool<ItemPool, ItemAssetSet>(engine(), kFrame, host, "BattleAssetSet/ItemAssetSet", p,
                                                   s, lines);
        });
        prepool([&](Common::ProgressCollection& p, int32_t s) {
            return Prepool<BulletPool, BulletAssetSet>(engine(), kFrame, host,
                                                       "BattleAssetSet/BulletAssetSet", p, s, lines);
        });
    }
    // The pools are emptied before the host that carries them is destroyed, and one more step runs
    // after that while the engine is still up, before the base class tears down.
    void TearDown() override {
        // Everything goes again, as at the end of a battle.
        host->GetComponent<BattleUnitPool>()->RemoveAllPool();
        host->GetComponent<EffectPool>()->RemoveAllPool();
        host->GetComponent<ItemPool>()->RemoveAllPool();
        host->GetComponent<BulletPool>()->RemoveAllPool();
        engine::Object::Destroy(host);
        Step();
        ContentTest::TearDown();
    }
    // Each pattern in order, anywhere in the lines.
    static void ExpectInOrder(const std::vector<std::string>& report,
                              const std::vector<std::string>& patterns) {
        // The lines are joined with newlines, and a dot does not match a newline here, so a
        // pattern with .* stays inside one report line.
        std::string text;
        for (const std::string& line : report) text += line + "\n";
        size_t from = 0;
        for (const std::string& pattern : patterns) {
            std::smatch match;
            const std::string rest = text.substr(from);
            // A failed assertion leaves this helper, not the test that called it, so the later
            // patterns are skipped while the test goes on.
            ASSERT_TRUE(std::regex_search(rest, match, std::regex(pattern))) << pattern << " in\n" << rest;
            // The next search starts right after this match, which is what enforces the order.
            // Other text may lie in between.
            from += static_cast<size_t>(match.position(0) + match.length(0));
        }
    }

    engine::GameObject* host = nullptr;
    std::vector<std::string> lines;
    // Starts true and is combined with each pool's result, so it stays false after one failure.
    bool pooled = true;
};

TEST_F(SampleBattleContentTest, EachPoolPrepoolsEveryTemplateOfItsSetWithItsInitialCount) {
    EXPECT_TRUE(pooled);
    // The counts come from the lines gathered in SetUp, in the order the pools were filled: units,
    // effects, items, bullets.
    ExpectInOrder(
        lines, {"BattleUnitPool Prefab name:SampleEnemy, count:3", "BattleUnitPool pre-pooled, progress 1.00",
                "EffectPool Prefab name:HitEffect, count:4", "ItemPool Prefab name:SampleCoin, count:2",
                "BulletPool Prefab name:SampleBullet, count:384", "BulletPool pre-pooled, progress 1.00"});
    for (const std::string& error : log().Messages(engine::LogType::Error)) ADD_FAILURE() << error;
}

// The enemy's body takes the EMP its unit sends, its turret is immune and keeps shooting.
TEST_F(SampleBattleContentTest, TheBuffTableRunsOnAPooledEnemysUnitPartsAndGuns) {
    std::vector<std::string> report;
    ASSERT_TRUE(RunBuffReport(host, kFrame, report));
    ExpectInOrder(report, {"Body holds 2 buffs, HP [0-9]+ of 120, shooting banned",
                           "Turret holds 1 buffs, HP [0-9]+ of 80, shooting allowed"});
}

// The unit flies in, works, is destroyed; its destroy action plays effects and shakes the camera through the
// effect player, and the unit manager gives it back to the pool.
TEST_F(SampleBattleContentTest, APooledEnemyLivesItsLifeUnderTheBattlesManagersAndGoesBackToThePool) {
    bool ok = false;
    const std::vector<std::string> report =
        RunBattleFlyThrough(engine(), kFrame, kBattleId, host->GetComponent<BattleUnitPool>(), ok);
    EXPECT_TRUE(ok);
    // The states must appear in the order 4, 7, 8 before the release. The last pattern needs at
    // least one effect still on show, because its count may not begin with 0.
    ExpectInOrder(
        report, {"battle fly-through: f=[0-9]+ u=1 step=0 state=4", "state=7", "state=8",
                 "released to the pool by the unit manager", "[1-9][0-9]* effects on show, camera shaking"});
}

TEST_F(SampleBattleContentTest, EverySampleFighterBuildsWithItsAddOns) {
    bool ok = false;
    const std::vector<std::string> report =
        RunFighterBuild(engine(), kFrame, kBattleId, host->GetComponent<BattleUnitPool>(),
                        host->GetComponent<BulletPool>(), ok);
    EXPECT_TRUE(ok);
    ExpectInOrder(report, {"fighters: Fighter_1 built with 10 emitting parts.*: ok"});
    // Checks every line, so a fighter without a template or a table that cannot be read fails here
    // too, along with any fighter reported as broken.
    for (const std::string& line : report) EXPECT_TRUE(line.ends_with(": ok")) << line;
}

}  // namespace
