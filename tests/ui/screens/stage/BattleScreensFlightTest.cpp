// Headless battles whose screens are the real ones: the stage controller on a battle scene over the sample
// content, the program's UI frame beside it, the hub's screen openers opening what the stage asks for, and
// the pilot pressing the shown controls by path as a finger would. Nothing answers the stage but those
// presses.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../../../stage/StageSceneTestSupport.h"
#include "app/hub/HubScreenOpeners.h"
#include "app/standins/StandIns.h"
#include "config/GameConst.h"
#include "config/ItemType.h"
#include "engine/device/Permission.h"
#include "engine/ui/EventSystem.h"
#include "foundation/BattleLayers.h"
#include "foundation/Settings.h"
#include "pilot/HeadlessPilot.h"
#include "platform/AdGameHost.h"
#include "platform/AdManager.h"
#include "platform/AdNetworkLines.h"
#include "platform/GdtPluginStandIn.h"
#include "support/BattleDataDoubles.h"
#include "support/ContextDouble.h"
#include "ui/framework/frame/FrameTypes.h"
#include "ui/framework/frame/StageUIFrame.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UILayers.h"
#include "ui/framework/frame/UISettings.h"
#include "ui/framework/widgets/SmallWidgetTypes.h"
#include "ui/screens/common/ScreenCommonTypes.h"
#include "ui/screens/stage/LevelScreenTypes.h"

namespace {

using StageState = StageController::StageState;

// The ad code's view of the game, with nothing behind it. No callback passed in is ever run, and
// the dialog answers false, so a flight cannot end up waiting for a dialog that no one would
// press.
class QuietAdHost : public IAdGameHost {
public:
    void ShowLoading(std::function<void()>) override {}
    void HideLoading() override {}
    void ShowTipsText(const std::string&) override {}
    bool ShowDialogView(const std::string&, std::function<void()>, std::function<void()>) override { return false; }
};

// The pilot as the stage's game controller, with the hub's openers in front of it for the battle's
// screens: each opens in the frame, and the pilot is told, as in the program's flight.
class ScreensPilot : public HeadlessPilot {
public:
    // The openers are held by reference and must outlive the pilot.
    ScreensPilot(PilotOptions options, HubScreenOpeners& openers) : HeadlessPilot(options), openers_(openers) {}

    // The pilot is told before the screen opens, here and in the two methods below.
    void ShowBattleSkillView(RewardSource source) override {
        HeadlessPilot::ShowBattleSkillView(source);
        openers_.ShowBattleSkillView(source);
    }
    void ShowBattleSkillDoubleView(int32_t cardId, SkillPtr skill) override {
        HeadlessPilot::ShowBattleSkillDoubleView(cardId, skill);
        // The skill is copied for the pilot above and moved here; the move has to stay last, as
        // the pointer is no longer usable after it.
        openers_.ShowBattleSkillDoubleView(cardId, std::move(skill));
    }
    void ShowBattleRevivalView(bool flag, float hpPct) override {
        HeadlessPilot::ShowBattleRevivalView(flag, hpPct);
        // The opener takes a number where the stage gives a flag, so true becomes 1 and false 0.
        openers_.ShowBattleRevivalView(flag ? 1 : 0, hpPct);
    }

private:
    HubScreenOpeners& openers_;
};

// Sets up a battle scene with a real UI frame and a pilot that answers it. A test calls
// `MakePilot`, then `EnterNormal`, then `Fly`, in that order, since entering and flying both go
// through the pilot. Afterwards it reads the pilot's log and the traced stage states.
class BattleScreensFlightTest : public stage_test::StageSceneTest {
protected:
    static constexpr const char* kSampleMap = "map_sample_01";

