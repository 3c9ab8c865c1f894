#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "config/ConfigExceptions.h"
#include "config/ConfigTestSupport.h"
#include "config/StageConfig.h"
#include "engine/core/Debug.h"
#include "stage/BattleSkillSelector.h"
#include "stage/SkillSelectorTestSupport.h"

namespace {

using stage_test::CardRow;
using stage_test::Table;
using Card = BattleSkillSelector::Card;
using SkillOffer = IBattleSkillSelector::SkillDic;
using SkillPtr = IBattleSkillSelector::SkillPtr;

std::string Item(int32_t group, int32_t kindId, int32_t quantity, int32_t waveMax, int32_t weight) {
    return "{\"group\": " + std::to_string(group) + ", \"kindId\": " + std::to_string(kindId) +
           ", \"quantity\": " + std::to_string(quantity) +
           ", \"waveMaxQuantity\": " + std::to_string(waveMax) + ", \"weight\": " + std::to_string(weight) +
           "}";
}

// Pool 1: group 1 first-draw cards, group 2 reselect cards.
std::string Pool(std::initializer_list<std::string> items, const std::string& restraints = "[]",
                 const std::string& reselect = "[]") {
    return Table({"{\"id\": 1, \"normalGroup\": 1, \"afterAdsGroup\": 2, \"waveRestraints\": " + restraints +
                  ", \"cardConf\": " + stage_test::JsonArray(items) + ", \"reselectConf\": " + reselect +
                  "}"});
}

std::string Cost(int32_t id, int32_t kindId, int32_t count) {
    return "{\"id\": " + std::to_string(id) + ", \"kindId\": " + std::to_string(kindId) +
           ", \"usedCount\": " + std::to_string(id) +
           ", \"costItems\": [{\"itemType\": 4, \"itemCount\": " + std::to_string(count) + "}]}";
}

class BattleSkillSelectorTest : public stage_test::SkillSelectorTest {
protected:
    std::vector<int32_t> OfferKinds(const SkillOffer& offer) {
        std::vector<int32_t> kinds;
        for (const auto& [cardId, skill] : offer) kinds.push_back(skill->kindId);
        return kinds;
    }
};

// The first-draw group makes the cards, the reselect group flags them again or adds its own; the deck
// keeps the kinds in the order they first appear.
TEST_F(BattleSkillSelectorTest, DeckComesFromBothGroupsInKindOrder) {
    LoadSkills(Table({CardRow(11, 1), CardRow(21, 2), CardRow(31, 3)}),
               Pool({Item(1, 1, 3, 1, 10), Item(1, 2, 2, 1, 5), Item(2, 1, 3, 2, 9), Item(2, 3, 1, 1, 4),
                     Item(2, 2, 3, 3, 6)}));
    BattleSkillSelector selector(*data);

    struct Expected {
        int32_t id, kindId, flag, weight, weight2, waveMax;
    };
    const std::vector<Expected> expected = {
        {1, 1, 3, 3, 3, 2}, {2, 1, 3, 3, 3, 2}, {3, 1, 3, 3, 3, 2},  // 10 / 3 -> 3, 9 / 3 -> 3
        {4, 2, 3, 2, 2, 3}, {5, 2, 3, 2, 2, 3}, {7, 2, 2, 0, 2, 3},  // 5 / 2 -> 2 (half to even)
        {6, 3, 2, 0, 4, 1},
    };
    ASSERT_EQ(selector.deck().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const Card& card = selector.deck()[i];
        EXPECT_EQ(card.id, expected[i].id);
        EXPECT_EQ(card.kindId, expected[i].kindId);
        EXPECT_EQ(card.flag, expected[i].flag);
        EXPECT_EQ(card.weight, expected[i].weight);
        EXPECT_EQ(card.GetWeight(), expected[i].weight);
        EXPECT_EQ(card.weight2, expected[i].weight2);
        EXPECT_EQ(card.waveMaxQuantity, expected[i].waveMax);
        EXPECT_EQ(card.state, IBattleSkillSelector::UNUSED);
        EXPECT_EQ(card.canUseEquipIds, std::vector<int32_t>{-1});
    }
}

TEST_F(BattleSkillSelectorTest, PerCardWeightRoundsHalfToEven) {
    struct Case {
        int32_t weight, quantity, perCard;
    };
    for (const Case c :
         {Case{10, 3, 3}, Case{5, 2, 2}, Case{7, 2, 4}, Case{1, 2, 0}, Case{3, 2, 2}, Case{9, 1, 9}}) {
        SCOPED_TRACE(std::to_string(c.weight) + "/" + std::to_string(c.quantity));
        ResetTables();
        LoadSkills(Table({CardRow(11, 1)}), Pool({Item(1, 1, c.quantity, 1, c.weight)}));
        BattleSkillSelector selector(*data);
        ASSERT_EQ(selector.deck().size(), static_cast<size_t>(c.quantity));
        for (const Card& card : selector.deck()) EXPECT_EQ(card.weight, c.perCard);
    }
}

TEST_F(BattleSkillSelectorTest, MissingPoolIsAConfigurationError) {
    LoadSkills(Table({CardRow(11, 1)}), Pool({Item(1, 1, 1, 1, 1)}));
    data->currSkillPoolId = 9;
    EXPECT_THROW(BattleSkillSelector selector(*data), UndefinedException);
    EXPECT_FALSE(BattleSkillSelector::Create(*data));
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "Not found battle skill pool, id=9."));
}

