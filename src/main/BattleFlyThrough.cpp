#include "main/BattleFlyThrough.h"

#include <algorithm>
#include <memory>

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
    Host(int32_t battleId, BattleUnitPool* units) : battleId_(battleId), units_(units) {}
    // IBattleManager
    void AddUnit(BattleUnit*) override {}
    void RemoveUnit(BattleUnit*) override {}
    int32_t id() const override { return battleId_; }
    EffectPool* effectPool() const override { return nullptr; }
    BulletPool* bulletPool() const override { return nullptr; }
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

}  // namespace arclane
