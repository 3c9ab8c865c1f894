// The hub in this process against the reference game server: the start-up's battle is started by a tap
// on the battle window's enter sign and flown to its settlement, which shows its rows, experience bar and rewards
// and whose return, tapped by its path, brings back the level window; the level window's start, tapped by
// its path, then loads the selected stage's battle, which settles and returns the same way.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "app/hub/AutoPlay.h"
#include "app/hub/GameController.h"
#include "app/startup/MVCInitializer.h"
#include "data/BattleModel.h"
#include "data/CommonModel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "foundation/ObjExtensions.h"
#include "main/Host.h"
#include "main/HubFlight.h"
#include "main/Options.h"
#include "pilot/HeadlessPilot.h"
#include "stage/BattleData.h"
#include "stage/StageController.h"
#include "ui/framework/frame/ScreenDump.h"
#include "ui/framework/frame/ToolAccess.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/screens/stage/BattleSettlePop.h"
#include "ui/screens/stage/BattleVC.h"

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
    bool Showing(const std::string& id) {
        const auto* w = Frame().WindowLayer() != nullptr ? Frame().WindowLayer()->Find(id) : nullptr;
        return w != nullptr && w->ScreenObject() != nullptr && w->ScreenObject()->activeSelf();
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
        // The stage reward the settlement queues over itself is not the bot's: the tester closes it.
        if (const std::string path = PathOf("BattleStageRewardView", "BackBtn"); !path.empty()) {
            const ScreenDump::PressResult r = ScreenDump::Press(Frame(), path);
            EXPECT_TRUE(r.accepted) << r.message;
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
    // What the settlement shows in the screen tree: its three rows with their labels and shares, the
    // player's level and experience, the cells of what the battle yielded; a failure also the wave or level
    // reached.
    void ExpectSettlementShown(const std::string& settlement) {
        const std::vector<Ombrel::UIFramework::ScreenEntry> screens = ScreenDump::Collect(Frame());
        const auto screen =
            std::find_if(screens.begin(), screens.end(), [&](const auto& e) { return e.id == settlement; });
        ASSERT_NE(screen, screens.end()) << ScreenDump::Text(Frame());
        auto control = [&](const std::string& path) -> const Ombrel::UIFramework::ControlEntry* {
            for (const auto& c : screen->controls)
                if (c.path == settlement + "/" + path && c.active) return &c;
            return nullptr;
        };
        for (const char* row : {"Row1", "Row2", "Row3"}) {
            SCOPED_TRACE(row);
            const auto* label = control(std::string("Summary/Rows/") + row + "/Label");
            ASSERT_NE(label, nullptr);
            EXPECT_FALSE(label->textKey.empty());
            EXPECT_NE(label->text, label->textKey);
            const auto* value = control(std::string("Summary/Rows/") + row + "/Value");
            ASSERT_NE(value, nullptr);
            EXPECT_TRUE(std::regex_match(value->text, std::regex("[0-9]+\\.[0-9]{2} ?%"))) << value->text;
        }
        const auto* level = control("Summary/Level");
        const auto* exp = control("Summary/Exp");
        ASSERT_NE(level, nullptr);
        ASSERT_NE(exp, nullptr);
        const int32_t playerLevel = MVCInitializer::impl()->commonModel->CurrLevel();
        EXPECT_EQ(level->text, std::to_string(playerLevel));
        std::smatch parts;
        ASSERT_TRUE(std::regex_match(exp->text, parts, std::regex("([0-9]+)/([1-9][0-9]*)"))) << exp->text;
        // The bar is as full as the experience the text gives of the level's need.
        const auto* bar = control("Summary/ExpBar");
        ASSERT_NE(bar, nullptr);
        EXPECT_NEAR(bar->fill, std::stof(parts[1].str()) / std::stof(parts[2].str()), 0.01f) << exp->text;
        for (const char* row : {"Row1", "Row2", "Row3"}) {
            const auto* share = control(std::string("Summary/Rows/") + row + "/Slider");
            ASSERT_NE(share, nullptr) << row;
            EXPECT_GE(share->fill, 0.0f) << row;
            EXPECT_LE(share->fill, 1.0f) << row;
        }
        // One cell per reward the window shows, each in its row; the abstract items are left out.
        const std::regex cellPath(settlement + "/Rewards/(Items|Modules)/[^/]+");
        int32_t cells = 0;
        for (const auto& c : screen->controls)
            if (c.active && std::regex_match(c.path, cellPath)) ++cells;
        int32_t shown = 0;
        const StageController* stage = StageController::Instance();
        if (stage != nullptr && stage->battleData)
            for (const auto& [key, bundle] : stage->battleData->battleIDBDic)
                if (Veltrane::UI::BattleSettlePop::RowOf(bundle) != 0) ++shown;
        // A drop the tables give no face (the sample's equipment 120) is logged and left out.
        if (shown > 0) EXPECT_GT(cells, 0) << ScreenDump::Text(Frame());
        EXPECT_LE(cells, shown) << ScreenDump::Text(Frame());
        if (settlement == "BattleFailedView") {
            const auto* wave = control("Wave/Info");
            const auto* reached = control("Level/Info");
            EXPECT_TRUE(wave != nullptr || reached != nullptr) << ScreenDump::Text(Frame());
            if (wave != nullptr) EXPECT_EQ(wave->textArgs.size(), 1u);
        }
        const auto* ret = control("ReturnBtn/Text");
        ASSERT_NE(ret, nullptr);
        EXPECT_EQ(ret->textKey, "battle_settle_return");
    }
    // Flies the battle that is loading to its settlement and presses the settlement's return; the window
    // on top afterwards.
    std::string FlyToTheSettlementAndBack() {
        const bool ready = host->RunUntil(60.0, [] {
            const StageController* stage = StageController::Instance();
            return stage != nullptr && stage->GetCurrState() == StageState::Ready;
        });
        EXPECT_TRUE(ready) << "the stage never became ready";
        // The HUD's enter sign is a world collider, not a control: it is tapped with the mouse at the point
        // where the camera that draws it shows it, as a player's finger would.
        engine::GameObject* view = engine::GameObject::Find("BattleView(Clone)");
        auto* hud = view != nullptr ? view->GetComponent<Veltrane::UI::BattleVC>() : nullptr;
        engine::Collider* sign = hud != nullptr ? hud->enterCollider.get() : nullptr;
        engine::Camera* camera = sign != nullptr ? HeadlessPilot::CameraRendering(*sign->gameObject()) : nullptr;
        EXPECT_NE(camera, nullptr) << "no enter sign, or no camera draws it";
        if (camera == nullptr) return Current();
        const engine::Vector3 at = camera->WorldToScreenPoint(sign->bounds().center);
        engine::InputQueue::ClickMouse(0, engine::Vector2(at.x, at.y));
        const bool entered = host->RunUntil(5.0, [] {
            const StageController* stage = StageController::Instance();
            return stage != nullptr && stage->GetCurrState() != StageState::Ready;
        });
        EXPECT_TRUE(entered) << "the tap on the enter sign did not start the battle";
        std::string settlement;
        int32_t frames = 0;
        host->RunUntil(60.0, [&] {
            // Reading every screen's tree is dear in a debug build: the pops are answered every few
            // frames, which is still well inside the time they wait.
            if (++frames % 15 == 0) AnswerPopups();
            // The parkour event's offer has no screen yet: it is declined as the tester declines it.
            if (StageController* stage = StageController::Instance();
                stage != nullptr && stage->GetCurrState() == StageState::WaitEventSelect)
                stage->FinishParkourWaveSelect(false);
            // The settlement may have the stage reward it queues over it at once.
            for (const char* id : {"BattleVictoryView", "BattleFailedView"})
                if (Showing(id)) settlement = id;
            return !settlement.empty();
        });
        EXPECT_FALSE(settlement.empty())
            << "no settlement within the budget; stage state "
            << static_cast<int32_t>(StageController::Instance()->GetCurrState()) << "\n"
            << ScreenDump::Text(Frame());
        if (settlement.empty()) return Current();
        // The window's clip reveals the rows and fills the bar within its second.
        host->RunUntil(1.5, [] { return false; });
        ExpectSettlementShown(settlement);
        host->RunUntil(20.0, [&] {
            const std::string path = PathOf(settlement, "ReturnBtn");
            if (!path.empty() && Current() == settlement) {
                const ScreenDump::PressResult r = ScreenDump::Press(Frame(), path);
                EXPECT_TRUE(r.accepted) << r.message;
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
    EXPECT_EQ(FlyToTheSettlementAndBack(), "LevelView");
    EXPECT_GE(battle->GetTopFinishedStageId(StageMode::Normal), selected);
}

}  // namespace
