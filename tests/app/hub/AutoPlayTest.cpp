#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/hub/AutoPlay.h"
#include "app/hub/GameController.h"
#include "config/StageConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "stage/StageController.h"
#include "support/ContextDouble.h"
#include "support/EngineFixture.h"
#include "ui/framework/frame/ToolAccess.h"

namespace hub_test {
namespace {

using Presses = std::vector<std::string>;

// The pick-one reward panel and the battle window, as the bot finds them by type.
class RewardPopDouble : public engine::MonoBehaviour, public Ombrel::UIFramework::IBattleRewardPop {};
class BattleWindowDouble : public engine::MonoBehaviour, public Ombrel::UIFramework::IToolStartableWindow {
public:
    int entered = 0;
    void EnterBattle() override { ++entered; }
};

// A small scene of named views and buttons that record their presses ("view/button"); a press closes its
// view, as the screens do. The bot is on an inactive object until Enable().
class AutoPlayTest : public testsupport::EngineTest {
protected:
    static constexpr float kDt = 0.05f;

    void SetUp() override {
        EngineTest::SetUp();
        savedConsole = GameController::developerConsole;
        GameController::developerConsole = true;
        layer = engine::GameObject::Create("PriorityWindowLayer");
        engine::GameObject* go = engine::GameObject::Create("AutoPlay");
        go->SetActive(false);
        bot = go->AddComponent<AutoPlay>();
        bot->executeBackdoorCmd = [this](const std::string& line) {
            consoleLines.push_back(line);
            return true;
        };
    }
    void TearDown() override {
        GameController::developerConsole = savedConsole;
        EngineTest::TearDown();
    }

    void Enable() { bot->gameObject()->SetActive(true); }
    void Run(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f), kDt); }

    engine::GameObject* View(const std::string& name, bool popView = false) {
        engine::GameObject* go = engine::GameObject::Create(name);
        if (popView) go->transform()->SetParent(layer->transform(), false);
        return go;
    }
    // A button named `name` under `view` (or on the view itself when the names agree).
    engine::Button* ButtonOf(engine::GameObject* view, const std::string& name, bool closes = true) {
        engine::GameObject* host = view;
        if (name != view->name()) {
            host = engine::GameObject::Create(name);
            host->transform()->SetParent(view->transform(), false);
        }
        auto* button = host->AddComponent<engine::Button>();
        engine::Ptr<engine::GameObject> owner = view;
        const std::string line = view->name() + "/" + name;
        button->onClick().AddListener([this, owner, line, closes] {
            presses.push_back(line);
            if (closes && owner) owner->SetActive(false);
        });
        return button;
    }
    void PopView(const std::string& name, const std::string& button) { ButtonOf(View(name, true), button); }

    // Three loaded scenes make a battle; the extra two are unloaded again for the hub.
    void EnterBattleScenes() {
        map = engine::SceneManager::CreateScene("Map");
        env = engine::SceneManager::CreateScene("Env");
    }
    void LeaveBattleScenes() {
        engine::SceneManager::UnloadSceneAsync(map);
        engine::SceneManager::UnloadSceneAsync(env);
    }
    StageController* ReadyStage() {
        auto* stage = engine::GameObject::Create("StageController")->AddComponent<StageController>();
        stage->SetEnabled(false);
        stage->SetCurrState(StageState::Ready);
        return stage;
    }

    bool savedConsole = false;
    engine::GameObject* layer = nullptr;
    AutoPlay* bot = nullptr;
    Presses presses;
    std::vector<std::string> consoleLines;
    engine::Scene map, env;
};

