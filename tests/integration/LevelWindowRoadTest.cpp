// The hub in this process against the reference game server: the start-up's battle is started as the
// auto-play bot starts it and flown to its settlement, whose return brings back the level window; the
// level window's start, tapped by its path, then loads the selected stage's battle.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/hub/AutoPlay.h"
#include "app/hub/GameController.h"
#include "app/startup/MVCInitializer.h"
#include "data/BattleModel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "foundation/ObjExtensions.h"
#include "main/Host.h"
#include "main/HubFlight.h"
#include "main/Options.h"
#include "stage/StageController.h"
#include "ui/framework/frame/ScreenDump.h"
#include "ui/framework/frame/ToolAccess.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIManager.h"

namespace {

namespace fs = std::filesystem;
using Ombrel::UIFramework::ScreenDump;

class LevelWindowRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("arclane-road-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        options.content = ARCLANE_CONTENT;
        options.data = folder.string();
        options.log = "warn";
        options.seed = 7;
        engine::Random::InitRun(7);
        host = std::make_unique<arclane::Host>(options, 7);
    }
    void TearDown() override {
        if (host) host->Finish(0);
        host.reset();
        fs::remove_all(folder);
    }

    Ombrel::UIFramework::UIFrame& Frame() { return *Veltrane::UIManager::main()->frame(); }
    std::string Current() {
        const auto* w = Frame().CurrentWindows();
        return w != nullptr ? w->ScreenId() : "";
    }
    // The path of the first showing control of `screen` whose path ends in "/name".
    std::string PathOf(const std::string& screen, const std::string& name) {
        for (const auto& s : ScreenDump::Collect(Frame()))
            if (s.id == screen)
                for (const auto& c : s.controls)
                    if (c.active && c.path.size() > name.size() &&
                        c.path.compare(c.path.size() - name.size() - 1, std::string::npos, "/" + name) == 0)
                        return c.path;
        return {};
    }
    // Whatever the bot would answer on the way (pop-ups, the battle's card picks) is answered by path too.
    void AnswerPopups() {
        for (const AutoPlay::Press& p : AutoPlay::Presses()) {
            if (p.kind != AutoPlay::Press::Kind::Child) continue;
            std::string screen(p.view);
            screen = screen.substr(0, screen.find("(Clone)"));
            if (screen == "BattleVictoryView" || screen == "BattleFailedView") continue;
            const std::string path = PathOf(screen, std::string(p.button));
            if (!path.empty()) ScreenDump::Press(Frame(), path);
        }
        for (const char* panel : {"BattleRewardView", "BattleRewardSurpView", "BattleMultiRewardView"})
            for (const char* button : {"BattleRewardPrefab(Clone)", "SureBtn"})
                if (const std::string path = PathOf(panel, button); !path.empty()) {
                    // The card pops are stand-ins whose cards lie under their confirm button: a card that
                    // cannot be tapped there is pressed as the bot presses it.
                    if (!ScreenDump::Press(Frame(), path).accepted)
                        if (engine::GameObject* go = engine::GameObject::Find(std::string(panel) + "(Clone)"))
                            if (auto* b = ObjExtensions::FindAChild<engine::Button>(go->transform(), button))
                                b->onClick().Invoke();
                }
    }
    // Flies the battle that is loading to its settlement and presses the settlement's return; the window
    // on top afterwards.
    std::string FlyToTheSettlementAndBack() {
        const bool ready = host->RunUntil(60.0, [] {
            const StageController* stage = StageController::Instance();
            return stage != nullptr && stage->GetCurrState() == StageState::Ready;
        });
        EXPECT_TRUE(ready) << "the stage never became ready";
        // The HUD's enter sign is the battle window's to make; until it is, the start is the bot's.
        engine::GameObject* view = engine::GameObject::Find("BattleView(Clone)");
        auto* battle = view != nullptr ? view->GetComponent<Ombrel::UIFramework::IToolStartableWindow>() : nullptr;
        EXPECT_NE(battle, nullptr);
        if (battle == nullptr) return Current();
        battle->EnterBattle();
        std::string settlement;
        int32_t frames = 0;
        host->RunUntil(60.0, [&] {
            // Reading every screen's tree is dear in a debug build: the pops are answered every few
            // frames, which is still well inside the time they wait.
            if (++frames % 15 == 0) AnswerPopups();
            const std::string now = Current();
            if (now == "BattleVictoryView" || now == "BattleFailedView") settlement = now;
            return !settlement.empty();
        });
        EXPECT_FALSE(settlement.empty()) << "no settlement within the budget; stage state "
                                         << static_cast<int32_t>(StageController::Instance()->GetCurrState())
                                         << "\n" << ScreenDump::Text(Frame());
        if (settlement.empty()) return Current();
        host->RunUntil(20.0, [&] {
            const std::string path = PathOf(settlement, "ReturnBtn");
            if (!path.empty() && Current() == settlement) {
                const ScreenDump::PressResult r = ScreenDump::Press(Frame(), path);
                // The settlement's stand-in lays its buttons over one another, so its return cannot be
                // tapped there; until the settlement itself lands it is pressed as the bot presses it.
                if (!r.accepted)
                    if (engine::GameObject* go = engine::GameObject::Find(settlement + "(Clone)"))
                        if (auto* b = ObjExtensions::FindAChild<engine::Button>(go->transform(), "ReturnBtn"))
                            b->onClick().Invoke();
            }
            AnswerPopups();
            return Current() == "LevelView";
        });
        return Current();
    }

    fs::path folder;
    arclane::Options options;
    std::unique_ptr<arclane::Host> host;
};

TEST_F(LevelWindowRoadTest, TheSettlementReturnsToTheLevelWindowWhoseTappedStartLoadsTheSelectedStage) {
    ASSERT_TRUE(host->Prepare());
    ASSERT_TRUE(host->StartServers());
    // The tester the default run stands beside the bot: it answers the battle screens not built yet (the
    // parkour event's choice), as in the default run.
    arclane::HubFlight flight(arclane::HubFlightOptions{.dt = options.dt}, [](const std::string&) {});
    flight.Register();
    ASSERT_EQ(host->Boot(nullptr), 0);
    // The headless hub has no pointer input of its own; the taps by path go through an event system.
    if (engine::EventSystem::current() == nullptr)
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    // As the bot does: the fighter survives whatever it meets (a build without the console refuses).
    GameController::Instance()->ExecuteBackdoorCmd("godmode on");
    // A new player's start-up enters the tutorial battle by itself.
    ASSERT_EQ(FlyToTheSettlementAndBack(), "LevelView");
    const std::shared_ptr<BattleModel> battle = MVCInitializer::impl()->battleModel.lock();
    ASSERT_TRUE(battle);
    const int32_t top = battle->GetTopFinishedStageId(StageMode::Normal);
    const int32_t selected = battle->SelectedStageID();
    EXPECT_GT(selected, top);

    // The start, tapped by its path: its checks pass and the selected stage's battle loads.
    const std::string start = PathOf("LevelView", "SureBtn");
    ASSERT_EQ(start, "LevelView/SureBtn");
    const ScreenDump::PressResult pressed = ScreenDump::Press(Frame(), start);
    ASSERT_TRUE(pressed.accepted) << pressed.message;
    const bool ready = host->RunUntil(60.0, [] {
        const StageController* stage = StageController::Instance();
        return stage != nullptr && stage->GetCurrState() == StageState::Ready;
    });
    ASSERT_TRUE(ready) << "the tapped start loaded no battle";
    EXPECT_EQ(StageController::Instance()->currStageId(), selected);
    EXPECT_EQ(Current(), "BattleView");
}

}  // namespace
