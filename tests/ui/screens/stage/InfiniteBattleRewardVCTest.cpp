#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EndlessFixture.h"
#include "engine/core/Transform.h"
#include "pilot/PilotEndless.h"
#include "pilot/PilotRandom.h"
#include "ui/framework/frame/ScreenDump.h"

namespace endless_test {
namespace {

using Strings = std::vector<std::string>;

class InfiniteBattleRewardVCTest : public EndlessTest {
protected:
    std::shared_ptr<InfiniteBattleRewardProperties> PickRecord() {
        auto p = std::make_shared<InfiniteBattleRewardProperties>();
        p->getRandomEquips = [this](std::vector<CompEntity>& coll) { data->SelectEntryEquipEntities(coll); };
        p->confirmSelectEquip = [this](const CompEntity& e) {
            confirmed.push_back(e.id);
            frame->HidePanel(kPick);
        };
        return p;
    }
    InfiniteBattleRewardVC* OpenPick() {
        frame->ShowPanel(kPick, PickRecord());
        Step();
        return Panel<InfiniteBattleRewardVC>(kPick);
    }
    static std::vector<InfiniteBattleRewardPart*> Offers(InfiniteBattleRewardVC* pick) {
        std::vector<InfiniteBattleRewardPart*> out;
        engine::Transform* content = pick->equipCellContent.get();
        for (int32_t i = 0; i < content->childCount(); ++i)
            if (auto* part = content->GetChild(i)->gameObject()->GetComponent<InfiniteBattleRewardPart>())
                if (part->gameObject()->activeSelf()) out.push_back(part);
        return out;
    }
    static bool Highlighted(InfiniteBattleRewardPart* part) {
        return part->selectedEffect->activeSelf() && part->transform()->localScale() == part->highlightScale &&
               part->rewardName->color() == part->highlightNameColor;
    }
    // Calls the answer once a frame until the window has gone; the pilot's lines.
    template <class Answer>
    Strings Answered(const std::string& id, Answer answer, PilotRandom& random, int frames = 40) {
        Strings lines;
        PilotEndlessMemory memory;
        for (int i = 0; i < frames && PanelOpen(id); ++i) {
            engine::GameObject* view = frame->PanelLayer()->GetScreen(id) != nullptr
                                           ? dynamic_cast<engine::Component*>(frame->PanelLayer()->GetScreen(id))->gameObject()
                                           : nullptr;
            if (view == nullptr) break;
            const PilotWindowAnswer a = answer(*view, random, memory);
            if (!a.line.empty()) lines.push_back(a.line);
            Step();
        }
        return lines;
    }

    std::vector<int32_t> confirmed;
};

// One offer selected at a time: selecting another unselects the previous one (its scale, colour and
// effect back), and the confirm, hidden until a selection, hands on the last one.
TEST_F(InfiniteBattleRewardVCTest, SelectingAnotherOfferReplacesTheSelection) {
    equips->entryPool = {Piece(31, 101), Piece(32, 201), Piece(33, 301)};
    InfiniteBattleRewardVC* pick = OpenPick();
    ASSERT_NE(pick, nullptr);
    std::vector<InfiniteBattleRewardPart*> offers = Offers(pick);
    ASSERT_EQ(offers.size(), 3u);
    EXPECT_EQ(offers[1]->rewardName->text(), L("equip_201_name"));
    EXPECT_FALSE(pick->sureBtn->gameObject()->activeSelf());
    const engine::Color plain = offers[0]->rewardName->color();

    // Pressed by its path in the screen dump, as a tester would.
    const auto pressed = Ombrel::UIFramework::ScreenDump::Press(*frame, "InfinityBattleRewardView/Offers/Offer1");
    ASSERT_TRUE(pressed.accepted) << pressed.message;
    Step(3);
    EXPECT_TRUE(Highlighted(offers[0]));
    EXPECT_TRUE(pick->sureBtn->gameObject()->activeSelf());
    ASSERT_TRUE(Tap(offers[2]->toggle.get()));
    EXPECT_TRUE(Highlighted(offers[2]));
    EXPECT_FALSE(offers[0]->selectedEffect->activeSelf());
    EXPECT_EQ(offers[0]->transform()->localScale(), engine::Vector3::one());
    EXPECT_EQ(offers[0]->rewardName->color(), plain);
    EXPECT_EQ(pick->selectedEquip.id, 33);

    ASSERT_TRUE(Tap(pick->sureBtn.get()));
    EXPECT_EQ(confirmed, std::vector<int32_t>{33});
    EXPECT_FALSE(PanelOpen(kPick));

    // Made afresh on the next opening: the offers of the new draw, nothing selected.
    equips->entryPool = {Piece(34, 201)};
    pick = OpenPick();
    ASSERT_EQ(Offers(pick).size(), 1u);
    EXPECT_FALSE(pick->sureBtn->gameObject()->activeSelf());
    EXPECT_FALSE(Offers(pick)[0]->selectedEffect->activeSelf());
}

// With nothing to offer the confirm shows at once and confirms no piece, so the battle goes on.
TEST_F(InfiniteBattleRewardVCTest, AnEmptyOfferConfirmsAtOnceWithoutAPiece) {
    InfiniteBattleRewardVC* pick = OpenPick();
    ASSERT_NE(pick, nullptr);
    EXPECT_TRUE(Offers(pick).empty());
    ASSERT_TRUE(pick->sureBtn->gameObject()->activeSelf());
    ASSERT_TRUE(Tap(pick->sureBtn.get()));
    EXPECT_EQ(confirmed, std::vector<int32_t>{0});
}

// The pilot selects one offer by its generator and confirms, or confirms the empty offer; the same seed
// picks the same offer.
TEST_F(InfiniteBattleRewardVCTest, ThePilotPicksOneOfferAndConfirms) {
    for (const uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        std::vector<int32_t> picks;
        for (int run = 0; run < 2; ++run) {
            equips->entryPool = {Piece(31, 101), Piece(32, 201), Piece(33, 301)};
            confirmed.clear();
            ASSERT_NE(OpenPick(), nullptr);
            PilotRandom random(seed);
            const Strings lines = Answered(kPick, AnswerEndlessPick, random);
            ASSERT_FALSE(PanelOpen(kPick)) << testing::PrintToString(lines);
            ASSERT_EQ(confirmed.size(), 1u);
            EXPECT_NE(confirmed[0], 0);
            EXPECT_EQ(lines.back(), "equipment pick confirmed");
            picks.push_back(confirmed[0]);
        }
        EXPECT_EQ(picks[0], picks[1]);
    }
    equips->entryPool.clear();
    confirmed.clear();
    OpenPick();
    PilotRandom random(5);
    EXPECT_EQ(Answered(kPick, AnswerEndlessPick, random), Strings{"equipment pick confirmed"});
    EXPECT_EQ(confirmed, std::vector<int32_t>{0});
}

// The pilot buys nothing or one offer it can pay for, then closes the shop; every seed's opening ends
// closed, and the pilot never pays more than it holds.
TEST_F(InfiniteBattleRewardVCTest, ThePilotBuysAtMostOneAffordableOfferThenClosesTheShop) {
    int32_t bought = 0;
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        equips->draws = {{Piece(21, 101, 1, 20), Piece(22, 201, 1, 15)}};
        equips->drawCount = 0;
        calls.clear();
        const int32_t stars = Stars();
        ASSERT_NE(OpenShop(), nullptr);
        PilotRandom random(seed);
        const Strings lines = Answered(kShop, AnswerEndlessShop, random);
        ASSERT_FALSE(PanelOpen(kShop)) << testing::PrintToString(lines);
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back(), "shop finished");
        EXPECT_LE(calls.size(), 2u) << "one purchase at most";
        if (calls.size() == 2) {
            ++bought;
            EXPECT_LT(Stars(), stars);
        }
        EXPECT_EQ(lines.back(), "battle shop closed");
        data->AddItem(ItemType::BattleStar, stars - Stars());
    }
    EXPECT_GT(bought, 0) << "some seeds buy";
    EXPECT_LT(bought, 8) << "some seeds keep their stars";
}