TEST_F(AutoPlayTest, OneLoopPressesThePopUpsTheRewardsTheSettlementsAndTheLevelStartInOrder) {
    PopView("OfflineView(Clone)", "GetBtn");
    PopView("RateMeView(Clone)", "CloseButton");
    PopView("PlayerLvUpView(Clone)", "OneGetBtn");
    PopView("GetRewardView(Clone)", "GetRewardView(Clone)");
    PopView("ContinueBattleView(Clone)", "ConfirmBtn");
    PopView("BackdoorView(Clone)", "CloseButton");
    PopView("SettingView(Clone)", "CloseButton");
    engine::GameObject* pop = View("BattleRewardView(Clone)");
    pop->AddComponent<RewardPopDouble>();
    ButtonOf(pop, "BattleRewardPrefab(Clone)", false);
    ButtonOf(pop, "SureBtn");
    ButtonOf(View("BattleVictoryView(Clone)"), "ReturnBtn");
    ButtonOf(View("BattleFailedView(Clone)"), "ReturnBtn");
    engine::GameObject* surprise = View("BattleRewardSurpView(Clone)");
    ButtonOf(surprise, "BattleRewardPrefab(Clone)", false);
    ButtonOf(surprise, "SureBtn");
    ButtonOf(View("StageRewardView(Clone)"), "BackBtn");
    ButtonOf(View("LevelView(Clone)"), "SureBtn", false);
    Enable();
    Run(40.0f);
    EXPECT_EQ(
        presses,
        (Presses{"OfflineView(Clone)/GetBtn", "RateMeView(Clone)/CloseButton",
                 "PlayerLvUpView(Clone)/OneGetBtn", "GetRewardView(Clone)/GetRewardView(Clone)",
                 "ContinueBattleView(Clone)/ConfirmBtn", "BackdoorView(Clone)/CloseButton",
                 "SettingView(Clone)/CloseButton", "BattleRewardView(Clone)/BattleRewardPrefab(Clone)",
                 "BattleRewardView(Clone)/SureBtn", "BattleVictoryView(Clone)/ReturnBtn",
                 "BattleFailedView(Clone)/ReturnBtn", "BattleRewardSurpView(Clone)/BattleRewardPrefab(Clone)",
                 "BattleRewardSurpView(Clone)/SureBtn", "StageRewardView(Clone)/BackBtn",
                 "LevelView(Clone)/SureBtn"}));
    EXPECT_EQ(consoleLines, (std::vector<std::string>{"godmode on"}));
    // The level start is pressed once per return to the hub.
    EXPECT_FALSE(bot->canEntryBattle());
}

TEST_F(AutoPlayTest, APressWaitsWhileAnotherPopUpIsOpenButAPopUpItselfIsPressed) {
    engine::GameObject* settings = View("SettingView(Clone)", true);
    engine::Button* close = ButtonOf(settings, "CloseButton", false);
    ButtonOf(View("BattleRewardDoubleView(Clone)"), "ContinueBtn");
    ButtonOf(View("BattleVictoryView(Clone)"), "ReturnBtn");
    Enable();
    Run(20.0f);
    // The settings window stays open (its press does not close it): pressed every loop, nothing else.
    ASSERT_GE(presses.size(), 2u);
    for (const std::string& line : presses) EXPECT_EQ(line, "SettingView(Clone)/CloseButton");

    close->onClick().AddListener([settings] { settings->SetActive(false); });
    presses.clear();
    Run(20.0f);
    // The settings window comes after the doubled-card offer in the pop-up order: the offer waits a loop.
    EXPECT_EQ(presses, (Presses{"SettingView(Clone)/CloseButton", "BattleVictoryView(Clone)/ReturnBtn",
                                "BattleRewardDoubleView(Clone)/ContinueBtn"}));
}

// The frame makes a pop-up window on its first opening, after the bot started, and the tester switches
// the bot off and on around its hangar visit: neither may change what holds the bot back.
TEST_F(AutoPlayTest, APopUpMadeAfterTheStartHoldsTheLevelStartAndTheBotGoesOnAfterAnOffAndOn) {
    ButtonOf(View("LevelView(Clone)"), "SureBtn", false);
    Enable();
    Run(3.0f);
    engine::GameObject* poster = View("FighterPosterView(Clone)", true);
    Run(12.0f);
    EXPECT_EQ(presses, Presses{});
    EXPECT_TRUE(bot->canEntryBattle());

    bot->gameObject()->SetActive(false);
    poster->SetActive(false);
    Run(3.0f);
    Enable();
    Run(12.0f);
    EXPECT_EQ(presses, (Presses{"LevelView(Clone)/SureBtn"}));
}

