/*
 * Opens the settlement windows on sample tables and checks what they show and which calls they
 * make. The fixture builds the models, registers them where the window code looks them up, and
 * hands out a settlement record that shares the test's proxy and battle data, so a test fills
 * those first and opens the window afterwards. The window's actions and the pop-ups it queues are
 * both read back from hub.calls, which is how their order can be compared. Animated parts are
 * checked by stepping the engine's time or by driving the animated value by hand. Two tests call
 * the static CalcExpSettleItems and RowOf and open no window.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/AbstractModelProxy.h"
#include "data/CommonModel.h"
#include "data/DataStorage.h"
#include "data/EquipModel.h"
#include "data/FighterModel.h"
#include "data/LocalPrstData.h"
#include "data/ModelData.h"
#include "data/ScriptModelStandIns.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Animation.h"
#include "stage/BattleData.h"
#include "support/ItemBundles.h"
#include "support/ProxyDoubles.h"
#include "support/ScreenHarness.h"
#include "ui/screens/stage/BattleFailedPop.h"
#include "ui/screens/stage/BattleSettlePop.h"
#include "ui/screens/stage/BattleSettleTypes.h"
#include "ui/screens/stage/BattleVictoryPop.h"

namespace {

using Veltrane::UI::BattleFailedPop;
using Veltrane::UI::BattleSettlePop;
using Veltrane::UI::BattleSummaryInfo;
using StageType = StageData::StageType;

// The player data as the settlement reads it: only whether a stage reward waits.
class AchieveProxy : public testsupport::SilentModelProxy {
public:
    // Set by a test before the window opens. The fixture's proxy is the registered one and also
    // the record's userData, so both ways of reaching the player data give this same answer.
    bool achieveReward = false;
    bool HaveGetAchieveReward() override { return achieveReward; }
};

using testsupport::Equip;
using testsupport::Item;

// Arguments run in the order level, weight, start, end, full length. The weight is the part of the
// 0 to 1 fill that the segment takes up: Seg(1, 0.25f, 50, 100, 100) covers the fill's first
// quarter and moves level 1 from 50 to 100 of 100.
UICommon::ExpSettleItem Seg(int32_t level, float weight, int64_t from, int64_t to, int64_t full) {
    return {level, weight, from, to, full};
}

// Keeps the models alive for the whole test, because the registrations are made from plain
// pointers to them. The defaults describe a settlement at level 2 with experience going from 20 to
// 50, so a test that wants a level-up must set the levels itself.
class BattleSettleTest : public testsupport::ScreenHarness {
protected:
    void InstallScreenTypes() override { InstallBattleSettleTypes(); }
    void SetUp() override {
        ScreenHarness::SetUp();
        ASSERT_TRUE(LoadSampleTables());
        // Stored preferences and data are emptied before the models are made, and again in
        // TearDown, so that no test starts from values another one saved.
        engine::PlayerPrefs::DeleteAll();
        DataStorage::Clear();
        LocalPrstData::PreinitLocalPrstData();
        common = std::make_shared<CommonModel>();
        registeredCommon = std::make_unique<testsupport::ContextDouble<CommonModel>>(common.get());
        proxy = std::make_shared<AchieveProxy>();
        registeredProxy = std::make_unique<testsupport::ContextDouble<IModelProxy>>(proxy.get());
        RegisterScriptModelStandIns();
        // What the common model resolves when it starts; the settlement reads none of them.
        fighters = std::make_shared<FighterModel>();
        // Both models must be registered before common->Preinit() below, which is where the common
        // model may already look them up.
        equips = std::make_shared<EquipModel>();
        registeredFighters = std::make_unique<testsupport::ContextDouble<FighterModel>>(fighters.get());
        registeredEquips = std::make_unique<testsupport::ContextDouble<EquipModel>>(equips.get());
        common->Preinit();
        modelHub = std::make_shared<ModelData>();
        modelHub->Preinit();
        LocalPrstData::InitLocalPrstData({});
        common->Init(modelHub);
        // The arguments used here are the current level, the current experience in it and, last,
        // the previous level. The previous experience is no argument of this call, so it is put
        // into its field on the next line.
        common->SetCurrLevelAndExp(2, 50, 150, 2);
        common->PrevExpInLevel = 20;
        battle = std::make_shared<Veltrane::Data::BattleData>();
    }
    void TearDown() override {
        // The registrations go while the models they point to are still held by the fixture's
        // shared pointers, which are released with the fixture itself, after TearDown.
        registeredProxy.reset();
        registeredEquips.reset();
        registeredFighters.reset();
        registeredCommon.reset();
        UnregisterScriptModelStandIns();
        ScreenHarness::TearDown();
        DataStorage::Clear();
        engine::PlayerPrefs::DeleteAll();
    }
    // Each call gives a fresh record, but its proxy and battle data are the fixture's own. Changes
    // a test makes to either before or after this call reach the window through the same objects.
    std::shared_ptr<BattleSettleProperties> Record(StageType type) {
        auto p = std::make_shared<BattleSettleProperties>();
        p->userData = proxy;
        p->battleData = battle;
        // Four requirement rows, of which 0 and 2 get a share of their own. Two different values
        // let a test notice rows that were swapped.
        p->settleItems = std::vector<UICommon::BattleSettleItem>(4);
        p->settleItems[0].pctValue = 0.5f;
        p->settleItems[2].pctValue = 0.25f;
        p->stageType = type;
        p->GetUserLevelTemplate = [](int32_t level) {
            auto row = std::make_shared<UserLevelDef>();
            row->level = level;
            // The length of a level grows with its number: 200 for level 2 and 300 for level 3.
            row->requiredExp = 100 * level;
            return OtherConfig::UserLevelPtr(row);
        };
        // Both actions only write a word into hub.calls. They close nothing, so the window stays
        // open after a press and a test can go on using it.
        p->returnAction = [this] { hub.calls.push_back("return"); };
        p->restartAction = [this] { hub.calls.push_back("restart"); };
        return p;
    }
    // Opens the window by its id and returns it as T. The base type is enough for what both
    // windows share; the failure test names BattleFailedPop to reach its own fields.
    template <class T = BattleSettlePop>
    T* Open(const std::string& id, std::shared_ptr<BattleSettleProperties> p) {
        frame->OpenWindow(id, p);
        return Window<T>(id);
    }
    // Gives null when the path or the button on it is missing. Tests that invoke the click
    // directly rely on the path being there.
    static engine::Button* ButtonAt(BattleSettlePop* w, const std::string& path) {
        engine::Transform* t = w->transform()->Find(path);
        return t != nullptr ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
    }
    // Counts direct children by their own active flag, so the result doesn't depend on whether the
    // row or the window above them is active.
    static int Shown(const engine::Transform* root) {
        int n = 0;
        for (int32_t i = 0; i < root->childCount(); ++i)
            n += root->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }

    std::shared_ptr<CommonModel> common;
    std::shared_ptr<ModelData> modelHub;
    std::unique_ptr<testsupport::ContextDouble<CommonModel>> registeredCommon;
    std::shared_ptr<AchieveProxy> proxy;
    std::unique_ptr<testsupport::ContextDouble<IModelProxy>> registeredProxy;
    std::shared_ptr<FighterModel> fighters;
    std::shared_ptr<EquipModel> equips;
    std::unique_ptr<testsupport::ContextDouble<FighterModel>> registeredFighters;
    std::unique_ptr<testsupport::ContextDouble<EquipModel>> registeredEquips;
    std::shared_ptr<Veltrane::Data::BattleData> battle;
};

// Checks the split of gained experience into one segment per level passed. A segment's weight is
// the part of its level that was gained, divided by the sum of those parts, so the weights of a
// real gain add up to 1.
TEST_F(BattleSettleTest, ExperienceSegmentsFollowTheLevelHistory) {
    // Level 8 yields a null row, which the last case needs to see what happens when the table has
    // no entry for a level.
    auto levels = [](int32_t level) {
        auto row = std::make_shared<UserLevelDef>();
        row->requiredExp = level == 9 ? 0 : 100 * level;
        return OtherConfig::UserLevelPtr(level == 8 ? nullptr : row);
    };
    struct Case {
        const char* name;
        int32_t prevLevel, currLevel;
        int64_t prevExp, currExp;
        std::vector<UICommon::ExpSettleItem> expected;
    };
    // In the first case 100 of 200 is gained, a part of 0.5, and 0.5 over a sum of 0.5 gives
    // weight 1. In the second the sum is 0, so the expected weight is a plain 0 and not the result
    // of 0 / 0.
    const std::vector<Case> cases = {
        {"same level", 2, 2, 20, 120, {Seg(2, 1.0f, 20, 120, 200)}},
        {"nothing gained: weight 0, nothing divided", 2, 2, 50, 50, {Seg(2, 0.0f, 50, 50, 200)}},
        // (100 - 50) / 100 = 0.5, 200 / 200 = 1, 150 / 300 = 0.5: shares of 2.
        {"two levels up",
         1,
         3,
         50,
         150,
         {Seg(1, 0.25f, 50, 100, 100), Seg(2, 0.5f, 0, 200, 200), Seg(3, 0.25f, 0, 150, 300)}},
        {"a missing level row has no length", 8, 8, 0, 10, {Seg(8, 0.0f, 0, 10, 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        common->SetCurrLevelAndExp(c.currLevel, c.currExp, 0, c.prevLevel);
        common->PrevExpInLevel = c.prevExp;
        const auto got = BattleSettlePop::CalcExpSettleItems(*common, levels);
        // Has to stop the test on a mismatch, since the loop below indexes both lists by the size
        // of the first.
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].level, c.expected[i].level);
            EXPECT_FLOAT_EQ(got[i].weight, c.expected[i].weight);
            EXPECT_EQ(got[i].expFrom, c.expected[i].expFrom);
            EXPECT_EQ(got[i].expTo, c.expected[i].expTo);
            EXPECT_EQ(got[i].fullExp, c.expected[i].fullExp);
        }
    }
}

// Drives the fill by hand through SetExpProcess, whose value runs over all segments together: it
// finds the segment the value falls in, then the position inside it from the segment's weight.
TEST_F(BattleSettleTest, TheExperienceFillWalksTheSegmentsAndMovesNothingWithoutWeight) {
    BattleSettlePop* window = Open("BattleVictoryView", Record(StageType::Normal));
    ASSERT_NE(window, nullptr);
    BattleSummaryInfo& summary = *window->summaryPart;
    const std::vector<UICommon::ExpSettleItem> twoLevels = {Seg(1, 0.25f, 50, 100, 100),
                                                            Seg(2, 0.75f, 0, 150, 200)};
    // Setting the content already writes the start of the first segment, here 50 of 100, before
    // any progress is applied.
    summary.SetContent({}, twoLevels);
    EXPECT_EQ(summary.playerExpText->text(), "50/100");
    struct Case {
        float value;
        const char* exp;
        const char* level;
        float slider;
    };
    // 0.125 is half of the first weight: 50 + 0.5 * 50 = 75. 0.25 is the exact border and still
    // belongs to level 1. 0.625 is (0.625 - 0.25) / 0.75 = 0.5 into the second: 0.5 * 150 = 75 of
    // 200. 1.5 runs past the end: 1.25 / 0.75 * 150 = 250.
    for (const Case& c : {Case{0.125f, "75/100", "1", 0.75f}, Case{0.25f, "100/100", "1", 1.0f},
                          Case{0.625f, "75/200", "2", 0.375f}, Case{1.5f, "250/200", "2", 1.25f}}) {
        SCOPED_TRACE(c.value);
        summary.SetExpProcess(c.value);
        EXPECT_EQ(summary.playerExpText->text(), c.exp);
        EXPECT_EQ(summary.playerLevelText->text(), c.level);
        // The text follows a value beyond 1 while the slider stops at its maximum: 250 of 200
        // would be 1.25, and the slider reads 1.
        EXPECT_FLOAT_EQ(summary.playerExpSlider->value(), std::min(c.slider, 1.0f));
    }
    // 0, 1 and a fill of no weight leave the bar as it is.
    summary.SetExpProcess(0.0f);
    summary.SetExpProcess(1.0f);
    // One segment of weight 0, as CalcExpSettleItems gives when nothing was gained. A position
    // inside it can't be worked out by dividing by the weight, so the text must stay at 40 of 300.
    summary.SetContent({}, {Seg(3, 0.0f, 40, 40, 300)});
    summary.SetExpProcess(0.5f);
    EXPECT_EQ(summary.playerExpText->text(), "40/300");
    EXPECT_EQ(summary.playerLevelText->text(), "3");
}

// Follows six bundles into the two rows and then through the opening clip. Five get a cell; the
// player experience, item 1006, gets none.
TEST_F(BattleSettleTest, RewardsGoToTheirRowsAndAbstractItemsAreNotShown) {
    // Stars, diamonds, player experience (an item), equipment and a chest key; the victory adds a diamond.
    for (const auto& b : {Item(1001, 30), Item(1003, 2), Item(1006, 80), Equip(101), Item(1009, 1)})
        battle->battleIDBDic.Add(b.uniqueKey(), b);
    auto p = Record(StageType::Normal);
    p->stageRewardItems = std::vector<QVConfig::ItemDropBundle>{Item(1003, 10)};
    BattleSettlePop* window = Open("BattleVictoryView", p);
    ASSERT_NE(window, nullptr);
    // Three cells are item 1001 and 1003 from the battle and 1003 from the victory. The two
    // bundles of 1003 are not merged into one cell.
    EXPECT_EQ(window->itemRoot->childCount(), 3);
    EXPECT_EQ(window->moduleItemRoot->childCount(), 2);
    // Before the clip the rows read 0% over sliders already at their shares.
    EXPECT_EQ(window->summaryPart->requirementContentTL[0]->text(), "0%");
    EXPECT_FLOAT_EQ(window->summaryPart->requirementS[0]->value(), 0.5f);
    EXPECT_FLOAT_EQ(window->summaryPart->requirementS[2]->value(), 0.25f);
    // One flag for each cell of a row, all false until the animated value reveals the cell.
    EXPECT_EQ(window->itemAnimated, std::vector<bool>(3, false));
    EXPECT_EQ(window->moduleAnimated, std::vector<bool>(2, false));
    ASSERT_EQ(scripts.cells.size(), 5u);
    std::vector<int32_t> ids;
    for (const auto& c : scripts.cells) {
        EXPECT_EQ(c->kind, ScriptCellKind::Get);
        ids.push_back(c->Shown()->id);
    }
    // The first row's cells are made before the second's: the victory's 1003 stands ahead of
    // equipment 101, although it comes from a different list than the battle's rewards.
    EXPECT_EQ(ids, (std::vector<int32_t>{1001, 1003, 1003, 101, 1009}));
    // Every cell starts hidden, a little small; the window's clip shows the first row at once and the
    // second half-way.
    EXPECT_FLOAT_EQ(window->itemRoot->GetChild(0)->localScale().x, 0.9f);
    // A single frame is enough for the first row, while the second is still hidden. Checking both
    // here shows that the rows don't appear together.
    Step();
    EXPECT_EQ(Shown(window->itemRoot.get()), 3);
    EXPECT_EQ(Shown(window->moduleItemRoot.get()), 0);
    StepSeconds(0.6f);
    EXPECT_EQ(Shown(window->moduleItemRoot.get()), 2);
    EXPECT_FLOAT_EQ(window->itemRoot->GetChild(0)->localScale().x, 1.0f);
    // At the clip's end the rows show their shares.
    StepSeconds(0.5f);
    // The expected text goes through the same percent format as the window's, so the check doesn't
    // depend on how that format spells a percentage.
    EXPECT_EQ(window->summaryPart->requirementContentTL[0]->text(), engine::Format("{0:P2}", 0.5f));
    EXPECT_EQ(window->summaryPart->requirementContentTL[2]->text(), engine::Format("{0:P2}", 0.25f));
}

// RowOf answers with a number: 1 for the upper row, 2 for the row of module items, 0 for a bundle
// that gets no cell.
TEST_F(BattleSettleTest, AnItemGoesToItsRowByTypeAndTheAbstractTypesAreNotShown) {
    // Sets a type and a count but no item id, so the row can come from the type alone.
    auto typed = [](int32_t type) {
        QVConfig::ItemDropBundle b;
        b.itemType = type;
        b.itemCount = 1;
        return b;
    };
    // Carries a gem id and no item type, which makes the gem fields the thing that sends it to the
    // second row.
    QVConfig::ItemDropBundle gem;
    gem.gemId = 1;
    gem.gemCount = 1;
    struct Case {
        const char* name;
        QVConfig::ItemDropBundle bundle;
        int32_t row;
    };
    // The cases built by Item and Equip hold ids, so their rows depend on the sample tables loaded
    // in SetUp. Id 999999 has no row there, which gives 0 and the error checked at the end.
    std::vector<Case> cases = {
        {"stars", typed(1), 1},
        {"diamonds", typed(14), 1},
        {"energy", typed(2), 2},
        {"a chest key by its table row", Item(1009, 1), 2},
        {"equipment", Equip(101), 2},
        {"a gem", gem, 2},
        {"an item the table does not know", Item(999999, 1), 0},
    };
    for (int32_t type : {4, 5, 6, 7, 13, 16, 21, 26, 35, 36}) cases.push_back({"abstract", typed(type), 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.bundle.itemType));
        EXPECT_EQ(BattleSettlePop::RowOf(c.bundle), c.row);
    }
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "A reward of no known item type"));
}

// The settlement is an ordinary window: the level window its return opens takes its place, while a pop-up
// over it (a queued reward, say) gives it back as it was, without its opening's set-up again.
TEST_F(BattleSettleTest, TheReturnsWindowTakesTheSettlementsPlaceAndAPopUpOverItGivesItBackAsItWas) {
    for (const auto& b : {Item(1001, 30), Item(1003, 2)}) battle->battleIDBDic.Add(b.uniqueKey(), b);
    // Makes the opening queue exactly one pop-up. The fixture's levels are equal, so no level-up
    // window joins it.
    proxy->achieveReward = true;
    BattleSettlePop* window = Open("BattleVictoryView", Record(StageType::Normal));
    ASSERT_NE(window, nullptr);
    // Lets the opening clip run out first. Both cells are then visible, and a clip started again
    // later would show up as a changed count.
    StepSeconds(1.2f);
    // A copy, taken so that the calls after the pop-up closes can be compared with those the
    // opening made.
    const std::vector<std::string> queued = hub.calls;
    ASSERT_EQ(queued.size(), 1u);
    ASSERT_EQ(Shown(window->itemRoot.get()), 2);

    frame->OpenWindow("SamplePopup");
    EXPECT_TRUE(window->gameObject()->activeSelf());
    frame->CloseWindow("SamplePopup");
    StepSeconds(0.5f);
    EXPECT_EQ(CurrentWindow(), "BattleVictoryView");
    // The window knows it came back from the history. That is the case in which its cells stay
    // revealed and the reward is not queued a second time.
    EXPECT_EQ(window->showSource(), Ombrel::UIFramework::ShowSource::History);
    EXPECT_EQ(Shown(window->itemRoot.get()), 2);
    EXPECT_EQ(hub.calls, queued);
    ButtonAt(window, "ReturnBtn")->onClick().Invoke();
    EXPECT_EQ(hub.calls.back(), "return");

    // Opened by hand, since the return action in the record only notes the call. A full window,
    // unlike the pop-up before it, hides the settlement.
    frame->OpenWindow("SampleWindow");
    EXPECT_EQ(CurrentWindow(), "SampleWindow");
    EXPECT_FALSE(window->gameObject()->activeSelf());
}

// Each cell answers to its own band of the animated value, and the bands have gaps. With three
// cells 0.45 marks the second one without the first, and 0.6 marks none.
TEST_F(BattleSettleTest, TheAnimatedValueRevealsFirstRowCellsAtTheirShareOfTheRow) {
    struct Case {
        int cells;
        float valueA;
        std::vector<bool> revealed;
    };
    const std::vector<Case> cases = {
        {1, 0.05f, {true}},  // a row of one cell reveals it at 0
        {3, 0.05f, {true, false, false}},
        {3, 0.45f, {false, true, false}},
        {3, 0.75f, {false, false, true}},
        {3, 0.6f, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cells) + " cells at " + std::to_string(c.valueA));
        // The battle data is shared by all cases, so the previous case's rewards have to go first.
        battle->battleIDBDic.clear();
        // Keyed by the loop index instead of the item's own key, so several bundles of the same id
        // remain separate entries and give the wanted number of cells.
        for (int i = 0; i < c.cells; ++i) battle->battleIDBDic.Add(i, Item(1001, 1 + i));
        BattleSettlePop* window = Open("BattleVictoryView", Record(StageType::Normal));
        // The clip plays on showing; this case drives the value by hand.
        window->gameObject()->GetComponent<engine::Animation>()->Stop();
        window->animatableComp->valueA = c.valueA;
        // Reads valueA as it stands, so the value must be written before this call. Each case
        // opens the window anew and so starts with all flags false.
        window->OnApplyAnimProperties();
        EXPECT_EQ(window->itemAnimated, c.revealed);
        frame->CloseWindow("BattleVictoryView");
    }
}

TEST_F(BattleSettleTest, TheFailureShowsTheWaveOrLevelReachedByStageKind) {
    struct Case {
        StageType type;
        bool wave, level, over;
        const char* titleKey;
        // Compared only in the cases that show a level; the wave text is built from its key
        // further down.
        const char* shown;
    };
    // The wave index counts from 0, so a normal stage reports wave 5. The endless and boss stages
    // print the number 4 unchanged.
    battle->currWaveIndex = 4;
    for (const Case& c : {Case{StageType::Normal, true, false, false, "infinite_battle_end", "wave"},
                          Case{StageType::Infinite, false, true, false, "infinite_battle_end", "4"},
                          Case{StageType::WorldBoss, false, true, false, "infinite_battle_end", "4"},
                          Case{StageType::Tower, false, false, true, "infinite_battle_fail", ""}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto* window = Open<BattleFailedPop>("BattleFailedView", Record(c.type));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->waveObj->activeSelf(), c.wave);
        EXPECT_EQ(window->levelObj->activeSelf(), c.level);
        EXPECT_EQ(window->stageOverObj->activeSelf(), c.over);
        EXPECT_EQ(window->title->key, c.titleKey);
        if (c.wave) {
            EXPECT_EQ(window->waveInfo->text(),
                      TextLocalization::FormatLocalization("battle_settle_wave", {5}));
            // Without this the check above would also pass if the key had no translation and both
            // sides were the bare key.
            EXPECT_NE(window->waveInfo->text(), "battle_settle_wave");
        }
        if (c.level) {
            EXPECT_EQ(window->levelInfo->text(), c.shown);
        }
        frame->CloseWindow("BattleFailedView");
    }
}

// After a won tower stage the return action is held back until the scripts call back with true. In
// the other cases it runs at once, without asking them.
TEST_F(BattleSettleTest, ReturnWaitsForTheScriptsOnlyAfterAWonTowerStage) {
    struct Case {
        const char* name;
        StageType type;
        bool won;
        bool towerModel;     // "TowerModel" with "FinishTowerLevel"
        bool scriptsAnswer;  // what the scripts call back with
        std::vector<std::string> calls;
    };
    // The first two cases have a tower model that would refuse. A return there proves that the
    // scripts were not asked, since asking would have held it back.
    const std::vector<Case> cases = {
        {"normal stage", StageType::Normal, true, true, false, {"return"}},
        {"lost tower stage", StageType::Tower, false, true, false, {"return"}},
        {"won tower stage, scripts agree", StageType::Tower, true, true, true, {"return"}},
        {"won tower stage, scripts refuse", StageType::Tower, true, true, false, {}},
        {"won tower stage without the tower model", StageType::Tower, true, false, false, {"return"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hub.calls.clear();
        scripts.models.clear();
        int asked = 0;
        if (c.towerModel)
            scripts.SetModelFunction(
                "TowerModel", "FinishTowerLevel", [&](const std::vector<std::any>& args) {
                    // Answers inside the call itself, before it returns. The cast needs the first
                    // argument to be exactly a std::function<void(bool)>; another type would make
                    // any_cast throw.
                    ++asked;
                    std::any_cast<std::function<void(bool)>>(args.at(0))(c.scriptsAnswer);
                    return ScriptValue{};
                });
        // The victory window is opened for the lost case too, so the choice has to come from this
        // flag and not from the kind of window.
        battle->isVictory = c.won;
        BattleSettlePop* window = Open("BattleVictoryView", Record(c.type));
        // The bot presses the settlement's return button by its name.
        engine::Button* ret = ButtonAt(window, "ReturnBtn");
        ASSERT_NE(ret, nullptr);
        ret->onClick().Invoke();
        EXPECT_EQ(hub.calls, c.calls);
        // Expects exactly one question per press where the scripts are concerned, and none
        // elsewhere.
        EXPECT_EQ(asked, c.type == StageType::Tower && c.won && c.towerModel ? 1 : 0);
        frame->CloseWindow("BattleVictoryView");
    }
    // Comes from the last case: with no tower model there is nobody to wait for, so the window
    // logs an error and returns anyway.
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "without the script tower model's FinishTowerLevel"));
    // Restart runs the restart action; a reopened window still returns once per press.
    hub.calls.clear();
    // The same window id has been opened and closed five times by now. A click handler added on
    // each opening would show here as more than one "return".
    BattleSettlePop* window = Open("BattleVictoryView", Record(StageType::Normal));
    ButtonAt(window, "RestartBtn")->onClick().Invoke();
    ButtonAt(window, "ReturnBtn")->onClick().Invoke();
    EXPECT_EQ(hub.calls, (std::vector<std::string>{"restart", "return"}));
}

// Opening the settlement has side effects on the common model: guide step 0 becomes 1, and the
// level history is used up once its window is queued.
TEST_F(BattleSettleTest, OpeningMovesTheFirstGuideStepAndQueuesRewardAndLevelUpPops) {
    common->SetGuideId(0);
    // Current level 3 with previous level 1 is a rise of two levels, which queues one level-up
    // window naming both.
    common->SetCurrLevelAndExp(3, 10, 400, 1);
    proxy->achieveReward = true;
    Open("BattleVictoryView", Record(StageType::Normal));
    EXPECT_EQ(common->GuideId(), 1);
    // Each entry is the call's name followed by its arguments. The order matters: the reward comes
    // before the level-up.
    EXPECT_EQ(hub.calls,
              (std::vector<std::string>{"ShowAchieveRewardView BattleVictoryView BattleVictoryView 1",
                                        "ShowPlayerUpgradeView 1 3 BattleVictoryView BattleVictoryView"}));
    // The history is cleared, so the next settlement starts at the current level.
    EXPECT_EQ(common->PrevLevel, 3);
    // Later guide steps stay; an endless stage queues no stage reward; no level-up, no level-up window.
    common->SetGuideId(4);
    hub.calls.clear();
    frame->CloseWindow("BattleVictoryView");
    // The proxy still reports a waiting reward, so the empty list is due to the stage type. The
    // level-up is gone because the first opening brought the previous level up to 3.
    Open("BattleFailedView", Record(StageType::Infinite));
    EXPECT_EQ(common->GuideId(), 4);
    EXPECT_TRUE(hub.calls.empty());
}

}  // namespace
