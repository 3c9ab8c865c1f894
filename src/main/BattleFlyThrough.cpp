/*
 * Runs two scripted battle checks and returns their findings as text lines with an ok flag.
 * RunBattleFlyThrough flies one unit in, destroys it and waits for the unit manager to release it;
 * RunFighterBuild equips each listed fighter and tests that the parts are present. Both create a
 * model proxy, a host and then a BattleScene, so the scene is destroyed first, while the host its
 * managers were given still exists. Each frame steps the engine first and the scene's managers
 * after it.
 */
#include "main/BattleFlyThrough.h"

#include <algorithm>
#include <memory>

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
#include "battle/core/BattleUnit.h"
#include "battle/core/BattleUnitAI.h"
#include "battle/core/BattleUnitPool.h"
#include "battle/core/BulletUpdater.h"
#include "battle/core/EffectPool.h"
#include "battle/core/EmittingSystem.h"
#include "battle/core/GameTimer.h"
#include "battle/core/MulticoreMono.h"
#include "config/BaseConfig.h"
#include "config/BattleUnitConfig.h"
#include "config/GameConst.h"
#include "config/UnitData.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetTypes.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/json/Json.h"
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
#include "main/BattleHostStandIn.h"
#include "stage/BatchFactory.h"

namespace arclane {

namespace {

constexpr const char* kUnitName = "SampleEnemy";
constexpr const char* kEnterPath = "Paths/sample_enter";
constexpr const char* kExitPath = "Paths/sample_exit";
constexpr const char* kWalkPath = "Paths/sample_walk";

// A missing asset gives empty text rather than an error, so it is up to the parser that receives
// the text to notice.
std::string ConfigText(const std::string& key) {
    auto* text = engine::AssetCatalog::LoadAsset<engine::TextAsset>("Config_QUILLON/" + key);
    return text != nullptr ? std::string(text->text()) : std::string();
}

// Returns null when the asset is missing. The fly-through insists on the enter path only; the walk
// and exit paths go into the AI data as they come.
std::shared_ptr<const engine::VertexPath> LoadPath(const std::string& name) {
    auto* asset = engine::AssetCatalog::LoadAsset<engine::RecordAsset<engine::VertexPathData>>(
        std::string(GameConst::PathDataBasePath) + name);
    if (asset == nullptr) return nullptr;
    return std::make_shared<const engine::VertexPath>(engine::VertexPath::FromData(asset->value));
}

// The entity levels of the content's unit table.
class ModelProxy : public IBattleModelProxy {
public:
    ModelProxy() { config.FromJson(ConfigText("entity_property"), ConfigText("entity_property_levels")); }
    const UnitData::EntityLevel& GetEntityLevel(int32_t id, int32_t level,
                                                const std::string& unitName) override {
        // The returned reference points at the record in held, and the next call replaces held, so
        // a caller should not count on a reference after asking for another level.
        held = config.GetEntityLevel(id, level, unitName);
        return *held;
    }
    // These runs have no buff table: each id gives null.
    const BattleBuffDef* GetBattleBuffDef(int32_t) override { return nullptr; }
    BattleUnitConfig config;
    BattleUnitConfig::LevelPtr held;
};

using Host = BattleHostStandIn;

// The battle's scene managers, wired under the battle id as the stage does at framework set-up: the unit,
// effect and bullet managers with their land roots, the stage camera with its shaker (a top-down one of the
// scene's own unless one is given), the object-manager proxy and then the effect player. Everything the
// scene made goes again when it ends.
class BattleScene {
public:
    BattleScene(int32_t battleId, Host& host, engine::Camera* stageCamera = nullptr,
                IBattleUnitEventHandler* unitEvents = nullptr)
        : battleId_(battleId) {
        root_ = engine::GameObject::Create("[BattleScene]");
        units_ = Manager<BattleUnitManager>("UnitManager");
        effects_ = Manager<EffectManager>("EffectManager");
        bullets_ = Manager<BulletManager>("BulletManager");
        engine::Camera* camera = stageCamera;
        // A camera passed in is not parented to root_, so the destructor leaves it alone. Its
        // shaker may be absent, which is why shaking() tests for null.
        if (camera != nullptr) {
            shake_ = camera->gameObject()->GetComponent<CameraShake>();
        } else {
            engine::GameObject* cameraGo = engine::GameObject::Create("StageCamera");
            cameraGo->transform()->SetParent(root_->transform(), false);
            // Looks straight down on the x-z plane from a height of 20, the same two axes the
            // fly-through prints as the unit's position.
            cameraGo->transform()->SetPosition({0.0f, 20.0f, 0.0f});
            cameraGo->transform()->SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
            camera = cameraGo->AddComponent<engine::Camera>();
            camera->SetOrthographic(true);
            camera->SetOrthographicSize(10.0f);
            camera->SetAspect(9.0f / 16.0f);
            shake_ = cameraGo->AddComponent<CameraShake>();
        }

        // All three managers and the camera exist by now. The order matters further down too: the
        // proxy's Init takes each of them, and the effect player's Init takes the shaker found or
        // made above.
        host.SetUnitManager(units_);
        units_->Init(unitEvents, &host);
        units_->unitCamera = camera;
        effects_->Init(&host);
        bullets_->Init(&host);
        proxy_ = std::make_shared<ObjManagerProxy>();
        ObjManagerProxy::Register(battleId, proxy_);
        player_ = std::make_shared<EffectPlayer>();
        EffectPlayer::Register(battleId, player_);
        proxy_->Init(units_, bullets_, effects_, camera);
        player_->Init(&host, shake_);
        // Created paused, the managers run together once the battle does.
        SetManagersPause(false);
    }
    // The managers are cleared while their objects still exist. Null then replaces both entries
    // under the battle id, and root_ goes last because the managers are components beneath it. Two
    // scenes with the same id should not overlap, since the first to end would clear the id for
    // both.
    ~BattleScene() {
        effects_->Clear();
        bullets_->Clear();
        units_->Clear();
        ObjManagerProxy::Register(battleId_, nullptr);
        EffectPlayer::Register(battleId_, nullptr);
        engine::Object::Destroy(root_);
    }
    // A copy would run the destructor a second time on the same root object and battle id.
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
    // Creates a named child of root_ and adds the manager to it. The requires test is settled at
    // compile time: a manager type with a landRoot member gets a child object for it, and a type
    // without one still compiles.
    template <class M>
    M* Manager(const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(root_->transform(), false);
        M* m = go->AddComponent<M>();
        if constexpr (requires { m->landRoot; }) {
            engine::GameObject* landRoot = engine::GameObject::Create("LandRoot");
            landRoot->transform()->SetParent(go->transform(), false);
            m->landRoot = landRoot->transform();
        }
        return m;
    }