// Which cards a draw may offer: one kind per filter, each kind with a single card of weight 10.
TEST_F(BattleSkillSelectorTest, OffersPassEveryFilter) {
    LoadSkills(Table({CardRow(11, 1),                        // open
                      CardRow(21, 2, "", "[-1]", 0, "[7]"),  // another fighter
                      CardRow(31, 3, "", "[555]"),           // other equipment
                      CardRow(41, 4, "", "[101]"),           // worn equipment
                      CardRow(51, 5, "", "[]"),              // no list: open
                      CardRow(61, 6),                        // reselect only
                      CardRow(71, 7)}),                      // weight 0
               Pool({Item(1, 1, 1, 1, 10), Item(1, 2, 1, 1, 10), Item(1, 3, 1, 1, 10), Item(1, 4, 1, 1, 10),
                     Item(1, 5, 1, 1, 10), Item(2, 6, 1, 1, 10), Item(1, 7, 1, 1, 0)}));
    BattleSkillSelector selector(*data);
    SkillOffer offer;
    selector.SelectSkills(10, 0, offer);
    std::vector<int32_t> kinds = OfferKinds(offer);
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (std::vector<int32_t>{1, 4, 5}));

    offer.clear();
    selector.SelectSkills(10, 1, offer);
    EXPECT_EQ(OfferKinds(offer), std::vector<int32_t>{6});

    // Taken and excluded cards are left out.
    selector.UseSkill(1, battleConfig->GetFirstSkillDefByKind(1));
    offer.clear();
    selector.SelectSkills(10, 0, std::vector<int32_t>{4}, offer);
    EXPECT_EQ(OfferKinds(offer), std::vector<int32_t>{5});
}

TEST_F(BattleSkillSelectorTest, BattleLevelRestraintLimitsTheKinds) {
    LoadSkills(Table({CardRow(11, 1), CardRow(21, 2), CardRow(31, 3)}),
               Pool({Item(1, 1, 1, 1, 10), Item(1, 2, 1, 1, 10), Item(1, 3, 1, 1, 10)},
                    "[{\"level\": 2, \"kindIds\": [2, 3]}]"));
    BattleSkillSelector selector(*data);
    SkillOffer offer;
    SetLevel(2);
    selector.SelectSkills(10, 0, offer);
    std::vector<int32_t> kinds = OfferKinds(offer);
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (std::vector<int32_t>{2, 3}));
    // A level without a row restrains nothing.
    offer.clear();
    SetLevel(3);
    selector.SelectSkills(10, 0, offer);
    EXPECT_EQ(offer.size(), 3u);
}

