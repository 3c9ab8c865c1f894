#include "main/BattleFlyThrough.h"

#include <algorithm>
#include <memory>

#include "battle/actors/FighterAddOns.h"
#include "battle/actors/PlayerAircraft.h"
#include "battle/core/BattleEntity.h"
#include "battle/core/BattleUnit.h"
#include "battle/core/BattleUnitAI.h"
#include "battle/core/BattleUnitPool.h"
#include "config/BattleUnitConfig.h"
#include "config/GameConst.h"
#include "config/UnitData.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetTypes.h"
#include "engine/core/Engine.h"
#include "engine/json/Json.h"
#include "engine/path/PathData.h"
#include "engine/path/VertexPath.h"
#include "engine/text/Format.h"

namespace arclane {

namespace {

constexpr const char* kUnitName = "SampleEnemy";
constexpr const char* kEnterPath = "Paths/sample_enter";
constexpr const char* kExitPath = "Paths/sample_exit";
constexpr const char* kWalkPath = "Paths/sample_walk";

std::string ConfigText(const std::string& key) {
    auto* text = engine::AssetCatalog::LoadAsset<engine::TextAsset>("Config_QUILLON/" + key);
    return text != nullptr ? std::string(text->text()) : std::string();
}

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
        held = config.GetEntityLevel(id, level, unitName);
        return *held;
    }
    const BattleBuffDef* GetBattleBuffDef(int32_t) override { return nullptr; }
    BattleUnitConfig config;
    BattleUnitConfig::LevelPtr held;
};

// The least of a battle host: the whole field is in view, nothing is paused, there is no player.
class Host : public IBattleManager, public IObjManagerProxy, public IEffectPlayer {
public:
    Host(int32_t battleId, BattleUnitPool* units, BulletPool* bullets = nullptr)
        : battleId_(battleId), units_(units), bullets_(bullets) {}
    // IBattleManager
    void AddUnit(BattleUnit*) override {}
    void RemoveUnit(BattleUnit*) override {}
    int32_t id() const override { return battleId_; }
    EffectPool* effectPool() const override { return nullptr; }
    BulletPool* bulletPool() const override { return bullets_; }
    ItemPool* itemPool() const override { return nullptr; }
    BattleUnitPool* unitPool() const override { return units_; }
    UnitPathManager* pathManager() const override { return nullptr; }
    BattleUnitManager* unitManager() const override { return nullptr; }
    BackgroundManager* bgManager() const override { return nullptr; }
    int32_t GenerateObjectUniqueId() override { return ++counter_; }
    bool IsInBattleFrustum(const engine::Vector3&) const override { return true; }
    engine::Vector3 BattleViewportToWorldPos(const engine::Vector2&) const override { return {}; }
    engine::Vector3 RandomBattleViewportToWorldPos(const engine::Vector2&,
                                                   const engine::Vector2&) const override {
        return {};
    }
    engine::Light* GetMainLight() const override { return nullptr; }
    void HandleAnimationEvent(BattleUnit*, const std::string&) override {}
    void HandleFeedbackEffectEvent(BattleUnit*, const std::string&) override {}
    bool IsPaused() const override { return false; }
    StageState GetCurrState() const override { return StageState::Normal; }
    bool IsBattlingState() const override { return true; }
    bool IsFlyingState() const override { return true; }
    bool IsParkourState() const override { return false; }
    bool CanMoveCamera() const override { return false; }
    bool CanSwitchTimeScale() const override { return false; }
    void StartSprint(std::function<void()>) override {}
    float GetBackgroundMoveSpeed() const override { return 0.0f; }
    engine::Transform* GetNextEndPoint(float) const override { return nullptr; }
    IPlayerAircraft* player() const override { return nullptr; }
    ActorObject* actor() const override { return nullptr; }
    RewardSource currRewardSource() const override { return static_cast<RewardSource>(0); }
    float combatPowerRatio() const override { return 1.0f; }
    bool IsGuideStage() const override { return false; }
    bool StageHasEvent() const override { return false; }
    const std::vector<StageData::WaveConf>* eventWaveConfs() const override { return nullptr; }
    bool HasEnemiesAhead(float, float) const override { return false; }
    // IObjManagerProxy
    bool IsBattleUnitInScreen(BattleUnit*, bool, bool) override { return true; }
    engine::Camera* stageCamera() const override { return nullptr; }
    engine::Transform* GetUnitLandRoot() const override { return nullptr; }
    IBattleEntity* GetClosestTarget(int32_t, const engine::Vector3&, float,
                                    const std::vector<IBattleEntity*>*) override {
        return nullptr;
    }
    PlayerAircraft* CurPlayer() const override { return nullptr; }
    void AddBullet(BattleBullet*) override {}
    void RemoveBullet(BattleBullet*) override {}
    void AddEffect(BattleEffect*) override {}
    void RemoveEffect(BattleEffect*) override {}
    engine::Transform* GetEffectLandRoot() const override { return nullptr; }
    // IEffectPlayer: the run is silent and shows nothing.
    void CameraShake(float, CameraShakeLevel) override {}
    void PlaySingleSoundByClipName(const std::string&, bool) override {}
    void PlaySingleSound(const std::string&, bool) override {}
    engine::AudioSource* PlayMultipleSoundClipName(const std::string&, engine::AudioSource*) override {
        return nullptr;
    }
    engine::AudioSource* PlayMultipleSound(const std::string&, engine::AudioSource*) override {
        return nullptr;
    }
    void DespawnMultipleAudioSource(engine::AudioSource*) override {}
    void TapticEngineImpact(Kestrum::Native::ImpactFeedback) override {}
    BattleEffect* PlayEffect(engine::GameObject*, engine::Transform*, bool) override { return nullptr; }
    BattleEffect* PlayEffect(const std::string&, engine::Transform*, bool) override { return nullptr; }
    BattleEffect* PlayLandEffect(engine::GameObject*, engine::Transform*, bool) override { return nullptr; }
    BattleEffect* PlayLandEffect(const std::string&, engine::Transform*, bool) override { return nullptr; }

private:
    int32_t battleId_;
    BattleUnitPool* units_;
    BulletPool* bullets_;
    int32_t counter_ = 0;
};

}  // namespace

