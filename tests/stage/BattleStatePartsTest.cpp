/*
 * Runs whole battle states on the sample content, with the installed parts in place and test
 * doubles standing in for the player's models. The fixture loads the tables, installs the parts
 * and registers the models before a test creates its BattleData, and takes them down after that
 * state is gone. From there a stage is started, a fighter is handed to InitPlayer, and the tests
 * compare the fighter's attributes, HP, items and taken skills before and after. They cover the
 * set-up of a new battle, a save and restore into a second state, and buffs that last for one
 * wave.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/actors/FighterTestSupport.h"
#include "battle/core/BattleExtensions.h"
#include "config/BattleBuffDef.h"
#include "config/DataInitializer.h"
#include "config/GameConst.h"
#include "config/StageConfig.h"
#include "foundation/GameContext.h"
#include "foundation/Settings.h"
#include "stage/BattleData.h"
#include "stage/BattleModelSeam.h"
#include "stage/BattleSkillSelector.h"
#include "stage/BattleStateParts.h"
#include "stage/UserAttrsData.h"
#include "support/BattleDataDoubles.h"

namespace {

using Veltrane::Data::ItemType;
using Veltrane::Data::UserAttrsData;

// The fighter model double that writes down the calls the player set-up makes of it, in order.
class LoggingFighterModel : public testsupport::FakeFighterModel {
public:
    // Keeps a reference, so the vector passed in has to outlive the model.
    explicit LoggingFighterModel(std::vector<std::string>& l) : log(l) {}
    int32_t UsedFighterId() const override {
        // Each override logs first and then forwards to the fake, so the values set on the fake
        // still reach the battle. The const method can write here because log is a reference
        // member.
        log.push_back("used fighter");
        return FakeFighterModel::UsedFighterId();
    }
    void GetUsedSkillSetIds(int32_t id, std::vector<int32_t>& coll) override {
        log.push_back("skill sets");
        FakeFighterModel::GetUsedSkillSetIds(id, coll);
    }
    void AddToUnitSpecialAttr(int32_t id, const UserEquippedData& used, SpecialAttr& attr) override {
        log.push_back("special attrs");
        FakeFighterModel::AddToUnitSpecialAttr(id, used, attr);
    }
    void AddToUnitBattleAttr(int32_t id, const UserEquippedData& used, BattleAttr& attr) override {
        log.push_back("battle attrs");
        FakeFighterModel::AddToUnitBattleAttr(id, used, attr);
    }
    void AddToUnitBuff(int32_t id, std::vector<int32_t>& buffs,
                       std::map<EmittingPartType, std::vector<int32_t>>& parts,
                       std::vector<int32_t>& pets) override {
        log.push_back("buffs");
        FakeFighterModel::AddToUnitBuff(id, buffs, parts, pets);
    }
    std::vector<std::string>& log;
};

// The sample content's tables, the installed default parts, doubles for the player's models and the
// analytics, and a fighter of the actors' test host.
class BattleStatePartsTest : public actors_test::FighterTest {
protected:
    void SetUp() override {
        FighterTest::SetUp();
        // A fixed seed makes the random card draws repeatable from run to run.
        engine::Random::InitState(34);
        init = std::make_unique<DataInitializer>();
        init->PreinitConfig();
        // A failed load leaves SetUp at this point, with no parts or models registered; the test
        // body is then skipped, but TearDown still runs.
        ASSERT_TRUE(init->LoadConfigTables(engine())) << init->result().reason;
        // Comes before any test default-constructs a BattleData, which gets its skill selector and
        // attribute layers from what is installed here.
        InstallBattleStateParts();
        fighterModel->usedFighterId = 1;
        GameContext::Register<IBattleStageModel>(stageModel);
        GameContext::Register<IBattleFighterModel>(fighterModel);
        GameContext::Register<IBattleEquipModel>(equipModel);
        GameContext::Register<IBattleTalentModel>(talentModel);
        GameContext::Register<IBattleCommonModel>(commonModel);
        GameContext::Register<IBattleAnalytics>(analytics);
        fighterHp.hpMAX = 1000;
        // The attributes are handed over by address, which is why fighterHp is a fixture member
        // and not a local of SetUp.
        fighter->battleAttrColl().Add(&fighterHp, 4);
        fighter->CheckHP(true, false);
    }
    void TearDown() override {
        // The battle state goes first, while the models and tables it was built on are still
        // registered.
        data.reset();
        GameContext::Unregister<IBattleStageModel>();
        GameContext::Unregister<IBattleFighterModel>();
        GameContext::Unregister<IBattleEquipModel>();
        GameContext::Unregister<IBattleTalentModel>();
        GameContext::Unregister<IBattleCommonModel>();
        GameContext::Unregister<IBattleAnalytics>();
        // The default factories are shared by the whole process; without this reset the installed
        // parts would carry over into later tests.
        BattleData::DefaultFactories() = {};
        // The holders are unregistered while init still exists, since the next line destroys it.
        if (init) init->UnregisterHolders();
        init.reset();
        FighterTest::TearDown();
    }

    // A battle state of the first sample stage, started from the record given (none for a new battle).
    std::unique_ptr<BattleData> StartFirstStage(const BattlingRecord* record) {
        auto battle = std::make_unique<BattleData>();
        // Has to come first: the stage table read two lines below is reached through stageConfig,
        // one of the injected members. The player is not set up here; each test calls InitPlayer
        // itself with the fighter it wants.
        battle->ResolveInjectedMembers();
        battle->currStageType = StageData::StageType::Normal;
        battle->currStageConf = battle->stageConfig->stageDic.begin()->second;
        battle->PrepareStageData();
        battle->InitStage(record);
        return battle;
    }

    std::unique_ptr<DataInitializer> init;
    // Declared before fighterModel, whose initializer binds a reference to it: members are built
    // in this order and destroyed in reverse.
    std::vector<std::string> log;
    std::shared_ptr<testsupport::FakeBattleStageModel> stageModel =
        std::make_shared<testsupport::FakeBattleStageModel>();
    std::shared_ptr<LoggingFighterModel> fighterModel = std::make_shared<LoggingFighterModel>(log);
    std::shared_ptr<testsupport::FakeEquipModel> equipModel = std::make_shared<testsupport::FakeEquipModel>();
    std::shared_ptr<testsupport::FakeTalentModel> talentModel =
        std::make_shared<testsupport::FakeTalentModel>();
    std::shared_ptr<testsupport::FakeCommonModel> commonModel =
        std::make_shared<testsupport::FakeCommonModel>();
    std::shared_ptr<testsupport::RecordingBattleAnalytics> analytics =
        std::make_shared<testsupport::RecordingBattleAnalytics>();
    BattleAttr fighterHp;
    std::unique_ptr<BattleData> data;
};

TEST_F(BattleStatePartsTest, InitPlayerSetsUpTheSampleFighterWithTheRealSelectorAndLayers) {
    // The sample fighter landed from the content.
    units->RegisterPrefab("Fighter_1");
    auto* sample = dynamic_cast<PlayerAircraft*>(units->GetByName("Fighter_1"));
    ASSERT_NE(sample, nullptr);
    sample->Ready();
    sample->Init(&proxy, &host, &objects, &effects);
    sample->InitProperties(BattleObjectId(1, 2, -1, -1), BattleObjectNodePath::Root(), 1,
                           BattleUnitProperty(0, 0, false));
    sample->SetState(BattleUnit::State::Normal);
    sample->CheckHP(true, false);
    data = StartFirstStage(nullptr);
    // Set before InitPlayer, which pulls the model's attributes into the fighter's layers;
    // atkBefore is read before that call too, so the difference contains the 40.
    fighterModel->unitBattleAttr.atk = 40;
    const int32_t atkBefore = BattleExtensions::GetBattleAttr(*sample).atk;
    // Leaves the fighter nearly dead, so the full HP checked below can only come from InitPlayer.
    sample->SetHP(1);
    data->InitPlayer(sample);

    // The casts check the concrete type as well as presence: a null part or another implementation
    // both give nullptr.
    EXPECT_NE(dynamic_cast<BattleSkillSelector*>(data->skillSelector.get()), nullptr);
    EXPECT_NE(dynamic_cast<UserAttrsData*>(data->usedAttrsData.get()), nullptr);
    EXPECT_EQ(data->battleEquipSelector, nullptr);  // a normal stage keeps the player's equipment
    // The loadout first, then the layers (special, then battle attributes), the buffs last.
    const std::vector<std::string> expected{"used fighter", "skill sets", "special attrs", "battle attrs",
                                            "buffs"};
    // A model call may be made more than once, so the log is reduced to first occurrences: a, b,
    // a, c becomes a, b, c. The check is on the order in which the steps first happen, not on how
    // often.
    std::vector<std::string> firsts;
    for (const std::string& step : log)
        if (std::find(firsts.begin(), firsts.end(), step) == firsts.end()) firsts.push_back(step);
    EXPECT_EQ(firsts, expected);
    EXPECT_EQ(data->currLevel(), 1);
    // The fighter model's share among the other layers (the sample battle level's own among them).
    EXPECT_GE(BattleExtensions::GetBattleAttr(*sample).atk - atkBefore, 40);
    // Rules out a maximum of 1, with which the next check would pass on the HP set above.
    EXPECT_GT(sample->hpMAX(), 1);
    EXPECT_EQ(sample->hp(), sample->hpMAX());  // a new battle starts at full HP

    BattleData::SkillDic offer;
    data->SelectBattleSkills(3, 0, offer);
    EXPECT_FALSE(offer.empty());
    data->Clear();
    // This fighter was landed by the test itself, beside the fixture's own, so its pets are
    // cleared here.
    sample->ClearAllPets();
}

// Everything changed before the save is moved away from its starting value, so a restore that does
// nothing cannot pass.
TEST_F(BattleStatePartsTest, ASavedRecordRestoresIntoAFreshBattleState) {
    data = StartFirstStage(nullptr);
    data->InitPlayer(fighter);
    data->AcquireItem(ItemType::Exp, 40, nullptr);
    data->AcquireItem(ItemType::BattleStar, 5, nullptr);
    BattleData::SkillDic offer;
    data->SelectBattleSkills(3, 0, offer);
    ASSERT_FALSE(offer.empty());
    const auto [cardId, skill] = *offer.begin();
    data->UseBattleSkill(cardId, skill, true, false);
    fighter->revivalCount = 1;
    fighter->SetHP(fighter->hpMAX() / 2);
    const int32_t level = data->currLevel();
    const int64_t hp = fighter->hp();
    // The 40 Exp must really have raised the level; at level 1 the comparison after the restore
    // would prove nothing.
    ASSERT_GT(level, 1);
    data->SaveBattlingData(true);
    ASSERT_EQ(stageModel->savedRecords.size(), 1u);
    // Through the persisted form the battle model stores.
    const BattlingRecord restored =
        BattleModelSeam::ToRecord(BattleModelSeam::ToPrstData(stageModel->savedRecords.back()));
    // The first state is gone before the second starts. What carries over is the restored record,
    // a local value that outlives it.
    data->Clear();
    data.reset();

    PlayerAircraft* next = MakeFighter();
    // Gives the new fighter the same HP attributes as the first, so the saved HP is restored
    // against a like maximum.
    next->battleAttrColl().Add(&fighterHp, 4);
    next->CheckHP(true, false);
    data = StartFirstStage(&restored);
    data->InitPlayer(next);
    EXPECT_EQ(data->currLevel(), level);
    EXPECT_EQ(next->hp(), hp);
    EXPECT_EQ(next->revivalCount, 1);
    EXPECT_EQ(data->ItemCount(ItemType::BattleStar), 5);
    // With an empty list the loop below would check nothing and still pass.
    ASSERT_FALSE(restored.items.empty());
    for (const QVConfig::ItemBundle& item : restored.items)
        EXPECT_EQ(data->ItemCount(static_cast<ItemType>(item.itemType)), item.itemCount) << item.itemType;
    const std::vector<BattleData::SkillPtr> used = data->GetUsedSkills();
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(used.front()->id, skill->id);
    // The record keeps the skills, not the cards: the skill is taken again on a card of its kind.
    int32_t usedCards = 0;
    // Scans a range of ids because the card chosen on restore need not be the one used before; ids
    // without a card do not count as USED.
    for (int32_t id = 0; id < 256; ++id)
        if (data->GetSkillCardState(id) == IBattleSkillSelector::USED) ++usedCards;
    EXPECT_EQ(usedCards, 1);
}

TEST_F(BattleStatePartsTest, AWavesPlayerBuffsComeOnCommitAndGoWhenItIsCleared) {
    data = StartFirstStage(nullptr);
    data->InitPlayer(fighter);
    ASSERT_NE(data->currWaveConf(), nullptr);
    // The sample table's buff 1 raises the attack by 10 percent; the fighter's host answers it.
    const auto buff = GameContext::Retrieve<BattleBuffConfig>()->GetDefById(1);
    ASSERT_NE(buff, nullptr);
    // The buff has to be known to the fighter's host as well as listed in the wave, so its
    // definition is copied there under the same id.
    proxy.buffDefs[1] = *buff;
    // Changes the current wave's entry in this battle's own list, after InitPlayer and before the
    // commit that applies it.
    data->currWaves[static_cast<size_t>(data->currWaveIndexOfSegment)].playerBuffs = {1};
    // Read after InitPlayer, so the difference holds only what the wave adds: 10 percent shows up
    // as 0.1 in atkP.
    const float before = BattleExtensions::GetBattleAttr(*fighter).atkP;
    data->OnCommitWave();
    EXPECT_NEAR(BattleExtensions::GetBattleAttr(*fighter).atkP - before, 0.1f, 1e-4f);
    data->OnWaveCleared();
    // Back to the earlier value, not merely lower: the clear removes the whole share that the
    // commit added.
    EXPECT_NEAR(BattleExtensions::GetBattleAttr(*fighter).atkP, before, 1e-4f);
}

}  // namespace
