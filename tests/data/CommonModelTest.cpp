/*
 * Drives the common model through its public calls and checks its getters, the JSON it stores, and
 * the events, warnings or windows it causes. StartModels builds the models over the stored
 * preferences, so state a test needs at the start goes into the store first, and a second call
 * acts as a restart. Several tests write straight into the hub's data and then ask the model,
 * which answers from that same data.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "config/CostDiamondParameter.h"
#include "config/GameConst.h"
#include "config/LanguageConfig.h"
#include "data/ModelsFixture.h"
#include "engine/core/Application.h"

using modelstest::ModelsTest;

// The stored language wins when the table has it; otherwise the system language decides, and an
// unknown system language ends at en. The row with xx stored on a Chinese system therefore gives
// cn, not the en fallback.
TEST_F(ModelsTest, LanguageComesFromTheSystemWhenTheStoredOneIsNotInTheTable) {
    struct Case {
        const char* stored;
        engine::SystemLanguage system;
        const char* chosen;
    } cases[] = {
        {"", engine::SystemLanguage::English, "en"},
        {"xx", engine::SystemLanguage::ChineseSimplified, "cn"},
        {"id", engine::SystemLanguage::English, "en"},  // the key column's header is no language
        {"", engine::SystemLanguage::Unknown, "en"},
        {"cn", engine::SystemLanguage::English, "cn"},  // a stored language in the table stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        engine::PlayerPrefs::SetString("running", std::string(R"({"curLanguage": ")") + c.stored + "\"}");
        engine::Application::SetSystemLanguage(c.system);
        StartModels();
        EXPECT_EQ(common->CurrLanguage(), c.chosen);
        // A replaced choice must also reach the store. The row that keeps cn has nothing to write
        // back, so it is left out here.
        if (std::string(c.stored) != c.chosen) {
            EXPECT_NE(Stored("running").find(std::string("\"curLanguage\":\"") + c.chosen + "\""),
                      std::string::npos);
        }
    }
}

TEST_F(ModelsTest, LookupsAnswerTheKeyTheTextOrNothing) {
    StartModels();
    auto& table = *init().langConfig();
    // A row holds the key, then the cn text, then the en text, so en reads index 2. The row for
    // short ends at index 1 and gives an empty text with a warning, while the row for one holds
    // just its key and gives that key back.
    table.languageDic["short"] = {"short", "只有中文"};
    table.languageDic["one"] = {"one"};
    common->SetCurrLanguage("en");
    EXPECT_EQ(common->GetLocalization("Data_Errors"), "Data error");
    EXPECT_EQ(common->GetLocalization("no_such_key"), "no_such_key");
    EXPECT_EQ(common->GetLocalization("one"), "one");
    EXPECT_EQ(common->GetLocalization("short"), "");
    EXPECT_TRUE(log().Contains(engine::LogType::Warning, "语言en 缺少 short"));
    EXPECT_EQ(common->GetLocalization(""), "");
    // A language the table lacks reads the key column: the key itself.
    common->SetCurrLanguage("fr");
    EXPECT_EQ(common->GetLocalization("Data_Errors"), "Data_Errors");
    // The installed resolvers serve the screens.
    common->SetCurrLanguage("cn");
    EXPECT_EQ(TextLocalizationResolvers::GetLocalization("Data_Errors"), "数据错误");
    table.languageDic["fmt"] = {"fmt", "{0} 与 {1}", "{0} and {1}"};
    common->SetCurrLanguage("en");
    EXPECT_EQ(common->FormatLocalization("fmt", std::vector<std::string>{"a", "b"}), "a and b");
    // With fewer arguments than placeholders the pattern comes back whole: {1} has no value, so
    // {0} is not filled either.
    EXPECT_EQ(common->FormatLocalization("fmt", std::vector<std::string>{"a"}), "{0} and {1}");
}

TEST_F(ModelsTest, ExperienceCarriesAcrossLevelsAndStopsAtTheTop) {
    StartModels();
    std::vector<int32_t> masks;
    proxy->onCoreDataChanged().AddListener([&](int32_t m) { masks.push_back(m); });
    // Level 1 needs 100, level 2 needs 200: 350 makes level 3 with 50 over.
    common->IncreaseExp(350);
    EXPECT_EQ(common->CurrLevel(), 3);
    EXPECT_EQ(common->ExpInLevel(), 50);
    EXPECT_EQ(common->ExpTotal(), 350);
    EXPECT_EQ(common->PrevLevel, 1);
    common->IncreaseExp(0);
    // A gain of zero still raises the event, with the same mask as the real gain, so a listener
    // cannot take the event as proof that experience changed.
    EXPECT_EQ(masks, (std::vector<int32_t>{6, 6}));
    EXPECT_EQ(common->CurrLevel(), 3);

    // This gain exceeds what the remaining levels need. At the top level the experience inside the
    // level stays 0, while the total keeps growing: 350 + 1000000 + 5 = 1000355.
    common->IncreaseExp(1000000);
    EXPECT_EQ(common->CurrLevel(), init().otherConfig()->maxUserLevel);
    EXPECT_EQ(common->ExpInLevel(), 0);
    EXPECT_EQ(common->ExpTotal(), 1000350);
    common->IncreaseExp(5);
    EXPECT_EQ(common->ExpInLevel(), 0);
    EXPECT_EQ(common->ExpTotal(), 1000355);
    EXPECT_NE(Stored("core").find("\"expTotal\":1000355"), std::string::npos);
}

TEST_F(ModelsTest, MinorDataMaskSurvivesARestart) {
    StartModels();
    common->ClearMinorDataChangedFlag();
    common->SetOpenGameCount(common->OpenGameCount());  // the same value still marks
    common->SetGuideId(4);
    battle->SetSelectedStageID(10002);
    EXPECT_EQ(common->MinorDataChangedFlag(), RmtUserData::TypeFlag::RUNNING | RmtUserData::TypeFlag::CORE);
    // The flags are not cleared before this restart, so the mask read next has to come from the
    // store.
    StartModels();
    EXPECT_EQ(common->MinorDataChangedFlag(), RmtUserData::TypeFlag::RUNNING | RmtUserData::TypeFlag::CORE);
    EXPECT_EQ(common->GuideId(), 4);
    // Stage 10002 came back with the restart, so selecting it again changes nothing and the
    // cleared mask stays 0. SetOpenGameCount above differs: it marks even an equal value.
    common->ClearMinorDataChangedFlag();
    battle->SetSelectedStageID(10002);  // unchanged: nothing marked
    EXPECT_EQ(common->MinorDataChangedFlag(), 0);
}

TEST_F(ModelsTest, EncodedPlayerIdIsStableAndNeverLeaksTheKey) {
    StartModels();
    UserAttribute::ForceChangePlayerId("player-42");
    const std::string encoded = common->GetEncodedPlayerId();
    EXPECT_NE(encoded, "player-42");
    EXPECT_EQ(common->GetEncodedPlayerId(), encoded);
    EXPECT_EQ(common->GetFormattedPlayerId(4).substr(0, 3), "ID:");
    EXPECT_EQ(common->GetFormattedPlayerId(4).size(), 3u + 4u + 3u);

    // A key AES cannot take gives the plain id with one warning, and the key appears nowhere in the log.
    const std::string badKey = "short-key-7";
    // AES takes keys of 16, 24 or 32 bytes and this one has 11, so the id cannot be encrypted and
    // the plain one is the fallback.
    GameConst::AESKEY = badKey;
    EXPECT_EQ(common->GetEncodedPlayerId(), "player-42");
    EXPECT_EQ(common->GetEncodedPlayerId(), "player-42");
    size_t warnings = 0;
    for (const std::string& line : log().Messages(engine::LogType::Warning))
        warnings += line.find("encoded player id") != std::string::npos ? 1 : 0;
    EXPECT_EQ(warnings, 1u);
    EXPECT_FALSE(log().Contains(badKey));
}

TEST_F(ModelsTest, UsedEquipmentForTheLoginListsPiecesAndGems) {
    StartModels();
    const auto infos = common->GetLocalUsedEquipInfos();
    const size_t pieces = hub->equip().usedComps.size();
    // No gems are in use at the start, so the list is the worn pieces followed by one entry for
    // the fighter, whose slot is -1.
    ASSERT_EQ(infos.size(), pieces + 1);
    EXPECT_EQ(infos[0].systemType, "1");
    EXPECT_EQ(infos[0].uuid, std::to_string(hub->equip().usedComps[0].compEntityID));
    EXPECT_EQ(infos[pieces].systemType, "2");  // the fighter in use
    EXPECT_EQ(infos[pieces].uuid, "1");
    EXPECT_EQ(infos[pieces].slotId, -1);
    // With the pieces gone and fighter 99 unknown, the gem is the sole entry left: a missing
    // fighter drops its line instead of leaving an empty one.
    hub->equip().usedComps.clear();
    hub->gem().usedGems.emplace_back("gem-1", 5);
    hub->core().fighterId = 99;  // no such fighter: no fighter line
    const auto gems = common->GetLocalUsedEquipInfos();
    ASSERT_EQ(gems.size(), 1u);
    EXPECT_EQ(gems[0].systemType, "3");
    EXPECT_EQ(gems[0].uuid, "gem-1");
    EXPECT_EQ(gems[0].slotId, 5);
}

TEST_F(ModelsTest, BagLimitCountsGemsAndEquipmentTogether) {
    StartModels();
    const int32_t pieces = equip->GetOwnedCount();
    // The limit is reached at equality: one gem makes pieces + 1, still below pieces + 2, and the
    // second makes exactly pieces + 2.
    GameConst::MAX_ITEM_COUNT = pieces + 2;
    hub->gem().ownedGems.emplace_back("g1", 0, 1, 1);
    EXPECT_FALSE(common->CheckIfReachMaxItemCount());
    hub->gem().ownedGems.emplace_back("g2", 0, 1, 1);
    EXPECT_TRUE(common->CheckIfReachMaxItemCount());
}

namespace {
// Takes the place of the UI: it keeps the window ids in order and the last properties, so a test
// can inspect the parameter and run its callback as the window would.
struct RecordingFrame : IUIFrame {
    std::vector<std::string> opened;
    std::any last;
    void OpenWindowOnLua(const std::string& id, std::any properties) override {
        opened.push_back(id);
        last = std::move(properties);
    }
};
struct GuideAnalytics : IPlayerDataAnalytics {
    std::vector<int32_t> guides;
    void TrackUsedGem(int32_t, const GemData::GemEntity&) override {}
    void TrackUsedGem(const std::vector<PrstData::GemUsedRecord>&,
                      const std::vector<GemData::GemEntity>&) override {}
    void TrackUserEmail(const std::string&) override {}
    void TrackUserWxOpenId(const std::string&) override {}
    void TrackGuide(int32_t id) override { guides.push_back(id); }
};
}  // namespace

TEST_F(ModelsTest, DiamondCheckRunsAtOnceOrOpensTheConfirmation) {
    StartModels();
    auto frame = std::make_shared<RecordingFrame>();
    GameContext::Register<IUIFrame>(frame);
    int32_t ran = 0;
    // This switch chooses the path: false runs the action inside the call, true hands it to the
    // confirmation window, so the counter stays at 1 until the callback runs.
    proxy->tipsNeeded = false;
    common->ShowDiamondCheckView([&] { ++ran; }, 50, "EquipChange");
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(frame->opened.empty());
    proxy->tipsNeeded = true;
    common->ShowDiamondCheckView([&] { ++ran; }, 50, "EquipChange");
    EXPECT_EQ(ran, 1);
    ASSERT_EQ(frame->opened, (std::vector<std::string>{"VIEW_COST_DIAMOND_CHECK"}));
    auto parameter = std::any_cast<QVConfig::CostDiamondParameter>(frame->last);
    EXPECT_EQ(parameter.costDiamondNum, 50);
    EXPECT_EQ(parameter.type, "EquipChange");
    parameter.CostDiamondCallback();  // the window confirms
    EXPECT_EQ(ran, 2);
    GameContext::Unregister<IUIFrame>();
}

TEST_F(ModelsTest, GuideStepIsSavedMarkedAndReported) {
    StartModels();
    auto analytics = std::make_shared<GuideAnalytics>();
    GameContext::Register<IPlayerDataAnalytics>(std::static_pointer_cast<IPlayerDataAnalytics>(analytics));
    common->SetGuideId(6);
    EXPECT_EQ(analytics->guides, (std::vector<int32_t>{6}));
    EXPECT_NE(Stored("core").find("\"guideId\":6"), std::string::npos);
    GameContext::Unregister<IPlayerDataAnalytics>();
}

TEST_F(ModelsTest, MaterialListsPickAndOrderTheOwnedMaterials) {
    StartModels();
    auto& core = hub->core();
    core.itemPieces.emplace_back(2, 1, 3);  // an equipment material
    core.itemPieces.emplace_back(2, 1, 0);  // none left: not listed
    std::vector<QVConfig::ItemViewInfo> equip;
    common->GetOwnedEquipMaterial(equip);
    ASSERT_EQ(equip.size(), 1u);
    EXPECT_EQ(equip[0].id, 1);
    std::vector<QVConfig::ItemViewInfo> ofType;
    // The second argument filters by material type. The owned material is of type 1, so type 2
    // leaves the list empty and the same vector can serve the next call.
    common->GetOwnedEquipMaterial(ofType, 2);
    EXPECT_TRUE(ofType.empty());
    common->GetOwnedEquipMaterial(ofType, 1);
    EXPECT_EQ(ofType.size(), 1u);

    std::vector<QVConfig::ItemViewInfo> cards;
    common->GetActorExpCardViewInfos(cards);
    EXPECT_TRUE(cards.empty());  // the sample item table holds no experience cards
    for (const auto& card : cards) EXPECT_TRUE(card.isShowCount);
    EXPECT_FALSE(common->HaveActorExpCard());
    EXPECT_EQ(common->TotalActorExpOfCards(), 0);
}