std::vector<std::string> RunBattleFlyThrough(engine::Engine& engine, float dt, int32_t battleId,
                                             BattleUnitPool* units, bool& ok) {
    std::vector<std::string> lines;
    ok = false;
    BattleUnit* unit = units != nullptr ? units->GetByName(kUnitName) : nullptr;
    auto enter = LoadPath(kEnterPath);
    if (unit == nullptr || !enter) {
        lines.push_back(engine::Format("battle fly-through: no {0} or no path {1}", kUnitName, kEnterPath));
        return lines;
    }
    ModelProxy model;
    Host host(battleId, units);
    unit->Ready();
    unit->Init(&model, &host, &host, &host);
    unit->InitProperties(BattleObjectId(0, 1, -1, -1), BattleObjectNodePath::Root(), 1,
                         BattleUnitProperty(1, 1, false));
    auto data = std::make_shared<StandardUnitAI::Data>();
    data->walkCD = {1.0f, 2.0f};
    data->walkVertexPath = LoadPath(kWalkPath);
    data->enterVertexPath = enter;
    data->exitVertexPath = LoadPath(kExitPath);
    data->unitDuring = 2.0f;
    unit->SetAI(std::make_unique<StandardUnitAI>(unit, data));
    unit->transform()->SetLocalPosition(enter->GetPointAtDistance(0.0f));
    unit->SetState(BattleUnit::State::Pose);

    // Nothing shoots back here: once the unit has worked a while, it is destroyed outright.
    const int32_t destroyAt = static_cast<int32_t>(4.0f / dt);
    std::string last;
    for (int32_t frame = 1; frame <= destroyAt * 2; ++frame) {
        engine.Step(dt);
        if (frame == destroyAt) unit->ForceDestroy();
        unit->UpdateState(dt);
        int64_t hp = 0;
        for (const auto& e : unit->entities()) hp += std::max<int64_t>(e->hp, 0);
        const engine::Vector3 at = unit->transform()->position();
        const std::string now =
            engine::Format("u={0} step={1} state={2} hp={3}", unit->uniqueId(), unit->curStep(),
                           static_cast<int32_t>(unit->GetCurState()), hp);
        if (now != last)
            lines.push_back(
                engine::Format("battle fly-through: f={0} {1} at ({2:F2}, {3:F2})", frame, now, at.x, at.z));
        last = now;
        if (unit->IsDied()) {
            unit->Clear();
            units->Release(unit, unit->notReusable());
            ok = unit->isReleased();
            lines.push_back(engine::Format("battle fly-through: f={0} released to the pool", frame));
            break;
        }
    }
    return lines;
}