TEST_F(BattleSkillSelectorTest, WaveMaxQuantityCapsOneKindPerOffer) {
    for (int32_t waveMax : {0, 1, 2}) {
        SCOPED_TRACE(waveMax);
        ResetTables();
        LoadSkills(Table({CardRow(11, 1), CardRow(21, 2)}),
                   Pool({Item(1, 1, 5, waveMax, 50), Item(1, 2, 5, waveMax, 50)}));
        BattleSkillSelector selector(*data);
        const int32_t cap = std::max(waveMax, 1);
        for (int round = 0; round < 40; ++round) {
            SkillOffer offer;
            selector.SelectSkills(3, 0, offer);
            const std::vector<int32_t> kinds = OfferKinds(offer);
            EXPECT_LE(std::count(kinds.begin(), kinds.end(), 1), cap);
            EXPECT_LE(std::count(kinds.begin(), kinds.end(), 2), cap);
            // With two kinds the offer holds as many cards as the caps allow.
            EXPECT_EQ(offer.size(), static_cast<size_t>(std::min(3, 2 * cap)));
        }
    }
}

TEST_F(BattleSkillSelectorTest, OfferHoldsWhatIsLeftAndFollowsTheWeights) {
    LoadSkills(Table({CardRow(11, 1), CardRow(21, 2)}), Pool({Item(1, 1, 1, 1, 90), Item(1, 2, 1, 1, 10)}));
    BattleSkillSelector selector(*data);
    SkillOffer offer;
    selector.SelectSkills(3, 0, offer);
    EXPECT_EQ(offer.size(), 2u);

    // A single pick goes to the heavier card about nine times in ten.
    int heavy = 0;
    for (int round = 0; round < 1000; ++round) {
        SkillOffer one;
        selector.SelectSkills(1, 0, one);
        ASSERT_EQ(one.size(), 1u);
        heavy += one.begin()->first == 1 ? 1 : 0;
    }
    EXPECT_GT(heavy, 850);
    EXPECT_LT(heavy, 950);
}

// Each use of a kind gives its next definition; one definition serves every use; past the last the card
// is left out with a red line.
TEST_F(BattleSkillSelectorTest, UsesWalkTheKindsDefinitions) {
    LoadSkills(Table({CardRow(11, 1), CardRow(12, 1), CardRow(13, 1), CardRow(14, 1), CardRow(21, 2),
                      CardRow(31, 3), CardRow(32, 3)}),
               Pool({Item(1, 1, 3, 1, 10), Item(1, 2, 3, 1, 10), Item(1, 3, 3, 1, 10)}));
    BattleSkillSelector selector(*data);
    struct Step {
        int32_t kindId, cardId, skillId;
    };
    for (const Step s :
         {Step{1, 1, 11}, Step{1, 2, 12}, Step{2, 4, 21}, Step{2, 5, 21}, Step{3, 7, 31}, Step{3, 8, 32}}) {
        int32_t cardId = 0;
        SkillPtr skill;
        selector.SelectSkill(s.kindId, cardId, skill);
        EXPECT_EQ(cardId, s.cardId);
        ASSERT_TRUE(skill);
        EXPECT_EQ(skill->id, s.skillId);
        selector.UseSkill(cardId, skill);
        EXPECT_EQ(selector.GetCardState(cardId), IBattleSkillSelector::USED);
    }
    int32_t cardId = 0;
    SkillPtr skill;
    selector.SelectSkill(3, cardId, skill);
    EXPECT_EQ(cardId, 9);
    EXPECT_FALSE(skill);
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "Battle skill config exception, kindId=3."));

    SkillOffer offer;
    selector.SelectSkills(5, 0, offer);
    std::vector<int32_t> kinds = OfferKinds(offer);
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (std::vector<int32_t>{1, 2}));  // kind 3's last card has no level left

    selector.UseSkill(6, battleConfig->GetFirstSkillDefByKind(2));
    selector.SelectSkill(2, cardId, skill);
    EXPECT_EQ(cardId, -1);
    EXPECT_FALSE(skill);

    std::vector<int32_t> used;
    for (const SkillPtr& s : selector.GetUsedSkills()) used.push_back(s->id);
    EXPECT_EQ(used, (std::vector<int32_t>{11, 12, 21, 21, 31, 32, 21}));
}

