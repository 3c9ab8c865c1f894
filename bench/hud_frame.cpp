// The battle window's own frame over the program's template: the fighter's widget, N enemies of four parts
// each with a bar on every part, and every part at the cap of 8 damage numbers (one more asked for each
// frame, which the cap refuses until one ends). One frame is the engine's frame (the window's poll of its
// read-outs and widgets, the damage numbers' flight, the tweens) plus, in the "hits" runs, one HP change on
// every part (each redraws its bar and asks for a number). Reported: ns per frame, its ratio to the battle
// frame's goal of 1 ms (bench_battle_frame reports the battle against the same goal) and to a 60 Hz frame,
// and the texts the window rebuilt per frame (counted in a separate, untimed pass: the window redraws a
// read-out only when its value changed, so a frame without hits rebuilds nothing).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/actors/BattleDamageText.h"
#include "battle/actors/BattleTextPool.h"
#include "battle/actors/FighterAddOns.h"
#include "battle/actors/PlayerAircraft.h"
#include "battle/core/BattleCoreTypes.h"
#include "battle/core/BattleEntity.h"
#include "battle/core/BattleSeams.h"
#include "battle/core/BattleUnit.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITypes.h"
#include "foundation/FoundationTypes.h"
#include "stage/BattleData.h"
#include "stage/StageControllerBase.h"
#include "ui/framework/TextLocalization.h"
#include "ui/screens/stage/BattleVC.h"
#include "ui/screens/stage/UnitInfoWidgets.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int32_t kParts = 4;
// A thousandth of a part's HP: every hit moves its percentage text.
constexpr int64_t kHit = 1000;
constexpr double kBattleFrameGoalNs = 1e6;
constexpr double kFrameNs = 1e9 / 60.0;

// The stage as the window polls it: a battle in its Normal state.
class BattlingStage : public IBattleManager {
public:
    void AddUnit(BattleUnit*) override {}
    void RemoveUnit(BattleUnit*) override {}
    int32_t id() const override { return 0; }
    EffectPool* effectPool() const override { return nullptr; }
    BulletPool* bulletPool() const override { return nullptr; }
    ItemPool* itemPool() const override { return nullptr; }
    BattleUnitPool* unitPool() const override { return nullptr; }
    UnitPathManager* pathManager() const override { return nullptr; }
    BattleUnitManager* unitManager() const override { return nullptr; }
    BackgroundManager* bgManager() const override { return nullptr; }
    int32_t GenerateObjectUniqueId() override { return 0; }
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
    bool CanMoveCamera() const override { return true; }
    bool CanSwitchTimeScale() const override { return true; }
    void StartSprint(std::function<void()>) override {}
    float GetBackgroundMoveSpeed() const override { return 0.0f; }
    engine::Transform* GetNextEndPoint(float) const override { return nullptr; }
    IPlayerAircraft* player() const override { return nullptr; }
    ActorObject* actor() const override { return nullptr; }
    RewardSource currRewardSource() const override { return RewardSource::Normal; }
    float combatPowerRatio() const override { return 1.0f; }
    bool IsGuideStage() const override { return false; }
    bool StageHasEvent() const override { return false; }
    const std::vector<StageData::WaveConf>* eventWaveConfs() const override { return nullptr; }
    bool HasEnemiesAhead(float, float) const override { return false; }
};

template <class U>
U* UnitWithParts(const std::string& name, int32_t parts, const engine::Vector3& at) {
    engine::GameObject* root = engine::GameObject::Create(name);
    root->transform()->SetPosition(at);
    U* unit = root->AddComponent<U>();
    // Taken from its pool, as the battle's units are.
    unit->OnRetrieve();
    BattleUnitBase::UnitStep step;
    for (int32_t i = 0; i < parts; ++i) {
        engine::GameObject* part = engine::GameObject::Create("Part" + std::to_string(i));
        part->transform()->SetParent(root->transform(), false);
        part->transform()->SetLocalPosition(engine::Vector3(0.3f * static_cast<float>(i), 0.0f, 0.0f));
        step.m_Entities.emplace_back(part->AddComponent<BattleEntity>());
    }
    unit->m_UnitSteps = {step};
    unit->SetStep(0);
    for (const auto& e : unit->entities()) {
        e->hp = 1000000;
        e->hpMAX = 1000000;
    }
    return unit;
}

struct Hud {
    std::unique_ptr<engine::LogCapture> log;
    std::unique_ptr<engine::Engine> engine;
    BattlingStage stage;
    Veltrane::BattleCore::IntEvent battleState;
    Veltrane::BattleCore::BattleUnitEvent showInfo;
    BattleEvents::HPChangedEvent hpInfo;
    std::shared_ptr<Veltrane::Data::BattleData> data;
    Veltrane::UI::BattleVC* vc = nullptr;
    std::vector<BattleUnit*> enemies;
    std::vector<engine::Text*> texts;
    std::vector<std::string> shown;
    bool ok = false;