TEST_F(AutoPlayTest, ASceneChangeCountsAfterMoreThanFiveScaledSecondsAndAQuickOneBackIsNotSeen) {
    engine::Time::SetTimeScale(0.5f);
    Enable();
    Run(9.0f);  // 4.5 s scaled
    EXPECT_EQ(bot->lastSceneState(), AutoPlay::SceneState::None);
    Run(2.0f);
    EXPECT_EQ(bot->lastSceneState(), AutoPlay::SceneState::Hall);
    EXPECT_TRUE(bot->canEntryBattle());
    engine::Time::SetTimeScale(1.0f);

    EnterBattleScenes();
    Run(2.0f);
    EXPECT_EQ(bot->sceneState(), AutoPlay::SceneState::Battle);
    LeaveBattleScenes();
    Run(10.0f);
    EXPECT_EQ(bot->lastSceneState(), AutoPlay::SceneState::Hall);
    EXPECT_FALSE(bot->needEnterBattle());

    // Long after the last counted change, a change counts at once.
    EnterBattleScenes();
    Step(2, kDt);
    EXPECT_EQ(bot->lastSceneState(), AutoPlay::SceneState::Battle);
    EXPECT_TRUE(bot->needEnterBattle());
}

TEST_F(AutoPlayTest, ACourseSceneThatStaysLoadedAfterItsStageIsNotTakenForABattle) {
    StageConfig stages;
    StageData::BattleEventConf course;
    course.id = 1;
    course.tile_scene_name = "Course";
    stages.battleEventConfDic.Add(course.id, course);
    testsupport::ContextDouble<StageConfig> context(&stages);
    Enable();
    Run(6.0f);
    ASSERT_EQ(bot->lastSceneState(), AutoPlay::SceneState::Hall);

    // A stage with a course loads its scene beside its map; back at the hub only the map goes.
    EnterBattleScenes();
    engine::SceneManager::CreateScene("Course");
    Run(6.0f);
    EXPECT_EQ(bot->lastSceneState(), AutoPlay::SceneState::Battle);
    EXPECT_EQ(AutoPlay::BattleSceneCount(), 3);
    engine::SceneManager::UnloadSceneAsync(map);
    Run(6.0f);
    EXPECT_EQ(engine::SceneManager::sceneCount(), 3);
    EXPECT_EQ(bot->lastSceneState(), AutoPlay::SceneState::Hall);
    EXPECT_TRUE(bot->canEntryBattle());
}

TEST_F(AutoPlayTest, ARewardPanelThatTakesSeveralCardsHasTheNextPressedUntilItGoes) {
    engine::GameObject* pop = View("BattleMultiRewardView(Clone)");
    pop->AddComponent<RewardPopDouble>();
    std::vector<int> picked;
    for (int i = 0; i < 6; ++i)
        ButtonOf(pop, "BattleRewardPrefab(Clone)", false)->onClick().AddListener([&picked, i] {
            picked.push_back(i);
        });
    // The confirm takes the picks only once there are three.
    ButtonOf(pop, "SureBtn", false)->onClick().AddListener([&picked, pop] {
        if (picked.size() >= 3) pop->SetActive(false);
    });
    Enable();
    Run(20.0f);
    EXPECT_EQ(picked, (std::vector<int>{0, 1, 2}));
    const std::string card = "BattleMultiRewardView(Clone)/BattleRewardPrefab(Clone)";
    const std::string sure = "BattleMultiRewardView(Clone)/SureBtn";
    EXPECT_EQ(presses, (Presses{card, sure, card, sure, card, sure}));
}

