/*
 * Checks two shop cells, the star pack and the no-ads card, by building them by hand on plain
 * objects and reading back their label texts and active flags. The fixture starts the sample
 * models, so each test writes a level, talent or purchase record into them first and then calls
 * the cell's Init, which draws from that state. Store rows are copies of sample rows changed for
 * the test. Expected texts with amounts or times go through the same localization call with known
 * numbers, so the checks do not depend on the wording.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/GameConst.h"
#include "config/StoreConfig.h"
#include "config/TalentConfig.h"
#include "data/ModelsFixture.h"
#include "data/PrstDataUtil.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "foundation/MessageDispatcher.h"
#include "foundation/QVMessage.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/screens/shop/StoreCells.h"

namespace {

using engine::GameObject;
using ItemPtr = Veltrane::Data::StoreConfig::ItemPtr;
using Veltrane::Data::StoreItemDef;

// The two cells on plain objects over the sample tables and models; the player at level 1 without the
// offline-reward talent unless a test changes that.
class StoreCellsTest : public modelstest::ModelsTest {
protected:
    void SetUp() override {
        ModelsTest::SetUp();
        StartModels();
        // This constant is a global shared by all tests; it is saved here because the promotion
        // test overwrites it, and TearDown puts it back.
        promFlag = GameConst::IS_SHOW_DIAMOND_PROM_LABEL;
    }
    void TearDown() override {
        GameConst::IS_SHOW_DIAMOND_PROM_LABEL = promFlag;
        // The cells go while the models are still up, before the base fixture takes those down.
        for (GameObject* go : made) engine::Object::DestroyImmediate(go);
        ModelsTest::TearDown();
    }
    // Only an object without a parent is recorded for TearDown; a child is destroyed along with
    // its root, so listing it too would destroy it twice.
    GameObject* Object(const std::string& name, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<engine::RectTransform>();
        if (parent != nullptr) go->transform()->SetParent(parent->transform(), false);
        else made.push_back(go);
        return go;
    }
    engine::Text* Label(const std::string& name, GameObject* parent) {
        return Object(name, parent)->AddComponent<engine::Text>();
    }
    // Init and RefreshText write into these references, so they must be wired before either is
    // called.
    StoreSmallCell* StarCell() {
        GameObject* root = Object("StarCell");
        auto* cell = root->AddComponent<StoreSmallCell>();
        cell->numberLabel = Label("Number", root);
        cell->nameLabel = Label("Name", root);
        cell->priceLabel = Label("Price", root);
        cell->specialDescText = Label("Desc", root);
        cell->promLabelGroup = Object("Prom", root);
        cell->promLabelText = Label("Text", cell->promLabelGroup.get());
        cell->cellBtn = Object("Button", root)->AddComponent<engine::Button>();
        return cell;
    }
    NoAdsCardCell* CardCell() {
        GameObject* root = Object("CardCell");
        auto* cell = root->AddComponent<NoAdsCardCell>();
        cell->timeLeftLabel = Label("TimeLeft", root);
        cell->nameLabel = Label("Name", root);
        cell->specialDescText = Label("Desc", root);
        return cell;
    }
    // A store row of the sample table, changed as the test says.
    template <class F>
    ItemPtr Row(int32_t id, F&& change) {
        // The row is copied before the change, so the shared table keeps its values for later
        // lookups. The id must exist in the sample table, as the result is dereferenced unchecked.
        auto row = std::make_shared<StoreItemDef>(*init().storeConfig()->GetStoreItemDef(id));
        change(*row);
        return row;
    }
    // A limited no-ads card beside the sample's endless one (30).
    ItemPtr LimitedCard() {
        // The new id gives this card a purchase record of its own, apart from card 30's. The
        // duration is in seconds, 30 days being 2592000, and makes the copy a limited card.
        return Row(30, [](StoreItemDef& d) {
            d.id = 31;
            d.duration = 30 * 86400;
        });
    }
    static std::string TimeLeft(int64_t d, int64_t h, int64_t m) {
        return TextLocalization::FormatLocalization("no_ads_card_remain_time",
                                                    {LocalizationArg(d), LocalizationArg(h), LocalizationArg(m)});
    }
    static bool Shown(const engine::Component* c) { return c->gameObject()->activeSelf(); }

    bool promFlag = true;
    // Roots in order of creation, so back() is the cell made last.
    std::vector<GameObject*> made;
};

TEST_F(StoreCellsTest, AStarPackIsWorthItsOfflineTimeAtTheCurrentLevelAndTalent) {
    // The sample's star pack (41): 50 diamonds for the stars of its offline seconds.
    const ItemPtr pack = Row(41, [](StoreItemDef& d) { d.goods.front().itemCount = 3600; });
    std::vector<int32_t> clicked;
    StoreSmallCell* cell = StarCell();
    cell->Init(pack, [&](ItemPtr def) { clicked.push_back(def->id); });
    EXPECT_EQ(cell->priceLabel->text(), "50");
    // Level 1 earns one star a minute.
    EXPECT_EQ(cell->numberLabel->text(), TextLocalization::FormatLocalization("stars", {LocalizationArg(60)}));

    // Level 3 (two a minute) and an offline-reward talent of four a minute more.
    common->SetCurrLevel(3);
    TalentSkillTemplate offline;
    offline.id = static_cast<int32_t>(TalentSkillType::OfflineReward);
    AttributeLevel level;
    level.ownerId = offline.id;
    level.levelValue = 1;
    level.pointOffLineReward = 4.0f;
    offline.levels.push_back(level);
    // The talent must be in the config under its id before it is upgraded; its only level is
    // numbered 1, the one a first upgrade reaches.
    talent->talentConfig->talentSkillDic[offline.id] = std::make_shared<TalentSkillTemplate>(offline);
    talent->UpgradeTalentSkillPrstData(offline.id);
    // The model's figure is checked before the cell's: (2 + 4) stars a minute over 60 minutes is
    // 360. A failure here lies in the calculation, not in the label.
    ASSERT_EQ(PrstDataUtil::GetOfflineRewardByCustomTime(3600, *talent, *common), 360);
    // RefreshText alone must pick up the new level and talent, without another Init.
    cell->RefreshText();
    EXPECT_EQ(cell->numberLabel->text(), TextLocalization::FormatLocalization("stars", {LocalizationArg(360)}));

    // One listener however often the shop sets the cell up.
    cell->Init(pack, [&](ItemPtr def) { clicked.push_back(def->id); });
    // Both Init calls passed a handler that records the id, so a listener left from the first
    // would make this {41, 41}.
    cell->cellBtn->onClick().Invoke();
    EXPECT_EQ(clicked, std::vector<int32_t>{41});
}

TEST_F(StoreCellsTest, ThePromotionLabelNeedsBothTheConstantAndAText) {
    struct Case {
        bool constant;
        std::string label;
        bool shown;
    };
    for (const Case& c : std::vector<Case>{{true, "store_label_hot", true}, {true, "", false}, {false, "store_label_hot", false}}) {
        SCOPED_TRACE(c.label + (c.constant ? " on" : " off"));
        GameConst::IS_SHOW_DIAMOND_PROM_LABEL = c.constant;
        StoreSmallCell* cell = StarCell();
        // The click handler may be null as long as the button is not pressed.
        cell->Init(Row(41, [&](StoreItemDef& d) { d.promLabel = c.label; }), nullptr);
        EXPECT_EQ(cell->promLabelGroup->activeSelf(), c.shown);
        if (c.shown) EXPECT_EQ(cell->promLabelText->text(), c.label);
    }
}

TEST_F(StoreCellsTest, AStarPackWithoutItsModelsOrGoodsLeavesItsAmountAlone) {
    StoreSmallCell* cell = StarCell();
    cell->numberLabel->SetText("before");
    cell->RefreshText();  // before any set-up
    EXPECT_EQ(cell->numberLabel->text(), "before");
    // Unlike a cell never set up, one whose row has no goods does write its label: "before" gives
    // way to zero stars.
    cell->Init(Row(41, [](StoreItemDef& d) { d.goods.clear(); }), nullptr);
    EXPECT_EQ(cell->numberLabel->text(), TextLocalization::FormatLocalization("stars", {LocalizationArg(0)}));
}

TEST_F(StoreCellsTest, ALimitedCardShowsTheTimeLeftOnlyWhileOwnedAndRunning) {
    const int32_t now = modelstest::kNowSec;
    struct Case {
        const char* name;
        bool owned;
        int32_t endTime;
        std::string text;  // empty: hidden
    };
    // The first case has 90061 seconds left, and the odd second is dropped from the text. An end
    // time equal to now already counts as over, and the last case stays hidden despite an hour
    // left because the card is not owned.
    const std::vector<Case> cases = {
        {"running a day, an hour, a minute and a second", true, now + 86400 + 3600 + 61, TimeLeft(1, 1, 1)},
        {"ends now", true, now, ""},
        {"ended", true, now - 5, ""},
        {"not owned", false, now + 3600, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record must be stored before Init, which copies the ownership into the cell and
        // decides whether the time shows.
        product->SetStoreItemRecord(31, c.owned, now - 100, c.endTime, 1);
        NoAdsCardCell* cell = CardCell();
        cell->Init(LimitedCard(), std::make_shared<ShopViewProperties>());
        EXPECT_EQ(Shown(cell->timeLeftLabel.get()), !c.text.empty());
        if (!c.text.empty()) EXPECT_EQ(cell->timeLeftLabel->text(), c.text);
        EXPECT_TRUE(cell->record.hasBought == c.owned);
    }
}

TEST_F(StoreCellsTest, AnOwnedLimitedCardCountsDownOnTheTickOnce) {
    const int32_t now = modelstest::kNowSec;
    product->SetStoreItemRecord(31, true, now, now + 2 * 86400, 1);
    NoAdsCardCell* cell = CardCell();
    const ItemPtr card = LimitedCard();
    cell->Init(card, std::make_shared<ShopViewProperties>());
    cell->Init(card, std::make_shared<ShopViewProperties>());  // the shop sets it up on every show
    EXPECT_EQ(cell->timeLeftLabel->text(), TimeLeft(2, 0, 0));
    // The message carries the current time, not the time left: 172800 - 3660 = 169140 seconds,
    // which is 1 day, 22 hours and 59 minutes.
    MessageDispatcher::Broadcast(QVMessage::ProductController::OnAdsCardDurationUpdate, TransArg(now + 3660));
    EXPECT_EQ(cell->timeLeftLabel->text(), TimeLeft(1, 22, 59));
    // Past the end the text counts no further than nothing.
    MessageDispatcher::Broadcast(QVMessage::ProductController::OnAdsCardDurationUpdate, TransArg(now + 3 * 86400));
    EXPECT_EQ(cell->timeLeftLabel->text(), TimeLeft(0, 0, 0));
    // Destroying the cell must also end its listening, or the last broadcast would reach a dead
    // object. It is taken off the list so that TearDown does not destroy it again.
    engine::Object::DestroyImmediate(made.back());
    made.pop_back();
    MessageDispatcher::Broadcast(QVMessage::ProductController::OnAdsCardDurationUpdate, TransArg(now));
}

TEST_F(StoreCellsTest, AnOwnedEndlessCardHidesTheLimitedCardsTimeLeft) {
    const int32_t now = modelstest::kNowSec;
    const ItemPtr endless = init().storeConfig()->GetStoreItemDef(30);
    ASSERT_TRUE(endless && endless->IsEndLessDuration());
    // Card 31 is owned with a day left throughout, so only the ownership of card 30 can hide its
    // time.
    product->SetStoreItemRecord(31, true, now, now + 86400, 1);
    for (bool endlessOwned : {false, true}) {
        SCOPED_TRACE(endlessOwned);
        product->SetStoreItemRecord(30, endlessOwned, now, 0, 1);
        NoAdsCardCell* cell = CardCell();
        cell->Init(LimitedCard(), std::make_shared<ShopViewProperties>());
        // This comes after Init, which shows the time by the limited card's own record; the
        // endless card then overrides that.
        cell->SetMonthlyStateEndlessState(endless);
        EXPECT_EQ(Shown(cell->timeLeftLabel.get()), !endlessOwned);
        cell->SetMonthlyStateEndlessState(nullptr);  // a table without an endless card changes nothing
        EXPECT_EQ(Shown(cell->timeLeftLabel.get()), !endlessOwned);
    }
}

}  // namespace