    void SetUp() override {
        StageSceneTest::SetUp();
        layers = std::make_unique<BattleLayers>();
        // The component types are registered before the settings asset is loaded and the frame is
        // created from it.
        Ombrel::UIFramework::InstallFrameTypes();
        RegisterStandIns();
        InstallScreenCommonTypes();
        InstallSmallWidgetTypes();
        RegisterLevelScreenTypes();
        auto* settings = engine::AssetCatalog::LoadAsset<Ombrel::UIFramework::UISettings>("UIPrefabs/UISettings");
        ASSERT_NE(settings, nullptr);
        frame = settings->CreateUIInstance(nullptr);
        ASSERT_NE(frame, nullptr);
        // One event system is enough; a second is not created when one is already current.
        if (engine::EventSystem::current() == nullptr)
            engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        platformtest::InstallAdPlugin();
        engine::Permission::SetGranted(engine::Permission::FineLocation, true);
        adHostReg = std::make_unique<testsupport::ContextDouble<IAdGameHost>>(&adHost);
        // The frame is looked up at each call rather than copied, so the openers follow the
        // fixture's member.
        openers.frame = [this] { return frame; };
        GameContext::Replace<IStageUIFrame>(std::make_shared<StageUIFrame>([this] { return frame; }));
        // The states are kept in the order they are traced; `Traced` counts them, since a state
        // that has passed can no longer be read from the stage.
        stage->onStateTraced.AddListener([this](const StageStateTrace& t) { trace.push_back(t); });
    }
    void TearDown() override {
        // The pilot lets go of the stage first, then the registrations go, then the pilot itself.
        // It may be null when a test stopped before making one.
        if (pilot) pilot->SetStage(nullptr);
        GameContext::Unregister<IStageGameController>();
        GameContext::Unregister<IStageUIFrame>();
        pilot.reset();
        platform::ResetAdManager();
        Settings::Reset();
        // The registration points at `adHost`, so it is dropped while that member still lives. The
        // base class tears down last, as the scene is its own.
        adHostReg.reset();
        layers.reset();
        StageSceneTest::TearDown();
    }

    // Can be called again within a test: the new pilot replaces the registered one and begins with
    // its own log and count of revivals.
    void MakePilot(RevivalPolicy policy) {
        PilotOptions options;
        options.revival = policy;
        pilot = std::make_shared<ScreensPilot>(options, openers);
        HeadlessPilot::Windows windows;
        // Finds a screen by its id for the pilot: first among the windows, then among the panels,
        // and there only if the panel is open. Null tells the pilot that no such screen is up.
        windows.screen = [this](std::string_view id) -> engine::GameObject* {
            const std::string key(id);
            Ombrel::UIFramework::IUIScreenController* screen = frame->WindowLayer()->Find(key);
            if (screen == nullptr && frame->IsPanelOpen(key)) screen = frame->PanelLayer()->GetScreen(key);
            return screen != nullptr ? screen->ScreenObject() : nullptr;
        };
        pilot->SetWindows(std::move(windows));
        GameContext::Replace<IStageGameController>(std::static_pointer_cast<IStageGameController>(pilot));
        // The stage is handed over last, when the pilot has its windows and is registered as the
        // controller.
        pilot->SetStage(stage);
    }

