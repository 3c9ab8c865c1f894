#pragma once

// Test doubles of the battle's host (the stage side) and a content fixture, for the battle core's tests.

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "battle/core/BattleCoreTypes.h"
#include "battle/core/BattleEffect.h"
#include "battle/core/BattleSeams.h"
#include "battle/core/BattleUnit.h"
#include "battle/core/EffectPool.h"
#include "battle/core/MulticoreMono.h"
#include "config/BattleUnitConfig.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "foundation/AudioManager.h"
#include "foundation/FoundationTypes.h"
#include "foundation/ResourceManager.h"
#include "support/BattleHostDouble.h"
#include "support/EngineFixture.h"
#include "support/SceneLoadLayer.h"

namespace battle_test {

inline std::string SourceDir() {
    const char* dir = std::getenv("ARCLANE_SOURCE_DIR");
    return dir != nullptr ? dir : ".";
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The foundation's asset access straight over the engine's catalog, scene loads included.
class CatalogLayer : public testsupport::SceneLoadLayer {};

// The configuration the core reads, over the sample entity tables: the content folder's files, or the texts
// of the entity property and level tables as another source gives them (the asset catalog).
class FakeModelProxy : public IBattleModelProxy {
public:
    FakeModelProxy()
        : FakeModelProxy(ReadFile(SourceDir() + "/content/Config_QUILLON/entity_property.json"),
                         ReadFile(SourceDir() + "/content/Config_QUILLON/entity_property_levels.json")) {}
    FakeModelProxy(const std::string& properties, const std::string& levels) {
        config.FromJson(properties, levels);
    }
    const UnitData::EntityLevel& GetEntityLevel(int32_t id, int32_t level,
                                                const std::string& unitName) override {
        held = config.GetEntityLevel(id, level, unitName);
        return *held;
    }
    const BattleBuffDef* GetBattleBuffDef(int32_t) override { return nullptr; }
    BattleUnitConfig config;
    BattleUnitConfig::LevelPtr held;
};

// A battle host that answers the defaults of the hangar's preview battle.
class FakeBattleManager : public testsupport::BattleManagerDouble {
public:
    using BattleManagerDouble::BattleManagerDouble;
};

// The scene managers' facade: an effect list ticked by the test, released to the effect's own battle pool.
class FakeObjManagerProxy : public IObjManagerProxy {
public:
    void AddUnit(BattleUnit*) override {}
    void RemoveUnit(BattleUnit*) override {}
    bool IsBattleUnitInScreen(BattleUnit*, bool, bool) override { return true; }
    engine::Camera* stageCamera() const override { return camera; }
    engine::Transform* GetUnitLandRoot() const override { return nullptr; }
    IBattleEntity* GetClosestTarget(int32_t layer, const engine::Vector3&, float range,
                                    const std::vector<IBattleEntity*>* excludes) override {
        askedLayer = layer;
        askedRange = range;
        askedExcludes = excludes != nullptr ? *excludes : std::vector<IBattleEntity*>{};
        return closest;
    }
    IBattleEntity* closest = nullptr;  // what the target search answers
    int32_t askedLayer = -1;
    float askedRange = 0.0f;
    std::vector<IBattleEntity*> askedExcludes;
    PlayerAircraft* CurPlayer() const override { return nullptr; }
    engine::Transform* CurPlayerTransform() const override { return player; }
    engine::Transform* player = nullptr;  // what units look at and move to
    void AddBullet(BattleBullet*) override {}
    void RemoveBullet(BattleBullet*) override {}
    void AddEffect(BattleEffect* effect) override {
        effectList.emplace_back(effect);
        effect->Play(0.0f);
    }
    void RemoveEffect(BattleEffect* effect) override {
        for (auto it = effectList.begin(); it != effectList.end(); ++it) {
            if (it->Raw() != effect) continue;
            effectList.erase(it);
            effect->Clear();
            MulticoreMono<EffectPool>::Instance(effect->poolCoreId())->Release(effect, false);
            return;
        }
    }
    engine::Transform* GetEffectLandRoot() const override { return nullptr; }
    // What the effect manager does each frame.
    void TickEffects(float dt) {
        std::vector<BattleEffect*> done;
        for (const auto& e : effectList) {
            if (!e) continue;
            e->UpdateState(dt);
            if (!e->IsAlive()) done.push_back(e.get());
        }
        for (BattleEffect* e : done) RemoveEffect(e);
    }
    std::vector<engine::Ptr<BattleEffect>> effectList;
    engine::Camera* camera = nullptr;
};

// Plays effects from the battle's effect pool and sounds through the audio manager.
class FakeEffectPlayer : public IEffectPlayer {
public:
    FakeEffectPlayer(int32_t battleId, IEffectManager* manager) : battleId_(battleId), manager_(manager) {}
    void CameraShake(float, CameraShakeLevel) override {}
    void PlaySingleSoundByClipName(const std::string& clipName, bool isPriority) override {
        PlaySingleSound("Sound/" + clipName, isPriority);
    }
    void PlaySingleSound(const std::string& clipPath, bool isPriority) override {
        if (auto* audio = Veltrane::AudioManager::Instance()) audio->PlaySingleSound(clipPath, isPriority);
    }
    engine::AudioSource* PlayMultipleSoundClipName(const std::string& clipName,
                                                   engine::AudioSource* source) override {
        return PlayMultipleSound("Sound/" + clipName, source);
    }
    engine::AudioSource* PlayMultipleSound(const std::string& clipPath,
                                           engine::AudioSource* source) override {
        auto* audio = Veltrane::AudioManager::Instance();
        return audio != nullptr ? audio->PlayMultipleSound(clipPath, source) : nullptr;
    }
    void DespawnMultipleAudioSource(engine::AudioSource* source) override {
        if (auto* audio = Veltrane::AudioManager::Instance()) audio->DespawnMultipleAudioSource(source);
    }
    void TapticEngineImpact(Kestrum::Native::ImpactFeedback) override {}
    BattleEffect* PlayEffect(engine::GameObject* prefab, engine::Transform* anchor,
                             bool asAnchorChild) override {
        return Place(Pool()->Get(prefab, engine::Vector3::zero(), false), anchor, asAnchorChild);
    }
    BattleEffect* PlayEffect(const std::string& name, engine::Transform* anchor,
                             bool asAnchorChild) override {
        return Place(Pool()->GetByName(name), anchor, asAnchorChild);
    }
    BattleEffect* PlayLandEffect(engine::GameObject* prefab, engine::Transform* anchor,
                                 bool asAnchorChild) override {
        return PlayEffect(prefab, anchor, asAnchorChild);
    }
    BattleEffect* PlayLandEffect(const std::string& name, engine::Transform* anchor,
                                 bool asAnchorChild) override {
        return PlayEffect(name, anchor, asAnchorChild);
    }

private:
    EffectPool* Pool() const { return MulticoreMono<EffectPool>::Instance(battleId_); }
    BattleEffect* Place(BattleEffect* effect, engine::Transform* anchor, bool asAnchorChild) {
        if (effect == nullptr) return nullptr;
        manager_->AddEffect(effect);
        effect->transform()->SetPosition(anchor != nullptr ? anchor->position() : engine::Vector3::zero());
        if (anchor != nullptr && asAnchorChild) effect->transform()->SetParent(anchor, true);
        return effect;
    }
    int32_t battleId_;
    IEffectManager* manager_;
};

// A fresh engine over the program's own content, with the types the templates name.
class ContentTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::RegisterRenderTypes();
        engine::RegisterCameraTypes();
        engine::RegisterAudioTypes();
        engine::RegisterPhysicsTypes();
        RegisterFoundationTypes();
        RegisterBattleCoreTypes();
        ASSERT_TRUE(engine::AssetCatalog::Initialize(SourceDir() + "/content"));
        Veltrane::ResourceManager::SetAssetLayer(std::make_shared<CatalogLayer>());
    }
};

}  // namespace battle_test