// A milestone row shows one copy of the reward template per reward, a fighter counted as one whatever
// its bundle says; a row bound again shows only its new rewards; the rows follow the table.
TEST_F(InfiniteBattleRewardVCTest, MilestoneRowsShowTheirRewardsAndAFighterCountsAsOne) {
    auto props = std::make_shared<InfiniteRewardPreviewProperties>();
    props->stageConfig = stages;
    frame->OpenWindow(kPreview, props);
    Step();
    auto* preview = Window<InfiniteRewardPreviewView>(kPreview);
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(preview->m_List->ItemCount(), static_cast<int32_t>(stages->infiniteRewardDic.size()));
    EXPECT_EQ(preview->m_List->GetItem(0)->Caption(), "1");

    auto* row = dynamic_cast<InfiniteRewardPreviewItemView*>(preview->m_List->ItemToView(0));
    ASSERT_NE(row, nullptr);
    auto texts = [&] {
        Strings out;
        for (const auto& obj : row->m_RewardItemObjs)
            out.push_back(obj->transform()->GetChild(2)->gameObject()->GetComponent<engine::Text>()->text());
        return out;
    };
    QVConfig::ItemDropBundle item, equip, fighter;
    item.itemId = 1001;
    item.itemCount = 300;
    equip.equipId = 201;
    equip.equipCount = 2;
    fighter.fighterId = 2;
    fighter.fighterStar = 3;
    auto mixed = std::make_shared<StageData::InfiniteRewardsTemplate>();
    mixed->id = 9;
    mixed->wave = 12;
    mixed->rewards = {item, equip, fighter};
    preview->m_List->GetItem(0)->SetCustomObject(std::any(StageConfig::InfiniteRewardPtr(mixed)));
    row->OnCommitData(preview->m_List->GetItem(0));
    EXPECT_EQ(texts(), (Strings{"x300", "x2", "x1"}));
    EXPECT_EQ(row->m_LevelText->text(), TextLocalization::FormatLocalization("activity_level", {LocalizationArg(12)}));
    EXPECT_FALSE(row->m_RewardItem->activeSelf());

    auto single = std::make_shared<StageData::InfiniteRewardsTemplate>(*mixed);
    single->rewards = {item};
    preview->m_List->GetItem(0)->SetCustomObject(std::any(StageConfig::InfiniteRewardPtr(single)));
    row->OnCommitData(preview->m_List->GetItem(0));
    Step();
    EXPECT_EQ(texts(), Strings{"x300"});
    int32_t shown = 0;
    for (int32_t i = 0; i < row->m_RewardGroup->childCount(); ++i)
        shown += row->m_RewardGroup->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1) << "only the second binding's reward is left";

    ASSERT_TRUE(Tap(preview->m_SureBtn.get()));
    EXPECT_EQ(CurrentWindow(), "");
}

}  // namespace
}  // namespace endless_test