    // Starts a normal stage made of the given waves. The waves are stored by id and the stage
    // lists those ids, so they are played from the list in the order given.
    void EnterNormal(int32_t stageId, std::vector<StageData::WaveConf> waves) {
        // This copies the template of stage 10001, so changing the id, map and waves leaves the
        // template as it was.
        auto conf = std::make_shared<StageData::Conf>(*stages->GetStageTemplate(10001));
        conf->id = stageId;
        conf->mapSceneName = kSampleMap;
        std::vector<int32_t> ids;
        // An id already stored is overwritten, so a caller should give the waves of one battle
        // different ids.
        for (const StageData::WaveConf& wave : waves) {
            stages->waveDic.insert_or_assign(wave.id, std::make_shared<StageData::WaveConf>(wave));
            ids.push_back(wave.id);
        }
        conf->waveId = ids;
        stages->stageDic.insert_or_assign(conf->id, conf);
        stage->SelectStage(conf, StageData::StageType::Normal);
        // The callback must be set before `EnterBattle`, because it is what loads the selected
        // stage.
        pilot->onEnterBattle = [this] { stage->LoadStage(nullptr); };
        pilot->EnterBattle();
    }
    // The pilot's hand, then the engine's frame, until the stage is settled; whether it was.
    bool Fly(int maxFrames, const std::function<void()>& eachFrame = {}) {
        // The order within a round matters: the pilot presses, the engine runs the frame, and then
        // `eachFrame` sees the result. Running out of frames gives false, so a stage that hangs
        // fails the test instead of blocking it.
        for (int i = 0; i < maxFrames && !pilot->settled(); ++i) {
            pilot->Tick();
            Step();
            if (eachFrame) eachFrame();
        }
        return pilot->settled();
    }
    // Matches any part of a line, so a path can be given without its beginning.
    bool Logged(const std::string& text) const {
        return std::any_of(pilot->screenLog().begin(), pilot->screenLog().end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
    std::string Log() const {
        std::string all;
        for (const std::string& line : pilot->screenLog()) all += line + "\n";
        return all;
    }
    int Traced(StageState state) const {
        return static_cast<int>(std::count_if(trace.begin(), trace.end(),
                                              [&](const StageStateTrace& t) { return t.state == state; }));
    }
    // No batch triggers are set, so the wave brings no units of its own and runs on its duration.
    static StageData::WaveConf EmptyWave(int32_t id, float duration = 5.0f) {
        StageData::WaveConf wave;
        wave.id = id;
        wave.duration = duration;
        return wave;
    }

    std::unique_ptr<BattleLayers> layers;
    Ombrel::UIFramework::UIFrame* frame = nullptr;
    // Declared before `pilot`, which holds a reference to it, and therefore destroyed after it.
    HubScreenOpeners openers;
    // Declared before its registration for the same reason.
    QuietAdHost adHost;
    std::unique_ptr<testsupport::ContextDouble<IAdGameHost>> adHostReg;
    std::shared_ptr<ScreensPilot> pilot;
    std::vector<StageStateTrace> trace;
};

// The fighter picks up experience for a level in the first wave: when the wave ends the card panel opens,
// the pilot presses a card and the confirm, the stage takes that card and the battle goes on to victory.
TEST_F(BattleScreensFlightTest, ALevelUpsCardPanelIsAnsweredByPressesAndThePickReachesTheStage) {
    // The level table is needed for the experience that one level costs, which is read during the
    // flight.
    const std::string folder = battle_test::SourceDir() + "/content/Config_QUILLON/";
    stages->LvAndRewardFromJson(battle_test::ReadFile(folder + "stage_level_config.json"),
                                battle_test::ReadFile(folder + "stage_rewards.json"),
                                battle_test::ReadFile(folder + "infinite_rewards.json"));
    MakePilot({});
    // The first wave leads to the card panel; the second is there to show that the battle goes on
    // after the pick.
    EnterNormal(10021, {EmptyWave(931), EmptyWave(932)});
    auto deck = std::make_shared<testsupport::FakeSkillSelector>();
    for (int32_t id = 1; id <= 3; ++id) {
        auto skill = std::make_shared<BattlingSkill>();
        skill->kindId = id;
        skill->name = "card_" + std::to_string(id);
        // The card ids are 201 to 203, apart from the skills' own 1 to 3, so the check at the end
        // knows that it sees card ids.
        deck->deck.push_back({200 + id, skill});
    }
    bool picked = false;
    // Runs after each frame, but acts once: `picked` keeps later frames, and the clearing of the
    // second wave, from giving experience again.
    ASSERT_TRUE(Fly(4000, [&] {
        // The experience comes as the wave's pick-ups would, as the first wave clears.
        if (picked || stage->GetCurrState() != StageState::WaveClearing || !stage->battleData) return;
        data = stage->battleData.get();
        picked = true;
        // The deck is swapped before the experience is given, so that the offer it causes draws
        // from these three cards.
        data->skillSelector = deck;
        // Enough for one level.
        const int32_t oneLevel = data->currBattlingLevelConf ? data->currBattlingLevelConf->expMax : 1;
        // The amount is the full cost of the current level, or 1 when there is no level record.
        data->AcquireItem(Veltrane::Data::ItemType::Exp, oneLevel, nullptr);
    })) << Log();
    EXPECT_TRUE(pilot->victory()) << Log();
    EXPECT_GE(Traced(StageState::WaitSkillSelect), 1);
    EXPECT_TRUE(Logged("skill offer, source 0"));
    EXPECT_TRUE(Logged("BattleRewardView(Clone)/Cards/BattleRewardPrefab(Clone)")) << Log();
    EXPECT_TRUE(Logged("BattleRewardView(Clone)/SureRoot/SureBtn")) << Log();
    ASSERT_FALSE(deck->used.empty()) << "the pressed card reached the stage";
    // Which of the three cards the pilot presses is left open; the id only has to be one of them.
    EXPECT_GE(deck->used.front().first, 201);
    EXPECT_LE(deck->used.front().first, 203);
    EXPECT_FALSE(frame->IsPanelOpen("BattleRewardView")) << "the stage hid the panel";
}

// A wave whose units hit a hundred times harder: the fighter falls, and the revival offer is answered by
// its policy's press: diamonds, a video (the ad network's stand-in pays out) or the give-up; a revived
// fighter falls again, with no offer left, and the stage is lost.
TEST_F(BattleScreensFlightTest, TheRevivalOfferIsAnsweredByItsPolicysPress) {
    // `policy` decides the answer: in the cases below the second value allows a revival by
    // diamonds and the third one by video; with both at zero the pilot gives up. `button` and
    // `said` are looked for in the log, and `revivals` is how many it took.
    struct Case {
        const char* what;
        RevivalPolicy policy;
        const char* button;
        const char* said;
        int revivals;
    };
    const Case cases[] = {
        {"diamonds", {true, 1, 0}, "BattleRevivalView(Clone)/DiamondBtn", "revived (diamonds)", 1},
        {"video", {true, 0, 1}, "BattleRevivalView(Clone)/WatchVideoBtn", "revived (video)", 1},
        {"give up", {true, 0, 0}, "BattleRevivalView(Clone)/CloseButton", "gave up", 0},
    };
    const std::string folder = battle_test::SourceDir() + "/content/Config_QUILLON/";
    const auto read = [&](const char* name) { return battle_test::ReadFile(folder + name); };
    const std::string empty = R"({"array": []})";
    // The batches and the enemies' behaviour come from the sample content; the four remaining
    // tables are passed as empty arrays.
    stages->BatchFromJson(read("batch_group_config.json"), read("batch_factory_config.json"), empty, empty,
                          empty, empty);
    stages->BattleAIFromJson(read("ai_config.json"), read("virus_ai_config.json"));
    int32_t stageId = 10030;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture lives through the three cases, so the states of the battle before must go,
        // or the count of offers would add up.
        trace.clear();
        auto common = std::make_shared<testsupport::FakeCommonModel>();
        // Exactly the price of one revival, here and in the battle's own model, so the balance
        // ends at 0 if it is charged once.
        common->diamonds = GameConst::REVIVAL_COST_DIAMOND;
        stage->commonModel = common;
        battleModel->diamonds = GameConst::REVIVAL_COST_DIAMOND;
        MakePilot(c.policy);
        // The id follows the stage counter before it is raised: 940, 941 and 942 over the three
        // cases. Sixty seconds leave time to fall, be revived and fall again.
        StageData::WaveConf deadly = EmptyWave(940 + stageId % 10, 60.0f);
        deadly.unitsLevel = 3;
        // Four batches two seconds apart, alternating between two groups, so that enemies keep
        // coming after a revival.
        for (const auto& [time, group] : {std::pair{0.0f, 1001}, {2.0f, 1002}, {4.0f, 1001}, {6.0f, 1002}}) {
            StageData::BatchTrigger trigger;
            trigger.time = time;
            trigger.weightGroup = 1;
            trigger.groupID = group;
            deadly.batchTrigger.push_back(trigger);
        }
        // The one weighted group is 1, the group of the triggers above.
        deadly.batchTriggerWeight = {{1, 100}};
        BattleAttr harder;
        harder.SetDAtkP(100.0f);
        deadly.waveBattleAttr = harder;
        EnterNormal(++stageId, {deadly, EmptyWave(950 + stageId % 10)});
        ASSERT_TRUE(Fly(8000)) << Log();
        EXPECT_FALSE(pilot->victory());
        EXPECT_EQ(stage->GetCurrState(), StageState::Failed);
        // The full path or the button's own part of it will do, so the check does not depend on
        // the layer the window sits in.
        EXPECT_TRUE(Logged("pressed UIRoot/WindowLayer/PriorityWindowLayer/" + std::string(c.button)) ||
                    Logged(c.button))
            << Log();
        EXPECT_TRUE(Logged(c.said)) << Log();
        EXPECT_EQ(pilot->revivalsTaken(), c.revivals);
        // A revived fighter falls a second time, yet the stage waits for an answer once and then
        // fails.
        EXPECT_EQ(Traced(StageState::WaitRevival), 1) << "one offer a battle";
        if (std::string(c.what) == "diamonds") {
            EXPECT_EQ(battleModel->diamonds, 0) << "the revival spent them";
        }
        // The pilot is detached before the stage is cleared, so it does not act on a battle being
        // taken down. The extra frame lets the clearing take effect before the next case uses the
        // same stage.
        pilot->SetStage(nullptr);
        stage->ClearStage();
        Step();
    }
}

}  // namespace