namespace battle_test {

// The parts found under a unit, as one step of the given type (the shape most unit tests need).
inline BattleUnitBase::UnitStep StepOf(const std::vector<BattleEntity*>& parts,
                                       BattleUnitBase::StepType type = BattleUnitBase::StepType::Normal,
                                       float duration = 0.0f) {
    BattleUnitBase::UnitStep step;
    for (BattleEntity* e : parts) step.m_Entities.emplace_back(e);
    step.m_Type = type;
    step.m_StepDuration = duration;
    return step;
}

// Every part below the unit as its only step.
inline void GiveOneStep(BattleUnit* unit) {
    unit->m_UnitSteps = {StepOf(unit->gameObject()->GetComponentsInChildren<BattleEntity>(true))};
}

}  // namespace battle_test

#include "engine/path/PathData.h"
#include "engine/path/VertexPath.h"

namespace battle_test {

// A unit path of the content ("PathData/" + its table name), none when the asset is missing.
inline std::shared_ptr<const engine::VertexPath> LoadPath(const std::string& name) {
    auto* asset =
        engine::AssetCatalog::LoadAsset<engine::RecordAsset<engine::VertexPathData>>("PathData/" + name);
    if (asset == nullptr) return nullptr;
    return std::make_shared<const engine::VertexPath>(engine::VertexPath::FromData(asset->value));
}

}  // namespace battle_test

namespace battle_test {

// A unit of one part (a child object named "Part") as its only step.
template <class U = BattleUnit>
U* UnitWithOnePart(const char* name = "Unit") {
    engine::GameObject* root = engine::GameObject::Create(name);
    engine::GameObject* part = engine::GameObject::Create("Part");
    part->transform()->SetParent(root->transform(), false);
    part->AddComponent<BattleEntity>();
    U* unit = root->AddComponent<U>();
    GiveOneStep(unit);
    return unit;
}

}  // namespace battle_test
