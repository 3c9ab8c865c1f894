// The game in this process against the reference game server, its windows pressed by their screen-dump
// paths as a player's finger would: the pause menu in the start-up's battle, and the energy window refilled
// through the game controller.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/hub/GameController.h"
#include "app/startup/MVCInitializer.h"
#include "config/GameConst.h"
#include "data/CommonModel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "main/Host.h"
#include "main/Options.h"
#include "platform/EventLog.h"
#include "platform/EventLines.h"
#include "stage/BattleData.h"
#include "stage/BattleScreenBinding.h"
#include "stage/StageController.h"
#include "support/EngineFixture.h"
#include "ui/framework/frame/ScreenDump.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UILayers.h"
#include "ui/framework/frame/UIManager.h"

namespace {

namespace fs = std::filesystem;
using Ombrel::UIFramework::ScreenDump;

class StageWindowsGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("arclane-stage-windows-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        options.content = testsupport::SourceDir() + "/content";
        options.data = folder.string();
        options.log = "warn";
        options.seed = 11;
        engine::Random::InitRun(11);
        host = std::make_unique<arclane::Host>(options, 11);
        ASSERT_TRUE(host->Prepare());
        ASSERT_TRUE(host->StartServers());
        ASSERT_EQ(host->Boot(nullptr), 0);
        if (engine::EventSystem::current() == nullptr)
            engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }
    void TearDown() override {
        if (host) host->Finish(0);
        host.reset();
        fs::remove_all(folder);
    }