TEST_F(AutoPlayTest, ThreeFingersOrBothMouseButtonsStopTheBotTwoFingersDoNot) {
    struct Case {
        const char* name;
        int fingers;
        std::vector<int> mouseButtons;
        bool stops;
    };
    const std::vector<Case> cases = {
        {"two fingers", 2, {}, false},
        {"three fingers", 3, {}, true},
        {"the primary mouse button", 0, {0}, false},
        {"both mouse buttons", 0, {0, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enable();
        Step(2, kDt);
        for (int f = 0; f < c.fingers; ++f) engine::InputQueue::BeginTouch(f, {10.0f * f, 10.0f});
        for (int b : c.mouseButtons) engine::InputQueue::PressMouseButton(b);
        Step(2, kDt);
        EXPECT_EQ(bot->gameObject()->activeSelf(), !c.stops);
        for (int f = 0; f < c.fingers; ++f) engine::InputQueue::EndTouch(f);
        for (int b : c.mouseButtons) engine::InputQueue::ReleaseMouseButton(b);
        Step(2, kDt);
        bot->gameObject()->SetActive(false);
    }
}

TEST_F(AutoPlayTest, WithoutABattleWindowAReadyStageIsNotStartedUntilTheWindowComes) {
    ReadyStage();
    EnterBattleScenes();
    Enable();
    Run(15.0f);
    EXPECT_TRUE(bot->needEnterBattle());

    engine::GameObject* view = View("BattleView(Clone)");
    auto* window = view->AddComponent<BattleWindowDouble>();
    Run(8.0f);
    EXPECT_EQ(window->entered, 1);
    EXPECT_FALSE(bot->needEnterBattle());
}

TEST_F(AutoPlayTest, TheFighterSweepsLeftAndRightForEverUntilTheHubOrTheStopGesture) {
    ReadyStage();
    View("BattleView(Clone)")->AddComponent<BattleWindowDouble>();
    engine::GameObject* fighter = View("player1(Clone)");
    EnterBattleScenes();
    Enable();
    for (int i = 0; i < 1000 && !bot->playerMovingSeq(); ++i) Step(1, kDt);
    ASSERT_TRUE(bot->playerMovingSeq());
    EXPECT_TRUE(bot->isMovingPlayer());
    // Time after the sweep starts, and where the fighter's x is then: out to 1.63 in 2 s, over to -1.63
    // in 4 s, back to 0 in 2 s, then the same way backwards, and so on.
    const std::vector<std::pair<float, float>> path = {
        {1.0f, 0.815f},  {2.0f, 1.63f},  {4.0f, 0.0f},  {6.0f, -1.63f}, {8.0f, 0.0f},
        {10.0f, -1.63f}, {14.0f, 1.63f}, {16.0f, 0.0f}, {18.0f, 1.63f},
    };
    float at = 0.0f;
    for (const auto& [time, x] : path) {
        Run(time - at);
        at = time;
        EXPECT_NEAR(fighter->transform()->position().x, x, 1e-3f) << "at " << time << " s";
    }

    // Back at the hub the sweep ends where the fighter is.
    Run(1.0f);
    LeaveBattleScenes();
    Run(1.0f);
    EXPECT_FALSE(bot->playerMovingSeq());
    EXPECT_FALSE(bot->isMovingPlayer());
    const float stopped = fighter->transform()->position().x;
    Run(2.0f);
    EXPECT_EQ(fighter->transform()->position().x, stopped);

    // In the next battle an inactive fighter gets no sweep; once active it does, and the stop gesture ends
    // it.
    fighter->SetActive(false);
    EnterBattleScenes();
    Run(12.0f);
    EXPECT_FALSE(bot->playerMovingSeq());
    fighter->SetActive(true);
    for (int i = 0; i < 1000 && !bot->playerMovingSeq(); ++i) Step(1, kDt);
    ASSERT_TRUE(bot->playerMovingSeq());
    engine::SequencePtr sweep = bot->playerMovingSeq();
    engine::InputQueue::PressMouseButton(0);
    engine::InputQueue::PressMouseButton(1);
    Step(2, kDt);
    EXPECT_FALSE(bot->gameObject()->activeSelf());
    EXPECT_FALSE(sweep->IsActive());
}

TEST_F(AutoPlayTest, GodModeIsAskedOfTheConsoleOnlyInABuildThatHasOne) {
    for (bool console : {true, false}) {
        SCOPED_TRACE(console ? "console" : "no console");
        consoleLines.clear();
        GameController::developerConsole = console;
        Enable();
        Run(3.0f);
        EXPECT_EQ(consoleLines,
                  console ? std::vector<std::string>{"godmode on"} : std::vector<std::string>{});
        bot->gameObject()->SetActive(false);
    }
}

}  // namespace
}  // namespace hub_test