// A loadout with a skill set takes the set's own rows of a kind in place of the generic ones; without
// skill sets every row of the kind counts, in table order.
TEST_F(BattleSkillSelectorTest, SkillSetsChooseTheKindsRows) {
    LoadSkills(Table({CardRow(41, 4), CardRow(42, 4, "\"setId\": 7"), CardRow(43, 4)}),
               Pool({Item(1, 4, 3, 1, 10)}));
    BattleSkillSelector selector(*data);
    int32_t cardId = 0;
    SkillPtr skill;
    selector.SelectSkill(4, cardId, skill);
    ASSERT_TRUE(skill);
    EXPECT_EQ(skill->id, 41);
    selector.UseSkill(cardId, skill);
    selector.SelectSkill(4, cardId, skill);
    EXPECT_EQ(skill->id, 42);  // the second row, set or not

    Loadout().skillSetIds = {7};
    selector.UseSkill(cardId, skill);
    selector.SelectSkill(4, cardId, skill);
    ASSERT_TRUE(skill);
    EXPECT_EQ(skill->id, 42);  // the set's only row serves every use
}

// Cards already chosen in the same window count as taken: the next card of their kind shows the next level.
TEST_F(BattleSkillSelectorTest, ExcludedCardsCountAsAboutToBeTaken) {
    LoadSkills(Table({CardRow(11, 1), CardRow(12, 1), CardRow(13, 1)}), Pool({Item(1, 1, 3, 3, 10)}),
               Table({Cost(1, 1, 10), Cost(2, 1, 20), Cost(3, 1, 40)}));
    BattleSkillSelector selector(*data);
    SkillOffer offer;
    selector.SelectSkills(1, 1, std::vector<int32_t>{1, 2}, offer);
    EXPECT_TRUE(offer.empty());  // group 2 has no cards: a reselect finds none

    selector.SelectSkills(1, 0, std::vector<int32_t>{1, 2}, offer);
    ASSERT_EQ(offer.size(), 1u);
    EXPECT_EQ(offer.begin()->first, 3);
    EXPECT_EQ(offer.begin()->second->id, 13);
    ASSERT_EQ(offer.begin()->second->battleCostItems.size(), 1u);
    EXPECT_EQ(offer.begin()->second->battleCostItems[0].itemCount, 40);
}