    explicit Hud(int32_t enemyCount) {
        log = std::make_unique<engine::LogCapture>(true);
        engine = std::make_unique<engine::Engine>();
        engine::RegisterUITypes();
        engine::RegisterRenderTypes();
        engine::RegisterCameraTypes();
        engine::RegisterPhysicsTypes();
        RegisterFoundationTypes();
        RegisterBattleCoreTypes();
        RegisterBattleActorTypes();
        engine::ComponentTypes::Register<TextLocalization>();
        Veltrane::UI::RegisterBattleHudTypes();
        if (!engine::AssetCatalog::Initialize(ARCLANE_BENCH_SOURCE_DIR "/content")) return;
        TextLocalization::SetGetLocalization([](const std::string& key) { return key; });
        TextLocalization::SetFormatLocalization([](const std::string& key, const LocalizationArgs& args) {
            return key + std::to_string(args.size());
        });
        engine::GameObject* cam = engine::GameObject::Create("UICamera");
        cam->transform()->SetPosition(engine::Vector3(0.0f, 0.0f, -100.0f));
        auto* uiCamera = cam->AddComponent<engine::Camera>();
        engine::GameObject* root = engine::GameObject::Create("Canvas");
        root->AddComponent<engine::RectTransform>();
        auto* canvas = root->AddComponent<engine::Canvas>();
        auto* tmpl = engine::AssetCatalog::LoadAsset<engine::GameObject>("UIPrefabs/Views/BattleView");
        auto* text = engine::AssetCatalog::LoadAsset<engine::GameObject>("Effect/BattleDamageText");
        if (tmpl == nullptr || text == nullptr) return;
        BattleTextPool::Instance()->textPrefab = text->GetComponent<BattleDamageText>();
        vc = engine::Instantiate(tmpl, root->transform())->GetComponent<Veltrane::UI::BattleVC>();
        data = std::make_shared<Veltrane::Data::BattleData>();
        data->currWaves.resize(1);
        data->currWaveIndex = 0;
        data->currWaveIndexOfSegment = 0;
        data->waveTotals = 5;
        auto props = std::make_shared<BattleVCProperties>();
        props->battleState = &battleState;
        props->showInfo = &showInfo;
        props->hpInfo = &hpInfo;
        props->battleManager = &stage;
        props->battleData = data;
        props->uiCamera = uiCamera;
        props->uiCanvas = canvas;
        vc->Show(props);
        battleState.Invoke(0);
        auto* fighter = UnitWithParts<PlayerAircraft>("Fighter", 1, {});
        data->currPlayer = fighter;
        showInfo.Invoke(fighter);
        for (int32_t i = 0; i < enemyCount; ++i) {
            BattleUnit* enemy = UnitWithParts<BattleUnit>(
                "Enemy" + std::to_string(i), kParts,
                engine::Vector3(static_cast<float>(i % 10) - 5.0f, static_cast<float>(i / 10), 0.0f));
            enemies.push_back(enemy);
            showInfo.Invoke(enemy);
        }
        // Every part shows its bar and its capped numbers from the start.
        for (int32_t n = 0; n < Veltrane::UI::BattleVC::limitBattleTextCount; ++n) Hits();
        engine->Step(kDt);
        texts = vc->gameObject()->GetComponentsInChildren<engine::Text>(true);
        for (engine::Text* t : texts) shown.push_back(t->text());
        ok = true;
    }
    ~Hud() {
        vc = nullptr;
        enemies.clear();
        data.reset();
        engine.reset();
    }

    // One hit on every part: its bar redraws and a damage number is asked for (the player's switch for
    // numbers is not part of the window's frame).
    void Hits() {
        DamageInfo damage;
        damage.value = kHit;
        for (BattleUnit* enemy : enemies)
            for (const auto& part : enemy->entities()) {
                part->hp -= kHit;
                hpInfo.Invoke(enemy, part.get(), damage);
                vc->PlayDamageText(enemy, part.get(), kHit, false);
            }
    }
    // The window's texts that read differently since the last count; new ones (widgets made since) count.
    int64_t Rebuilt() {
        std::vector<engine::Text*> now = vc->gameObject()->GetComponentsInChildren<engine::Text>(true);
        int64_t changed = 0;
        std::vector<std::string> read;
        for (size_t i = 0; i < now.size(); ++i) {
            read.push_back(now[i]->text());
            if (i >= texts.size() || texts[i] != now[i] || shown[i] != read.back()) ++changed;
        }
        texts = std::move(now);
        shown = std::move(read);
        return changed;
    }
};

void BM_HudFrame(benchmark::State& state) {
    const bool hits = state.range(1) != 0;
    Hud hud(static_cast<int32_t>(state.range(0)));
    if (!hud.ok) {
        state.SkipWithError("the battle window's template could not be had");
        return;
    }
    double totalNs = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (hits) hud.Hits();
        hud.engine->Step(kDt);
        totalNs += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    }
    const double perFrame = state.iterations() > 0 ? totalNs / static_cast<double>(state.iterations()) : 0.0;
    // The untimed pass: the same frames again, counting what they rebuilt.
    hud.Rebuilt();
    constexpr int32_t kCounted = 60;
    int64_t rebuilt = 0;
    for (int32_t i = 0; i < kCounted; ++i) {
        if (hits) hud.Hits();
        hud.engine->Step(kDt);
        rebuilt += hud.Rebuilt();
    }
    size_t bars = 0;
    for (const auto& info : hud.vc->unitInfos())
        if (auto* enemy = dynamic_cast<Veltrane::UI::EnemyUnitInfo*>(info.get()))
            bars += enemy->hpInfoDic.size();
    state.counters["widgets"] = static_cast<double>(hud.vc->unitInfos().size());
    state.counters["enemy_bars"] = static_cast<double>(bars);
    state.counters["texts_rebuilt_per_frame"] = static_cast<double>(rebuilt) / kCounted;
    state.counters["numbers_shown"] =
        static_cast<double>(hud.enemies.empty() ? 0 : hud.vc->DamageTextsShown(hud.enemies[0]->curEntity()));
    state.counters["ns_per_frame"] = perFrame;
    state.counters["ratio_to_battle_frame_goal"] = perFrame / kBattleFrameGoalNs;
    state.counters["ratio_to_60hz_frame"] = perFrame / kFrameNs;
}
BENCHMARK(BM_HudFrame)
    ->ArgNames({"enemies", "hits"})
    ->Args({50, 0})
    ->Args({50, 1})
    ->Args({200, 0})
    ->Args({200, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
