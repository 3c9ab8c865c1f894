/*
 * Runs the battle window in front of real cameras, colliders and events and checks what the player
 * sees and can tap. The fixture owns the events, the battle data and the record that ties them to
 * the window; a test opens the window, fires an event or changes the data, then steps frames or
 * calls Refresh before it reads the result. Waves, timers and button states are polled by Refresh,
 * while hits, rage time and battle states arrive as events. The last tests put the window under
 * the UI camera and let the headless pilot tap it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "HudDoubles.h"
#include "battle/actors/BattleDamageText.h"
#include "battle/actors/BattleTextPool.h"
#include "battle/actors/FighterAddOns.h"
#include "battle/actors/PlayerAircraft.h"
#include "battle/core/BattleCoreTypes.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITypes.h"
#include "foundation/FoundationTypes.h"
#include "pilot/HeadlessPilot.h"
#include "stage/BattleData.h"
#include "support/BattleWindowRig.h"
#include "support/EngineFixture.h"
#include "support/ScratchFolder.h"
#include "ui/framework/TextLocalization.h"
#include "ui/screens/stage/BattleVC.h"
#include "ui/screens/stage/UnitInfoWidgets.h"

namespace hud_test {
namespace {

using namespace Veltrane::UI;
using Veltrane::Data::BattleData;

// The battle window made from the program's template, shown with a record whose events, actions and
// battle the test holds. Keys translate to themselves, formatted keys to "key(arg,arg)".
class BattleVCTest : public testsupport::EngineTest {
protected:
    // The order matters: component types and the asset catalog must be ready before the window is
    // made from its template.
    void SetUp() override {
        EngineTest::SetUp();
        testsupport::RegisterBattleWindowTypes();
        ASSERT_TRUE(engine::AssetCatalog::Initialize(testsupport::SourceDir() + "/content"));
        TextLocalization::SetGetLocalization([](const std::string& key) { return key; });
        // Joins the arguments with commas, so a test sees both the key and the numbers that went
        // into it, as in "battle_wave_count(2,5)", without depending on any language table.
        TextLocalization::SetFormatLocalization([](const std::string& key, const LocalizationArgs& args) {
            std::string text = key + "(";
            for (size_t i = 0; i < args.size(); ++i)
                text += (i > 0 ? "," : "") + engine::Format("{0}", args[i].ToFormatArg());
            return text + ")";
        });

        const testsupport::BattleWindowRig rig = testsupport::MakeBattleWindow();
        uiCamera = rig.uiCamera;
        canvas = rig.canvas;
        vc = rig.window;
        ASSERT_NE(vc, nullptr);

        data = std::make_shared<BattleData>();
        // Two waves, so that a test can move to a second one. currWaveIndexOfSegment picks the
        // entry in this list; currWaveIndex is the count over the whole stage that the wave text
        // shows, and it may differ.
        data->currWaves.resize(2);
        data->currWaveIndex = 0;
        data->currWaveIndexOfSegment = 0;
        props = std::make_shared<BattleVCProperties>();
        // The record holds plain pointers to the fixture's events. They stay valid through
        // TearDown, because the fixture's members are destroyed after it.
        props->battleState = &battleState;
        props->runawayState = &runaway;
        props->waveInfo = &waveEvent;
        props->showInfo = &showInfo;
        props->hpInfo = &hpInfo;
        props->damageDodgedInfo = &dodged;
        props->onFuryTimeChanged = &fury;
        props->battleManager = &stage;
        props->battleData = data;
        props->uiCamera = uiCamera;
        props->uiCanvas = canvas;
        // Counts entries instead of starting a battle, which lets a test tell one entry from two.
        props->enterBattleAction = [this] { ++entered; };
        props->shakeCameraAction = [this](float d, float l) { shakes.emplace_back(d, l); };
    }
    void TearDown() override {
        // The test's own holds on the record and the battle data are dropped before the engine is
        // taken down.
        props.reset();
        data.reset();
        EngineTest::TearDown();
    }

    // Can be called again on an open window with the same record, which is how the reopening case
    // checks for doubled handlers.
    void Open() { vc->Show(props); }

    // Makes a fighter with a single part, so the part's hp share is also the fighter's.
    PlayerAircraft* ShowFighter(int64_t hp = 100) {
        auto* fighter = UnitWithParts<PlayerAircraft>("Fighter", 1, hp, 100);
        // Set before the event fires, so that a handler that reads the battle data finds the same
        // fighter it was told about.
        data->currPlayer = fighter;
        showInfo.Invoke(fighter);
        return fighter;
    }

    template <class T>
    T* Find(const std::string& path) {
        engine::Transform* t = vc->transform()->Find(path);
        return t != nullptr ? t->gameObject()->GetComponent<T>() : nullptr;
    }
    std::string TextAt(const std::string& path) { return Find<engine::Text>(path)->text(); }

    StageDouble stage;
    Veltrane::BattleCore::IntEvent battleState;
    Veltrane::BattleCore::BoolEvent runaway;
    Veltrane::BattleCore::BattleWaveEvent waveEvent;
    Veltrane::BattleCore::BattleUnitEvent showInfo;
    BattleEvents::HPChangedEvent hpInfo;
    BattleEvents::DamageDodgedEvent dodged;
    BattleEvents::FuryTimeEvent fury;
    std::shared_ptr<BattleData> data;
    std::shared_ptr<BattleVCProperties> props;
    engine::Camera* uiCamera = nullptr;
    engine::Canvas* canvas = nullptr;
    BattleVC* vc = nullptr;
    int entered = 0;
    std::vector<std::pair<float, float>> shakes;
};

// Battle state 1 is the fighter flying in and 2 is the waiting sign. A tap enters the battle only
// in state 2 and only on the sign's collider.
TEST_F(BattleVCTest, TheEnterSignStartsTheBattleOnlyWhenARayFromTheTapHitsIt) {
    struct Case {
        const char* what;
        int32_t state;
        bool onSign;
        int entered;
    };
    const Case cases[] = {{"a tap on the waiting sign", 2, true, 1},
                          {"a tap beside it", 2, false, 0},
                          {"a tap while the fighter flies in", 1, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one window and one record, so the counter and the record's setCount go
        // back to 0 before each opening.
        entered = 0;
        props->setCount = 0;
        Open();
        ShowFighter();
        stage.state = StageState::Ready;
        battleState.Invoke(1);
        // State 2 is sent after 1, the order in which the battle reports them. The third case
        // stops at 1 and so taps a visible sign that is not yet ready.
        if (c.state == 2) battleState.Invoke(2);
        Step(15);
        auto* sign = Find<engine::SpriteRenderer>("StartRoot/EnterGroup/EnterSign");
        // Beside it: well past the sign's half width, scaled up as it is while it waits.
        const engine::Vector3 beside(c.onSign ? 0.0f : 200.0f, 0.0f, 0.0f);
        // The tap is worked out through the same camera the window uses for its ray, so a point at
        // the sign's position does hit it.
        const engine::Vector3 at = uiCamera->WorldToScreenPoint(sign->transform()->position() + beside);
        engine::InputQueue::ClickMouse(0, engine::Vector2(at.x, at.y));
        // The click is only queued above; these frames deliver it and give the window's entry time
        // to play out before the enter action is counted.
        Step(40);
        EXPECT_EQ(entered, c.entered);
        EXPECT_EQ(sign->enabled(), c.entered == 0) << "the sign goes once the battle is entered";
        // While the fighter flies in, the sign is drawn but its collider is off, which is why the
        // third tap hits nothing. After an entry both are off.
        EXPECT_EQ(Find<engine::Collider>("StartRoot/EnterGroup/EnterSign")->enabled(),
                  c.state == 2 && c.entered == 0);
    }
}

// Numbers are counted per part. A call beyond the cap is dropped, and a number that has ended goes
// back to the pool to be shown again.
TEST_F(BattleVCTest, ThePartsDamageNumbersAreCappedAndComeBackFromThePool) {
    Open();
    auto* enemy = UnitWithParts<BattleUnit>("Enemy", 2, 100, 100);
    BattleTextPool* pool = BattleTextPool::Instance();
    // The pool makes its numbers from this prefab, so it has to be set before the first one is
    // played.
    pool->textPrefab = engine::AssetCatalog::LoadAsset<engine::GameObject>("Effect/BattleDamageText")
                           ->GetComponent<BattleDamageText>();
    // One call more than the cap, all on part 0: with a cap of 8 this is nine calls and eight
    // numbers.
    for (int i = 0; i < BattleVC::limitBattleTextCount + 1; ++i)
        vc->PlayDamageText(enemy, PartOf(enemy, 0), 5, false);
    vc->PlayDamageText(enemy, PartOf(enemy, 1), 5, true);
    EXPECT_EQ(vc->DamageTextsShown(PartOf(enemy, 0)), BattleVC::limitBattleTextCount)
        << "a ninth is not shown";
    EXPECT_EQ(vc->DamageTextsShown(PartOf(enemy, 1)), 1) << "each part has its own cap";
    // The pool's children are all numbers ever made: eight for part 0 and one for part 1. The
    // dropped call made none.
    const int32_t made = pool->transform()->childCount();
    EXPECT_EQ(made, BattleVC::limitBattleTextCount + 1);
    // Long enough for every number to end. They stay children of the pool and wait in its list, so
    // the count made doesn't change.
    Step(90);
    EXPECT_EQ(vc->DamageTextsShown(PartOf(enemy, 0)), 0);
    EXPECT_EQ(pool->pool.size(), static_cast<size_t>(made));
    vc->PlayDamageText(enemy, PartOf(enemy, 0), 5, false);
    EXPECT_EQ(vc->DamageTextsShown(PartOf(enemy, 0)), 1);
    EXPECT_EQ(pool->transform()->childCount(), made) << "an ended number is used again";
}

// The first showing of a unit makes its widget, a later one is ignored, and the refresh after the
// unit's release removes it.
TEST_F(BattleVCTest, EachShownUnitGetsOneWidgetOfItsKindWhichHitsRedrawUntilTheUnitGoes) {
    Open();
    ShowFighter();
    auto* enemy = UnitWithParts<BattleUnit>("Enemy", 2, 100, 100);
    showInfo.Invoke(enemy);
    showInfo.Invoke(enemy);
    ASSERT_EQ(vc->unitInfos().size(), 2u) << "a unit that has its widget is ignored";
    EXPECT_NE(dynamic_cast<PlayerUnitInfo*>(vc->unitInfos()[0].get()), nullptr);
    auto* enemyInfo = dynamic_cast<EnemyUnitInfo*>(vc->unitInfos()[1].get());
    ASSERT_NE(enemyInfo, nullptr);

    // No player setting for damage numbers is held: the hit still redraws the part's bar.
    PartOf(enemy, 1)->hp = 25;
    DamageInfo damage;
    damage.value = 75;
    hpInfo.Invoke(enemy, PartOf(enemy, 1), damage);
    // Only the part that was hit has a bar so far, although the enemy has two. The check comes
    // first because at() throws for a part without one.
    ASSERT_EQ(enemyInfo->hpInfoDic.size(), 1u);
    EXPECT_FLOAT_EQ(enemyInfo->hpInfoDic.at(PartOf(enemy, 1))->hpPercent, 0.25f);
    EXPECT_EQ(vc->DamageTextsShown(PartOf(enemy, 1)), 0);

    // The removal is read after a refresh, which is where the window sorts out units that are
    // gone; the fighter's widget remains.
    enemy->OnRelease();
    vc->Refresh(0.0f);
    EXPECT_EQ(vc->unitInfos().size(), 1u) << "a unit back in its pool loses its widget";
}

// Handlers sit on objects that outlive the window, so it must take them off again both when it is
// reopened and when it is destroyed.
TEST_F(BattleVCTest, AWindowThatGoesLeavesNoHandlerOnTheFighterOrTheBattleData) {
    Open();
    PlayerAircraft* fighter = ShowFighter();
    EXPECT_EQ(fighter->onActiveSkillChanged.Count(), 1u);
    EXPECT_EQ(data->onBattleExpChanged.Count(), 1u);
    // Opened a second time without closing, which would double the handlers if the window didn't
    // remove the old ones first.
    Open();
    EXPECT_EQ(data->onBattleExpChanged.Count(), 1u) << "a reopened window holds each handler once";
    // Destroys the window at once and not at the end of the frame, so the counts below already
    // describe the state after it.
    engine::Object::DestroyImmediate(vc->gameObject());
    EXPECT_EQ(fighter->onActiveSkillChanged.Count(), 0u);
    EXPECT_EQ(fighter->onActiveSkillReleased().Count(), 0u);
    EXPECT_EQ(data->onBattleExpChanged.Count(), 0u);
    EXPECT_EQ(data->onUltimateDataSet.Count(), 0u);
    // A handler that was left behind would now run on a destroyed window.
    fighter->onActiveSkillChanged.Invoke();
    data->onBattleExpChanged.Invoke(1, 2, 3, true);
}

// Plain functions, so no window or fixture is needed. Rounding comes before the text, and the
// colour is chosen from the rounded seconds.
TEST(BattleVCTimer, ATimedWaveShowsMinutesAndSecondsAndTurnsRedFromThirtySeconds) {
    struct Case {
        float limit, elapsed;
        std::string text;
    };
    // 100 - 35 = 65 seconds is 01:05. 100 - 70 = 30 is already red, so the limit of 30 is
    // included. 6000.5 rounds to 6000, which is 100 minutes, and 0.5 rounds to 0. Past the limit
    // the difference is -30, and the text stays at 00:00.
    const Case cases[] = {
        {100.0f, 35.0f, "01:05"},
        {100.0f, 70.0f, "<color=red>00:30</color>"},
        {6000.5f, 0.0f, "100:00"},  // halves go to the even neighbour; minutes are not capped
        {100.0f, 99.5f, "<color=red>00:00</color>"},
        {100.0f, 130.0f, "<color=red>00:00</color>"},  // past the limit
    };
    for (const Case& c : cases)
        EXPECT_EQ(WaveTimerText(RoundedSecondsLeft(c.limit, c.elapsed)), c.text)
            << c.limit << " - " << c.elapsed;
}

TEST_F(BattleVCTest, TheTowerTimerRedrawsOnlyForAWaveWithATimeLimit) {
    data->currStageType = StageData::StageType::Tower;
    Open();
    data->currWaves[0].timeLimit = 100.0f;
    data->waveElapsedTime = 35.0f;
    vc->Refresh(0.0f);
    EXPECT_EQ(TextAt("BattleRoot/TimeLimitGroup/TimeLimitText"), "01:05");
    // A limit of 0 means the wave has none. The elapsed time changes as well, so a redraw would
    // give another text than the 01:05 left from before.
    data->currWaves[0].timeLimit = 0.0f;
    data->waveElapsedTime = 90.0f;
    vc->Refresh(0.0f);
    EXPECT_EQ(TextAt("BattleRoot/TimeLimitGroup/TimeLimitText"), "01:05");
}

// The same text and icon serve both kinds of wave; each refresh picks what they show from the
// current wave's way of finishing.
TEST_F(BattleVCTest, ACountdownWaveShowsItsTimeAndTheNextClearingWaveItsKills) {
    Open();
    data->waveTotals = 5;
    // Index 1 is shown as wave 2 of 5. The segment index is still 0, so the countdown is read from
    // the first entry of the list.
    data->currWaveIndex = 1;
    data->currWaves[0].finishWay = StageData::WaveFinishWay::Countdown;
    data->currWaves[0].duration = 20.0f;
    // 20 - 4.6 = 15.4 seconds left, shown as 15.
    data->waveElapsedTime = 4.6f;
    vc->Refresh(0.0f);
    auto* icon = Find<engine::Image>("BattleRoot/KillGroup/KillIcon");
    EXPECT_EQ(TextAt("BattleRoot/KillGroup/KillText"), "battle_time(15)");
    EXPECT_EQ(TextAt("BattleRoot/KillGroup/BattleKillText"), "battle_time(15)");
    EXPECT_EQ(icon->spriteShared(), vc->timeIconSprite);
    EXPECT_EQ(TextAt("BattleRoot/WaveGroup/WaveText"), "battle_wave_count(2,5)");

    // Moves on to the second entry, whose finish way was left at its default; the window then
    // shows kills, 3 of 12, with the other icon.
    data->currWaveIndexOfSegment = 1;
    data->enemyTotalsOfWave = 12;
    data->enemyKilledOfWave = 3;
    vc->Refresh(0.0f);
    EXPECT_EQ(TextAt("BattleRoot/KillGroup/KillText"), "battle_kill_count(3,12)");
    EXPECT_EQ(icon->spriteShared(), vc->killIconSprite);
    // Two missing sprites would also compare equal, so the icon check above needs this one to mean
    // anything.
    ASSERT_NE(vc->killIconSprite, nullptr);

    // An endless stage has no total to show: index 2 becomes a plain 3 under a key of its own.
    data->currStageType = StageData::StageType::Infinite;
    data->currWaveIndex = 2;
    vc->Refresh(0.0f);
    EXPECT_EQ(TextAt("BattleRoot/WaveGroup/BattleWaveText"), "infinite_battle_wave_count(3)");
}

TEST_F(BattleVCTest, TheLeftButtonsHideWhileTheStageTeleportsRunsAnEventOrWaitsForASkill) {
    Open();
    ShowFighter();
    struct Case {
        StageState state;
        bool shown;
    };
    // Ordered so that the buttons go from hidden to shown and back, which checks the change in
    // both directions and not just the first state.
    const Case cases[] = {{StageState::TeleportToEvent, false},
                          {StageState::Normal, true},
                          {StageState::EventInProgress, false},
                          {StageState::WaitSkillSelect, false},
                          {StageState::WaitRevival, true}};
    auto* group = Find<engine::CanvasGroup>("BattleRoot/LeftButtonGroup");
    auto* button = Find<engine::Button>("BattleRoot/LeftButtonGroup/ActiveSkillBtn0");
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        stage.state = c.state;
        vc->Refresh(0.0f);
        EXPECT_EQ(vc->skillButtonsShown(), c.shown);
        // Hiding covers three things at once: the group turns transparent, lets taps through to
        // what lies behind it, and its button stops reacting.
        EXPECT_FLOAT_EQ(group->alpha(), c.shown ? 1.0f : 0.0f);
        EXPECT_EQ(group->blocksRaycasts(), c.shown);
        EXPECT_EQ(button->interactable(), c.shown);
    }
}

TEST_F(BattleVCTest, TheVignetteFollowsTheFightersHpAndTheFirstInjuryShakesTheCamera) {
    Open();
    PlayerAircraft* fighter = ShowFighter();
    auto* vignette = Find<engine::Image>("InjuryVignette");
    BattleEntity* part = PartOf(fighter, 0);
    // Writes the hp before the event, since the share shown is taken from the part. The damage
    // value stays at 10 whatever the hp becomes, so it can't be what the share comes from.
    auto hit = [&](int64_t hp) {
        part->hp = hp;
        DamageInfo damage;
        damage.value = 10;
        hpInfo.Invoke(fighter, part, damage);
    };
    hit(50);
    EXPECT_FLOAT_EQ(vc->playerHpShare(), 0.5f);
    // At half hp the red flash runs once: up to an alpha of 0.5 after 18 frames, and gone 40
    // frames later.
    Step(18);
    EXPECT_NEAR(vignette->color().a, 0.5f, 0.02f) << "faded in";
    Step(40);
    EXPECT_NEAR(vignette->color().a, 0.0f, 0.02f) << "and out again";
    EXPECT_EQ(shakes, (std::vector<std::pair<float, float>>{{0.6f, 0.06f}}));

    // At a tenth of the hp the flash takes 36 frames up and 36 down, slower than the single one,
    // and repeats.
    hit(10);
    Step(36);
    EXPECT_NEAR(vignette->color().a, 0.5f, 0.02f);
    Step(36);
    EXPECT_NEAR(vignette->color().a, 0.0f, 0.02f) << "a low share pulses for as long as it lasts";
    EXPECT_EQ(shakes.size(), 1u) << "only the first injury of the battle shakes outside the running course";

    // During a stage event a later injury does shake the camera, and with 0.12 in place of 0.06.
    stage.state = StageState::EventInProgress;
    hit(5);
    EXPECT_EQ(shakes.back(), std::make_pair(0.6f, 0.12f));
    // Full hp ends the pulse at once; no frame is stepped between the hit and the check.
    hit(100);
    EXPECT_FLOAT_EQ(vignette->color().a, 0.0f);
}

// From 10 seconds up the text is a formatted countdown. Below that it is the bare seconds in red,
// each drawn with a pulse, and after the last one the text is emptied.
TEST_F(BattleVCTest, TheRageTimerCountsDownInMinutesThenRedSecondsThenClears) {
    data->currStageType = StageData::StageType::WorldBoss;
    Open();
    auto* text = Find<engine::Text>("BattleRoot/WorldBossGroup/FuryTimeText");
    struct Case {
        float secondsLeft;
        std::string text;
        bool red;
    };
    // Fractions are cut off and not rounded: 10.2 gives 00:10 and 9.9 gives 09. So 9.9 is already
    // in the red part although it would round to 10.
    const Case cases[] = {{75.0f, "titanchallenge_ragecountdown(01:15)", false},
                          {10.2f, "titanchallenge_ragecountdown(00:10)", false},
                          {9.9f, "09", true},
                          {0.4f, "00", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondsLeft);
        fury.Invoke(nullptr, c.secondsLeft);
        EXPECT_EQ(text->text(), c.text);
        // Red is told from the normal colour by its green channel being exactly 0.
        EXPECT_EQ(text->color().g == 0.0f, c.red);
    }
    EXPECT_TRUE(text->gameObject()->activeInHierarchy());
    EXPECT_EQ(text->fontSize(), 55);
    // After 40 frames the final "00" is still there; 30 more clear it. Both checks are needed, or
    // a text cleared too early would pass.
    Step(40);
    EXPECT_EQ(text->text(), "00") << "the last pulse waits";
    Step(30);
    EXPECT_EQ(text->text(), "");
}

// The window as the UI frame makes it: on its own first, then taken under the frame's canvas, drawn by the
// frame's camera (one screen pixel a canvas unit, the sign's layer only) while the stage's camera draws the
// fighter. The sign stands where the player sees the fighter, wherever the fighter is on the screen.
TEST_F(BattleVCTest, TheEnterSignIsSeenOverTheFighterThroughTheCameraThatDrawsIt) {
    // An orthographic half height of 960 around y = 960 shows 0 to 1920, so canvas units and
    // screen pixels agree.
    engine::GameObject* ui = uiCamera->gameObject();
    ui->transform()->SetPosition(engine::Vector3(540.0f, 960.0f, -100.0f));
    uiCamera->SetOrthographic(true);
    uiCamera->SetOrthographicSize(960.0f);
    uiCamera->SetCullingMask(1 << 5);
    uiCamera->SetDepth(10.0f);
    engine::GameObject* stageCam = engine::GameObject::Create("StageCamera");
    stageCam->transform()->SetPosition(engine::Vector3(0.0f, 0.0f, -10.0f));
    props->worldCamera = stageCam->AddComponent<engine::Camera>();
    // The two masks are each other's complement: the stage camera draws every layer except the
    // sign's, and the UI camera draws that layer alone.
    props->worldCamera->SetCullingMask(~(1 << 5));

    auto* tmpl = engine::AssetCatalog::LoadAsset<engine::GameObject>("UIPrefabs/Views/BattleView");
    ASSERT_NE(tmpl, nullptr);
    engine::GameObject* made = engine::Instantiate(tmpl);
    // One frame passes before the window gets its parent, so it wakes up outside the canvas first.
    // The false below keeps its local placement when it is moved under the canvas.
    Step();
    made->transform()->SetParent(canvas->transform(), false);
    // From here on Open and Find work on this new window instead of the one made in SetUp.
    vc = made->GetComponent<BattleVC>();
    Open();
    PlayerAircraft* fighter = ShowFighter();
    stage.state = StageState::Ready;

    // The second place is off the centre on both axes. A sign that merely stood in the middle of
    // the screen would pass the first and fail there.
    const engine::Vector3 places[] = {{0.0f, 0.0f, 0.0f}, {2.0f, -3.0f, 0.0f}};
    for (const engine::Vector3& place : places) {
        SCOPED_TRACE(testing::PrintToString(place.x) + ", " + testing::PrintToString(place.y));
        fighter->transform()->SetPosition(place);
        // Both states are sent again for each place, because the fighter has moved and the sign
        // has to be placed anew.
        battleState.Invoke(1);
        battleState.Invoke(2);
        Step();
        auto* sign = Find<engine::Collider>("StartRoot/EnterGroup/EnterSign");
        // Makes sure the sign is measured through the camera that really draws it; otherwise the
        // comparison below would say nothing.
        ASSERT_EQ(HeadlessPilot::CameraRendering(*sign->gameObject()), uiCamera);
        const engine::Vector3 seen = uiCamera->WorldToScreenPoint(sign->bounds().center);
        // The two cameras have different views, so world positions can't be compared. Screen
        // points can, here to within 2 pixels.
        const engine::Vector3 fighterSeen = props->worldCamera->WorldToScreenPoint(place);
        EXPECT_NEAR(seen.x, fighterSeen.x, 2.0f);
        EXPECT_NEAR(seen.y, fighterSeen.y, 2.0f);
    }
    engine::Object::DestroyImmediate(made);
    engine::Object::DestroyImmediate(stageCam);
}

// The headless pilot in front of the window: told the battle waits, it taps the sign where the camera that
// draws it shows it, and the window enters the battle once its entry has played out. A camera that does
// not draw the sign's layer is passed over; seen through another camera that draws it from elsewhere, the
// tap lands beside the sign, misses the window's ray and enters nothing.
TEST_F(BattleVCTest, ThePilotsTapOnTheSignThroughItsCameraEntersTheBattleAndAMissEntersNothing) {
    // The pilot picks the topmost camera that draws the sign's layer, while the window casts its
    // ray through its own. The third case sets these two apart.
    struct Case {
        const char* what;
        int32_t otherCameraMask;  // a camera of a higher depth than the window's, 0 for none
        int entered;
    };
    const int32_t uiLayer = 1 << 5;
    const Case cases[] = {{"the window's camera alone", 0, 1},
                          {"a stage camera above it that draws every layer but the sign's", ~uiLayer, 1},
                          {"another camera above it that draws the sign from elsewhere", uiLayer, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        entered = 0;
        props->setCount = 0;
        engine::GameObject* other = nullptr;
        if (c.otherCameraMask != 0) {
            other = engine::GameObject::Create("OtherCamera");
            other->transform()->SetPosition(engine::Vector3(400.0f, 0.0f, -100.0f));
            auto* camera = other->AddComponent<engine::Camera>();
            // One above the window's camera, so the pilot considers this one first and must pass
            // over it when its mask leaves the sign out.
            camera->SetDepth(uiCamera->depth() + 1.0f);
            camera->SetCullingMask(c.otherCameraMask);
        }
        Open();
        ShowFighter();
        HeadlessPilot pilot;
        BattleScreenBinding binding;
        binding.battleEvent = &battleState;
        // Bound before the states are sent, since the pilot learns from this event that the battle
        // waits.
        pilot.Bind(binding);
        HeadlessPilot::Windows windows;
        // Looks the collider up on each call, so the pilot gets the sign as the window holds it at
        // that moment.
        windows.enterSign = [this] { return vc->enterCollider.get(); };
        pilot.SetWindows(windows);
        stage.state = StageState::Ready;
        battleState.Invoke(1);
        Step(15);
        battleState.Invoke(2);
        // The pilot acts before the frame is stepped, so a tap it queues is handled in that same
        // step.
        auto fly = [&](int frames) {
            for (int i = 0; i < frames; ++i) {
                pilot.Tick();
                Step();
            }
        };
        // Too short for an entry to finish even after a prompt tap, so the count must still be 0
        // in every case.
        fly(12);
        EXPECT_EQ(entered, 0) << "the entry plays out first";
        fly(30);
        EXPECT_EQ(entered, c.entered);
        const std::string log = testing::PrintToString(pilot.screenLog());
        // The pilot reports the tap in the third case as well, which shows that nothing was
        // entered because the tap missed and not because there was none.
        EXPECT_NE(log.find("tapped the enter sign at"), std::string::npos) << log;
        // Time enough for a second try. After a hit the count stays at 1, and in the third case
        // the repeated tap goes through the same wrong camera and misses too.
        fly(60);
        EXPECT_EQ(entered, c.entered);
        EXPECT_EQ(testing::PrintToString(pilot.screenLog()).find("tapped it again") != std::string::npos,
                  c.entered == 0)
            << "a tap that missed is followed by another once the window had its time";
        // Removed before the next case, where it would still rank above the window's camera.
        if (other != nullptr) engine::Object::DestroyImmediate(other);
    }
}

}  // namespace
}  // namespace hud_test