    Ombrel::UIFramework::UIFrame& Frame() { return *Veltrane::UIManager::main()->frame(); }
    bool Showing(const std::string& id) {
        auto* layer = Frame().WindowLayer();
        const auto* w = layer != nullptr ? layer->Find(id) : nullptr;
        return w != nullptr && w->ScreenObject() != nullptr && w->ScreenObject()->activeSelf() && w->IsVisible();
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
    void Press(const std::string& screen, const std::string& name) {
        const std::string path = PathOf(screen, name);
        ASSERT_FALSE(path.empty()) << screen << " has no " << name << "\n" << ScreenDump::Text(Frame());
        const ScreenDump::PressResult r = ScreenDump::Press(Frame(), path);
        ASSERT_TRUE(r.accepted) << r.message;
        host->RunUntil(0.1, [] { return false; });
    }
    void Wait(double seconds) { host->RunUntil(seconds, [] { return false; }); }
    // A card offer that came up (a level-up in the first wave) answered as a player would: a card, then
    // the confirm.
    void AnswerCardOffer() {
        if (PathOf("BattleRewardView", "BattleRewardPrefab(Clone)").empty()) return;
        Wait(0.5);
        Press("BattleRewardView", "BattleRewardPrefab(Clone)");
        Press("BattleRewardView", "SureBtn");
        Wait(0.5);
    }
    CommonModel& Common() { return *MVCInitializer::impl()->commonModel; }

    fs::path folder;
    arclane::Options options;
    std::unique_ptr<arclane::Host> host;
    std::vector<std::string> tips;
};

// In the start-up's battle the pause button opens the menu: the battle's time stands still while it is
// open, a switch is stored at once, resume lets the battle go on; the leave asks, its confirm side keeps
// the battle and its cancel side fails the stage, whose settlement then runs with time flowing.
TEST_F(StageWindowsGameTest, ThePauseMenuHoldsTheBattleAndItsLeaveFailsTheStage) {
    GameController::Instance()->ExecuteBackdoorCmd("godmode on");
    ASSERT_TRUE(host->RunUntil(60.0, [] {
        const StageController* stage = StageController::Instance();
        return stage != nullptr && stage->GetCurrState() == StageState::Ready;
    })) << "the start-up entered no battle";
    StageController* stage = StageController::Instance();
    stage->ScreenBinding().HandleEnterBattleAction();
    ASSERT_TRUE(host->RunUntil(30.0, [&] { return stage->GetCurrState() == StageState::Normal; }))
        << "the battle's waves never ran";
    Wait(0.5);
    // A level-up may have brought a card offer meanwhile: answered, the wave goes on.
    AnswerCardOffer();
    ASSERT_TRUE(host->RunUntil(5.0, [&] { return stage->GetCurrState() == StageState::Normal; }));

    Press("BattleView", "MenuBtn");
    ASSERT_TRUE(host->RunUntil(2.0, [&] { return Showing("BattleMenuView"); })) << ScreenDump::Text(Frame());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    const float held = stage->battleData->waveElapsedTime;
    Wait(1.0);
    EXPECT_EQ(stage->battleData->waveElapsedTime, held) << "the battle's time went on under the menu";

    const bool shake = GameController::Instance()->GetShakeState();
    Press("BattleMenuView", "ShakeT");
    EXPECT_EQ(GameController::Instance()->GetShakeState(), !shake) << "the switch is stored at once";

    Press("BattleMenuView", "ResumeBtn");
    Wait(1.0);
    EXPECT_GT(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(stage->battleData->waveElapsedTime > held || stage->GetCurrState() != StageState::Normal)
        << "the battle did not go on after the menu closed";

    AnswerCardOffer();
    Press("BattleView", "MenuBtn");
    ASSERT_TRUE(host->RunUntil(2.0, [&] { return Showing("BattleMenuView"); }));
    Press("BattleMenuView", "ExitBtn");
    ASSERT_TRUE(host->RunUntil(2.0, [&] { return !PathOf("DialogView", "ConfirmButton").empty(); }))
        << ScreenDump::Text(Frame());
    Press("DialogView", "ConfirmButton");
    Wait(0.5);
    EXPECT_TRUE(Showing("BattleMenuView")) << "the confirm side keeps the battle";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    Press("BattleMenuView", "ExitBtn");
    ASSERT_TRUE(host->RunUntil(2.0, [&] { return !PathOf("DialogView", "CancelButton").empty(); }));
    Press("DialogView", "CancelButton");
    ASSERT_TRUE(host->RunUntil(10.0, [&] { return Showing("BattleFailedView"); })) << ScreenDump::Text(Frame());
    EXPECT_FALSE(Showing("BattleMenuView"));
    EXPECT_GT(engine::Time::timeScale(), 0.0f) << "the settlement runs with time flowing";
}

// The energy window opened by the game controller: its watch button plays a video (the ad stand-in) and
// the energy the server grants closes it; its diamond button buys energy from the server, or is refused
// with a tip when the diamonds do not reach the price. Each answer is in the records and the event log.
TEST_F(StageWindowsGameTest, TheEnergyWindowRefillsByVideoAndByDiamondsThroughTheGameController) {
    GameController* hub = GameController::Instance();
    ASSERT_NE(hub, nullptr);
    // The start-up's battle shows its window over everything first: the energy window opens after.
    ASSERT_TRUE(host->RunUntil(60.0, [] {
        const StageController* stage = StageController::Instance();
        return stage != nullptr && stage->GetCurrState() == StageState::Ready;
    }));
    Veltrane::UIManager::main()->onShowTips.AddListener([this](const std::string& key) { tips.push_back(key); });
    const size_t mark = platform::EventLog::Lines().size();
    const int32_t energy = Common().EnergyCount();
    const int32_t videos = Common().RemainFreeEnergyCount();
    ASSERT_GT(videos, 0);

    hub->HandleEnergyPlusBtnClick();
    ASSERT_TRUE(host->RunUntil(2.0, [&] { return Showing("BuyEnergyView"); })) << ScreenDump::Text(Frame());
    Press("BuyEnergyView", "WatchAdBtn");
    // The first video of an installation asks about the location first, in the common dialog.
    if (host->RunUntil(1.0, [&] { return !PathOf("DialogView", "ConfirmButton").empty(); }))
        Press("DialogView", "ConfirmButton");
    const bool refilled = host->RunUntil(30.0, [&] { return Common().EnergyCount() != energy && !Showing("BuyEnergyView"); });
    if (!refilled) for (const auto& h : platformtest::HeadsSince(mark)) ADD_FAILURE() << h;
    ASSERT_TRUE(refilled) << "energy " << energy << " -> " << Common().EnergyCount() << " window " << Showing("BuyEnergyView");
    EXPECT_EQ(Common().EnergyCount(), energy + GameConst::ENERGY_FREE_COUNT);
    EXPECT_EQ(Common().RemainFreeEnergyCount(), videos - 1);
    std::vector<std::string> adPoints;
    for (const auto& l : platformtest::LoggedSince(mark))
        if (l.name == "AdVideoDone") adPoints.push_back(l.PropsText());
    ASSERT_EQ(adPoints.size(), 1u);
    EXPECT_NE(adPoints[0].find(R"("ad_point":{"int":1})"), std::string::npos) << adPoints[0];

    // Diamonds: refused below the price, bought at it.
    struct Case {
        int32_t diamonds;
        bool bought;
    };
    for (const Case& c : {Case{GameConst::ENERGY_DIAMOND_COST - 1, false}, Case{GameConst::ENERGY_DIAMOND_COST, true}}) {
        SCOPED_TRACE(c.diamonds);
        ASSERT_GE(Common().DiamondCount(), c.diamonds) << "the new player has too few diamonds";
        const int32_t spare = Common().DiamondCount() - c.diamonds;
        const int32_t before = Common().EnergyCount();
        const size_t at = platform::EventLog::Lines().size();
        tips.clear();
        // The client checks what it holds: the server is asked only when the diamonds reach the price.
        Common().SetDiamondCount(c.diamonds);
        hub->HandleEnergyPlusBtnClick();
        ASSERT_TRUE(host->RunUntil(2.0, [&] { return Showing("BuyEnergyView"); }));
        Press("BuyEnergyView", "DiamondBtn");
        host->RunUntil(10.0, [&] { return !Showing("BuyEnergyView"); });
        if (!c.bought) {
            EXPECT_TRUE(Showing("BuyEnergyView")) << "a refusal leaves the window open";
            for (const auto& l : platformtest::LoggedSince(at)) EXPECT_NE(l.name, "DiamondCost");
            EXPECT_EQ(tips, std::vector<std::string>{"diamond_not_enough"});
            EXPECT_EQ(Common().EnergyCount(), before);
            Common().SetDiamondCount(c.diamonds + spare);
            Frame().CloseWindow("BuyEnergyView");
            Wait(0.3);
            continue;
        }
        EXPECT_FALSE(Showing("BuyEnergyView"));
        EXPECT_EQ(Common().EnergyCount(), before + GameConst::ENERGY_DIAMOND_COUNT);
        EXPECT_EQ(Common().DiamondCount(), c.diamonds - GameConst::ENERGY_DIAMOND_COST + spare)
            << "the server's count after its charge";
        std::vector<std::string> spent;
        for (const auto& l : platformtest::LoggedSince(at))
            if (l.name == "DiamondCost") spent.push_back(l.PropsText());
        // Reported once, from the server's charge, not again when the energy arrives.
        ASSERT_EQ(spent.size(), 1u) << "the spend is reported once";
        EXPECT_EQ(spent[0], R"({"DiamondCostPoint":{"int":0},"CostCount":{"int":)" +
                                std::to_string(GameConst::ENERGY_DIAMOND_COST) + "}}");
    }
}

}  // namespace