namespace {

// The ids of the content's fighters ("fighter_def"); none when the table is missing or unreadable.
std::vector<int32_t> FighterIds(std::vector<std::string>& lines) {
    std::vector<int32_t> ids;
    boost::json::value table;
    std::string error;
    if (!engine::json::TryParse(ConfigText("fighter_def"), table, &error) || !table.is_object()) {
        lines.push_back(engine::Format("fighters: the fighter table cannot be read: {0}", error));
        return ids;
    }
    const boost::json::value* rows = table.as_object().if_contains("array");
    if (rows == nullptr || !rows->is_array()) return ids;
    for (const boost::json::value& row : rows->as_array())
        if (row.is_object())
            if (const boost::json::value* id = row.as_object().if_contains("id");
                id != nullptr && id->is_int64())
                ids.push_back(static_cast<int32_t>(id->as_int64()));
    return ids;
}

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
    ok = true;
    const std::vector<int32_t> ids = FighterIds(lines);
    if (ids.empty()) {
        lines.push_back("fighters: no fighter in the fighter table");
        ok = false;
        return lines;
    }
    ModelProxy model;
    Host host(battleId, units, bullets);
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
        auto* fighter = units != nullptr ? dynamic_cast<PlayerAircraft*>(units->GetByName(name)) : nullptr;
        if (fighter == nullptr) {
            lines.push_back(engine::Format("fighters: {0} has no player fighter template", name));
            ok = false;
            continue;
        }
        fighter->Ready();
        fighter->Init(&model, &host, &host, &host);
        fighter->InitProperties(BattleObjectId(0, 1, -1, -1), BattleObjectNodePath::Root(), 1,
                                BattleUnitProperty(0, 0, false));
        fighter->SetState(BattleUnit::State::Ready);
        fighter->InitPosition();
        fighter->ResetUAV();
        fighter->AddUAV(kDroneTemplate, 1);
        fighter->AddUAV(kDroneTemplate, 2);
        fighter->AddArmorUnit(kArmorTemplate);
        fighter->AddExtension(1, &ring);
        fighter->AddExtension(2, nullptr);
        // A plain shield lives by the fighter's revival shield times, none here: it ends on the first step.
        const bool shield = fighter->extensionCount() == 2 && fighter->curEntity() != nullptr &&
                            fighter->curEntity()->IgnoreDamage;
        fighter->SetState(BattleUnit::State::Normal);
        fighter->SetFlyingState(FlyingState::Ready);
        for (int32_t frame = 0; frame < static_cast<int32_t>(1.0f / dt); ++frame) {
            engine.Step(dt);
            fighter->UpdateState(dt);
        }
        UltimateSkillData laser, bomb;
        laser.def.id = UltimateSkillId::Laser;
        bomb.def.id = UltimateSkillId::MegaBomb;
        const bool drones = fighter->uav_Left() != nullptr && fighter->uav_Right() != nullptr;
        const bool ultimates =
            fighter->CanReleaseUltimateSkill(laser) && fighter->CanReleaseUltimateSkill(bomb);
        auto* satellite = fighter->FetchSatellite();
        const size_t ringBullets = satellite != nullptr ? satellite->bullets().size() : 0;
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
        fighter->Clear();
        units->Release(fighter, false);
    }
    return lines;
}

}  // namespace arclane