TEST_F(BattleSkillSelectorTest, CostOfTheNextUseAndOfRerolls) {
    LoadSkills(Table({CardRow(11, 1), CardRow(21, 2)}),
               Pool({Item(1, 1, 6, 1, 10), Item(1, 2, 1, 1, 10)}, "[]",
                    "[{\"group\": 0, \"costItems\": [{\"itemType\": 14, "
                    "\"itemCount\": 5}]}, {\"group\": 0, \"costItems\": "
                    "[{\"itemType\": 14, \"itemCount\": 9}]}]"),
               Table({Cost(1, 1, 10), Cost(2, 1, 20), Cost(3, 1, 40)}));
    BattleSkillSelector selector(*data);
    const std::vector<int32_t> expected = {10, 20, 40, 40, 40};  // uses past the rows take the last row
    for (size_t use = 0; use < expected.size(); ++use) {
        int32_t cardId = 0;
        SkillPtr skill;
        selector.SelectSkill(1, cardId, skill);
        ASSERT_TRUE(skill);
        ASSERT_EQ(skill->battleCostItems.size(), 1u);
        EXPECT_EQ(skill->battleCostItems[0].itemCount, expected[use]) << "use " << use + 1;
        selector.UseSkill(cardId, skill);
    }
    int32_t cardId = 0;
    SkillPtr skill;
    selector.SelectSkill(2, cardId, skill);
    ASSERT_TRUE(skill);
    EXPECT_TRUE(skill->battleCostItems.empty());  // a kind without cost rows costs nothing

    EXPECT_EQ(selector.GetReselectMaxCount(), 2);
    ASSERT_TRUE(selector.GetReselectCost(1));
    EXPECT_EQ(selector.GetReselectCost(1)->at(0).itemCount, 5);
    EXPECT_EQ(selector.GetReselectCost(2)->at(0).itemCount, 9);
    EXPECT_FALSE(selector.GetReselectCost(3));
    EXPECT_FALSE(selector.GetReselectCost(0));
}

TEST_F(BattleSkillSelectorTest, LookupsOfUnknownCards) {
    LoadSkills(Table({CardRow(11, 1)}), Pool({Item(1, 1, 2, 1, 10)}));
    BattleSkillSelector selector(*data);
    EXPECT_EQ(selector.GetCardState(99), IBattleSkillSelector::UNUSED);
    EXPECT_EQ(selector.GetUnusedCardId(5, nullptr), 0);
    const std::vector<int32_t> excludes = {1};
    EXPECT_EQ(selector.GetUnusedCardId(1, &excludes), 2);
    selector.UseSkill(99, battleConfig->GetFirstSkillDefByKind(1));  // no such card: only the record
    EXPECT_EQ(selector.GetUsedSkills().size(), 1u);
    EXPECT_EQ(selector.GetUnusedCardId(1, nullptr), 1);
    EXPECT_EQ(selector.GetReselectMaxCount(), 0);
    EXPECT_FALSE(selector.GetReselectCost(1));
}

}  // namespace

namespace {

// One skill group in a version per component: kind 10 for 101, kind 11 for 201, kind 12 for 301, two
// cards each (ids 1-2, 3-4, 5-6); kind 20 fits any equipment (card 7).
class EquivalentSkillsTest : public BattleSkillSelectorTest {
protected:
    void SetUp() override {
        BattleSkillSelectorTest::SetUp();
        LoadSkills(Table({CardRow(1101, 10, "", "[101]", 5), CardRow(1201, 11, "", "[201]", 5),
                          CardRow(1301, 12, "", "[301]", 5), CardRow(2001, 20, "", "[-1]", 6)}),
                   Pool({Item(1, 10, 2, 1, 10), Item(1, 11, 2, 1, 10), Item(1, 12, 2, 1, 10),
                         Item(1, 20, 1, 1, 10)}),
                   Table({Cost(1, 11, 10), Cost(2, 11, 20)}));
        selector = std::make_unique<BattleSkillSelector>(*data);
    }

    SkillPtr Skill(int32_t id) { return battleConfig->skillDefDic.at(id); }
    std::vector<std::pair<int32_t, int32_t>> Records() {
        std::vector<std::pair<int32_t, int32_t>> records;
        for (const auto& record : selector->usedSkillRecords())
            records.emplace_back(record.cardId, record.skill->id);
        return records;
    }
    static std::vector<std::pair<int32_t, int32_t>> OfferPairs(const SkillOffer& offer) {
        std::vector<std::pair<int32_t, int32_t>> pairs;
        for (const auto& [cardId, skill] : offer) pairs.emplace_back(cardId, skill->id);
        return pairs;
    }