    int32_t battleId_;
    // The scene's objects hang under root_, so the raw pointers below are not deleted one by one
    // and must not be used once root_ is destroyed. The proxy and effect player are not components
    // and are held by shared pointers instead.
    engine::GameObject* root_ = nullptr;
    BattleUnitManager* units_ = nullptr;
    EffectManager* effects_ = nullptr;
    BulletManager* bullets_ = nullptr;
    CameraShake* shake_ = nullptr;
    std::shared_ptr<ObjManagerProxy> proxy_;
    std::shared_ptr<EffectPlayer> player_;
};

}  // namespace

std::vector<std::string> RunBattleFlyThrough(engine::Engine& engine, float dt, int32_t battleId,
                                             BattleUnitPool* units, bool& ok) {
    std::vector<std::string> lines;
    // Stays false on each path but one: the unit has left the manager and reports itself released.
    // A missing unit or path, or running out of frames, therefore counts as failure.
    ok = false;
    BattleUnit* unit = units != nullptr ? units->GetByName(kUnitName) : nullptr;
    auto enter = LoadPath(kEnterPath);
    if (unit == nullptr || !enter) {
        lines.push_back(engine::Format("battle fly-through: no {0} or no path {1}", kUnitName, kEnterPath));
        return lines;
    }
    ModelProxy model;
    Host host(battleId, units);
    BattleScene scene(battleId, host);
    // Properties, AI, position and state are all in place before AddUnit hands the unit over, so
    // the manager's first update finds it complete.
    unit->Ready();
    unit->Init(&model, &host, scene.proxy(), scene.effects());
    unit->InitProperties(BattleObjectId(0, 1, -1, -1), BattleObjectNodePath::Root(), 1,
                         BattleUnitProperty(1, 1, false));
    auto data = std::make_shared<StandardUnitAI::Data>();
    data->walkCD = {1.0f, 2.0f};
    data->walkVertexPath = LoadPath(kWalkPath);
    data->enterVertexPath = enter;
    data->exitVertexPath = LoadPath(kExitPath);
    data->unitDuring = 2.0f;
    unit->SetAI(std::make_unique<StandardUnitAI>(unit, data));
    // Distance 0 is the start of the enter path, so the unit begins where its flight does.
    unit->transform()->SetLocalPosition(enter->GetPointAtDistance(0.0f));
    unit->SetState(BattleUnit::State::Pose);
    scene.units()->AddUnit(unit);

    // Nothing shoots back here: once the unit has worked a while, it is destroyed outright, and the unit
    // manager retires it in the frame after it died.
    const int32_t destroyAt = static_cast<int32_t>(4.0f / dt);
    std::string last;
    // With dt = 0.25, destroyAt is 16: the unit is destroyed in frame 16 and the loop gives up
    // after frame 32. A dt above 4 makes destroyAt 0, so no frame runs and ok stays false.
    for (int32_t frame = 1; frame <= destroyAt * 2; ++frame) {
        engine.Step(dt);
        // Falls between the engine's step and the managers', so the managers' update in this same
        // frame already meets the destroyed unit.
        if (frame == destroyAt) unit->ForceDestroy();
        scene.Step(dt);
        // Tested before the status is read below, so no status line describes a unit the manager
        // has let go. Leaving the manager is not enough for success: isReleased decides ok.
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
        // Negative hit points count as 0, so one overkilled entity does not hide what the others
        // have left: 30 and -5 add up to 30, not 25.
        for (const auto& e : unit->entities()) hp += std::max<int64_t>(e->hp, 0);
        const engine::Vector3 at = unit->transform()->position();
        const std::string now =
            engine::Format("u={0} step={1} state={2} hp={3}", unit->uniqueId(), unit->curStep(),
                           static_cast<int32_t>(unit->GetCurState()), hp);
        // last starts empty, so the first frame is reported unless the unit has already gone.
        // Position is not part of the compared text, so movement alone adds no line.
        if (now != last)
            lines.push_back(
                engine::Format("battle fly-through: f={0} {1} at ({2:F2}, {3:F2})", frame, now, at.x, at.z));
        last = now;
    }
    return lines;
}

namespace {

// The ids of the content's fighters ("fighter_def"); none when the table is missing or unreadable.
std::vector<int32_t> FighterIds(std::vector<std::string>& lines) {
    std::vector<int32_t> ids;
    boost::json::value table;
    std::string error;
    // Text that does not parse, or parses to something other than an object, adds a line here. A
    // missing or non-array "array" member adds none; the caller reports the empty list in either
    // case.
    if (!engine::json::TryParse(ConfigText("fighter_def"), table, &error) || !table.is_object()) {
        lines.push_back(engine::Format("fighters: the fighter table cannot be read: {0}", error));
        return ids;
    }
    const boost::json::value* rows = table.as_object().if_contains("array");
    if (rows == nullptr || !rows->is_array()) return ids;
    // Rows without an integer id are skipped silently. is_int64 tests the stored kind and does not
    // convert, so an id of 3 is taken while 3.0 or "3" is passed over.
    for (const boost::json::value& row : rows->as_array())
        if (row.is_object())
            if (const boost::json::value* id = row.as_object().if_contains("id");
                id != nullptr && id->is_int64())
                ids.push_back(static_cast<int32_t>(id->as_int64()));
    return ids;
}

// Counts the slots that yield an emitting system, not the list's length: three slots with one
// empty give 2. A null entity gives 0, so the report line can be built without a current entity.
int32_t EmittingParts(BattleEntity* main) {
    int32_t n = 0;
    if (main != nullptr)
        for (int32_t i = 0; i < static_cast<int32_t>(main->m_EmittingSysList.size()); ++i)
            if (main->GetEmittingSys(i) != nullptr) ++n;
    return n;
}

}  // namespace

std::vector<std::string> RunFighterBuild(engine::Engine& engine, float dt, int32_t battleId,
                                         BattleUnitPool* units, BulletPool* bullets, bool& ok) {
    std::vector<std::string> lines;
    // Starts true and is only ever cleared. One broken or missing fighter does not stop the loop,
    // so the others still get their own line.
    ok = true;
    const std::vector<int32_t> ids = FighterIds(lines);
    // An empty list is a failure; otherwise a run that checked nothing would pass. It returns
    // before the random state is saved, so there is nothing to restore.
    if (ids.empty()) {
        lines.push_back("fighters: no fighter in the fighter table");
        ok = false;
        return lines;
    }
    // The checks are a report: the run after them draws from the shared random sequence as if they had
    // not been made, however many fighters the table holds.
    const engine::Random::State randomState = engine::Random::state();
    ModelProxy model;
    Host host(battleId, units, bullets);
    BattleScene scene(battleId, host);
    // Declared outside the loop because fighters are given its address. Its bulletCount of 3 is
    // also the number the satellite ring is compared with at the end.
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
        // The cast turns a unit of another type into null, so a wrong template and a missing one,
        // or no pool at all, end in the same report line.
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
        // The two drones differ only in the number 1 or 2, and the check below wants both uav_Left
        // and uav_Right filled.
        fighter->AddUAV(kDroneTemplate, 1);
        fighter->AddUAV(kDroneTemplate, 2);
        fighter->AddArmorUnit(kArmorTemplate);
        fighter->AddExtension(1, &ring);
        // The plain shield, which takes no configuration. With the satellite above it makes 2
        // extensions now; after the stepped frames the count should be 1.
        fighter->AddExtension(2, nullptr);
        // A plain shield lives by the fighter's revival shield times, none here: it ends on the first step.
        const bool shield = fighter->extensionCount() == 2 && fighter->curEntity() != nullptr &&
                            fighter->curEntity()->IgnoreDamage;
        // Comes after the shield was read into a local, because the frames below end the shield
        // and it could no longer be seen.
        fighter->SetState(BattleUnit::State::Normal);
        fighter->SetFlyingState(FlyingState::Ready);
        // About one second of frames, rounded down: dt = 0.25 gives 4, and dt = 0.3 gives 3. A dt
        // above 1 gives none, and the shield would then still be counted.
        for (int32_t frame = 0; frame < static_cast<int32_t>(1.0f / dt); ++frame) {
            engine.Step(dt);
            scene.Step(dt);
        }
        // Only the ids are filled in; the fighter is asked whether it could release each skill,
        // and neither is released.
        UltimateSkillData laser, bomb;
        laser.def.id = UltimateSkillId::Laser;
        bomb.def.id = UltimateSkillId::MegaBomb;
        const bool drones = fighter->uav_Left() != nullptr && fighter->uav_Right() != nullptr;
        const bool ultimates =
            fighter->CanReleaseUltimateSkill(laser) && fighter->CanReleaseUltimateSkill(bomb);
        auto* satellite = fighter->FetchSatellite();
        // Without a satellite the count is 0, which fails the comparison with 3 instead of reading
        // through a null pointer.
        const size_t ringBullets = satellite != nullptr ? satellite->bullets().size() : 0;
        // extensionCount has to be exactly 1 here, while the shield flag remembers the earlier
        // count of 2. Together they show that the shield appeared and then ended.
        const bool built = drones && fighter->armorCount() == 1 && shield && fighter->extensionCount() == 1 &&
                           ultimates && ringBullets == static_cast<size_t>(ring.bulletCount);
        lines.push_back(engine::Format(
            "fighters: {0} built with {1} emitting parts, drones {2}, armour {3}, extensions {4} (satellite "
            "ring of "
            "{5} bullets), shield {6}, ultimate parts {7}, HP {8}: {9}",
            name, EmittingParts(fighter->curEntity()), drones ? 2 : 0, fighter->armorCount(),
            fighter->extensionCount(), static_cast<int32_t>(ringBullets), shield ? "shown" : "missing",
            ultimates ? "ready" : "missing", fighter->hpMAX(), built ? "ok" : "broken"));
        ok &= built;
        // All fighters share one scene, so each is taken out before the next is built. Its parts
        // and counts have been read by then.
        scene.units()->RemoveUnit(fighter);
    }
    // The loop has no return in it, so each run that saved the state gets here. An early return
    // added above would have to restore the state as well.
    engine::Random::SetState(randomState);
    return lines;
}

}  // namespace arclane