    std::unique_ptr<BattleSkillSelector> selector;
};

using Pairs = std::vector<std::pair<int32_t, int32_t>>;

// With components A then B worn, the version for the last component any version accepts wins; two taken
// cards get two cards of the new kind; cards that fit stay as they are.
TEST_F(EquivalentSkillsTest, TakenCardsFollowTheEquipment) {
    Loadout().equipCompIds = {301};
    selector->UseSkill(5, Skill(1301));
    selector->UseSkill(7, Skill(2001));
    selector->UseSkill(6, Skill(1301));
    Loadout().equipCompIds = {101, 201};
    selector->OnUsedEquipChanged();

    EXPECT_EQ(Records(), (Pairs{{3, 1201}, {7, 2001}, {4, 1201}}));
    for (int32_t cardId : {5, 6}) EXPECT_EQ(selector->GetCardState(cardId), IBattleSkillSelector::UNUSED);
    for (int32_t cardId : {3, 4, 7}) EXPECT_EQ(selector->GetCardState(cardId), IBattleSkillSelector::USED);

    // Nothing changes while the cards still fit.
    Loadout().equipCompIds = {201, 999};
    selector->OnUsedEquipChanged();
    EXPECT_EQ(Records(), (Pairs{{3, 1201}, {7, 2001}, {4, 1201}}));
}

// No version fits the new equipment: the card keeps its record and its deck state.
TEST_F(EquivalentSkillsTest, CardWithoutAVersionForTheEquipmentStays) {
    Loadout().equipCompIds = {301};
    selector->UseSkill(5, Skill(1301));
    Loadout().equipCompIds = {999};
    selector->OnUsedEquipChanged();
    EXPECT_EQ(Records(), (Pairs{{5, 1301}}));
    EXPECT_EQ(selector->GetCardState(5), IBattleSkillSelector::USED);
    ASSERT_EQ(selector->GetUsedSkills().size(), 1u);
    EXPECT_TRUE(selector->GetUsedSkills()[0]);
}

// The kind's untaken cards run out: the record carries card 0 with the new version and no card changes
// state for it.
TEST_F(EquivalentSkillsTest, NoUntakenCardLeftGivesCardZero) {
    Loadout().equipCompIds = {201};
    selector->UseSkill(3, Skill(1201));
    selector->UseSkill(4, Skill(1201));
    Loadout().equipCompIds = {101};
    selector->UseSkill(1, Skill(1101));
    selector->UseSkill(2, Skill(1101));
    Loadout().equipCompIds = {201};
    selector->OnUsedEquipChanged();
    EXPECT_EQ(Records(), (Pairs{{3, 1201}, {4, 1201}, {0, 1201}, {0, 1201}}));
    for (int32_t cardId : {1, 2}) EXPECT_EQ(selector->GetCardState(cardId), IBattleSkillSelector::UNUSED);
}

// The shop's offer after an equipment change: a bought card follows its taken record, an unbought one
// takes an untaken card outside the offer, priced as the next use of its new kind.
TEST_F(EquivalentSkillsTest, OfferOnShowFollowsTheEquipment) {
    Loadout().equipCompIds = {101};
    selector->UseSkill(1, Skill(1101));  // bought in this shop
    SkillOffer offer;
    offer.Add(1, Skill(1101));
    offer.Add(7, Skill(2001));
    offer.Add(2, Skill(1101));
    Loadout().equipCompIds = {201};
    selector->OnUsedEquipChanged();
    selector->ReplaceToEquivalentSkills(offer);

    EXPECT_EQ(OfferPairs(offer), (Pairs{{3, 1201}, {7, 2001}, {4, 1201}}));
    ASSERT_EQ(offer.at(4)->battleCostItems.size(), 1u);
    EXPECT_EQ(offer.at(4)->battleCostItems[0].itemCount, 20);  // card 3 of the kind is taken: second use
    EXPECT_EQ(selector->GetCardState(4), IBattleSkillSelector::UNUSED);  // offers reserve nothing

    // The replacements of that change are spent: a second offer pass finds its own cards.
    SkillOffer again;
    again.Add(1, Skill(1101));
    selector->ReplaceToEquivalentSkills(again);
    EXPECT_EQ(OfferPairs(again), (Pairs{{4, 1201}}));
}

// Two offers that both end on card 0 cannot share the offer: the first stays, the second is dropped.
TEST_F(EquivalentSkillsTest, OfferNeverTakesACardIdTwice) {
    Loadout().equipCompIds = {201};
    selector->UseSkill(3, Skill(1201));
    selector->UseSkill(4, Skill(1201));
    SkillOffer offer;
    offer.Add(1, Skill(1101));
    offer.Add(2, Skill(1101));
    selector->OnUsedEquipChanged();
    selector->ReplaceToEquivalentSkills(offer);
    EXPECT_EQ(OfferPairs(offer), (Pairs{{0, 1201}}));
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "Battle skill offer already holds card 0"));
}

}  // namespace

namespace {

// The sample game: every stage's skill pool builds a deck whose cards all have cost rows, a first draw
// offers cards, and a card taken through the battle data adds to what the fighter gets.
class SampleDeckTest : public config_test::ConfigLoadTest {};

TEST_F(SampleDeckTest, EverySampleStageOffersCardsAndATakenCardCounts) {
    ASSERT_TRUE(Load(config_test::SourceDir() + "/content")) << init().result().reason;
    engine::Random::InitState(5);
    const auto stages = init().stageConfig();
    std::vector<std::pair<int32_t, StageData::StageType>> pools;
    for (const auto* dic : {&stages->stageDic, &stages->dailyStageDic, &stages->towerStageDic})
        for (const auto& [id, stage] : *dic)
            pools.emplace_back(stage->skillPool, StageData::StageType::Normal);
    for (const auto& [id, stage] : stages->infiniteStageDic)
        pools.emplace_back(stage->skillPool, StageData::StageType::Infinite);
    ASSERT_FALSE(pools.empty());

    for (const auto& [poolId, type] : pools) {
        SCOPED_TRACE(poolId);
        BattleData::PartFactories factories;
        factories.skillSelector = &BattleSkillSelector::Create;
        BattleData data(factories);
        data.ResolveInjectedMembers();
        data.currSkillPoolId = poolId;
        data.currStageType = type;
        data.InitPlayer(nullptr);
        auto* selector = dynamic_cast<BattleSkillSelector*>(data.skillSelector.get());
        ASSERT_TRUE(selector);
        ASSERT_FALSE(selector->deck().empty());
        for (const Card& card : selector->deck())
            EXPECT_TRUE(init().battleConfig()->GetSkillCost(card.kindId, 1)) << "kind " << card.kindId;

        SkillOffer offer;
        data.SelectBattleSkills(3, 0, offer);
        ASSERT_FALSE(offer.empty());
        const auto [cardId, skill] = *offer.begin();
        EXPECT_FALSE(skill->battleCostItems.empty());
        data.UseBattleSkill(cardId, skill, false, false);
        EXPECT_EQ(data.GetSkillCardState(cardId), IBattleSkillSelector::USED);
        ASSERT_EQ(data.GetUsedSkills().size(), 1u);

        BattleAttr unit;
        IBattleSkillSelector::BattleAttrDic battleDic;
        IBattleSkillSelector::EmitAttrDic emitDic;
        for (int32_t part = 0; part <= static_cast<int32_t>(EmittingPartType::TransformedPlugin); ++part) {
            battleDic[static_cast<EmittingPartType>(part)];
            emitDic[static_cast<EmittingPartType>(part)];
        }
        selector->AddToUnitBattleAttr(unit);
        selector->AddToESAttrs(battleDic, emitDic);
        const bool adds = unit.atkP != 0.0f || unit.atk != 0 ||
                          std::any_of(emitDic.begin(), emitDic.end(),
                                      [](const auto& entry) { return entry.second.bulletNum != 0; });
        EXPECT_TRUE(adds) << "card " << skill->id;
    }
}

}  // namespace
