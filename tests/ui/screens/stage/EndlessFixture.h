/*
 * Sets up a battle in the infinite stage type and gives tests the means to open its shop, press
 * its controls and read the result. Input goes in through the public tables of the selector
 * doubles, and the shop's callbacks pass each request on to the shared BattleData. Effects come
 * back through `calls`, the selectors' `reselectsAsked`, the service's `battleExchanges` and the
 * star count. Costs and worn pieces should be in place before OpenShop if its first drawing is to
 * show them.
 */
#pragma once

// The endless mode's windows in the program's UI frame over the sample content: a running endless battle
// (the sample endless stage, battle stars in hand) whose equipment and card selectors are doubles with a
// reselection table, the shop's callbacks bound to that battle and recorded, the ad network's stand-in and
// a product service that records the star-pack exchanges.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/BattleStarShopConfig.h"
#include "config/EquipConfig.h"
#include "config/ItemType.h"
#include "config/StageConfig.h"
#include "config/StoreConfig.h"
#include "data/DomainServices.h"
#include "data/ProductModel.h"
#include "engine/device/Permission.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/GameContext.h"
#include "foundation/Settings.h"
#include "platform/AdGameHost.h"
#include "platform/AdManager.h"
#include "platform/AdNetworkLines.h"
#include "platform/EventLines.h"
#include "platform/GdtPluginStandIn.h"
#include "stage/BattleData.h"
#include "support/BattleDataDoubles.h"
#include "support/ContextDouble.h"
#include "support/ProxyDoubles.h"
#include "support/ScreenHarness.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/screens/stage/InfiniteBattleRewardVC.h"
#include "ui/screens/stage/InfiniteBattleShopVC.h"
#include "ui/screens/stage/InfiniteRewardPreviewView.h"
#include "ui/screens/stage/LevelScreenTypes.h"

namespace endless_test {

using CompEntity = QVConfig::EquipData::CompEntity;
using Veltrane::Data::BattleData;
using Veltrane::Data::ItemType;

// Lets a test name its expected text by key, so it does not depend on the wording in the
// localization table.
inline std::string L(const std::string& key) { return TextLocalization::GetLocalization(key); }

// The equipment selector with a reselection table; an upgrade raises the worn piece's battle level.
class ShopEquips : public testsupport::FakeEquipSelector {
public:
    // Entry n - 1 is the cost of reselection n, and the number of entries is also the maximum
    // count. Left empty, the maximum is 0 and no reselection has a cost.
    std::vector<std::vector<QVConfig::ItemBundle>> reselectCosts;
    // The reselection number of each request, in call order, so a test can tell a first offer from
    // a refresh.
    std::vector<int32_t> reselectsAsked;

    void SelectEquipEntities(int32_t reselectCount, std::vector<CompEntity>& coll) override {
        reselectsAsked.push_back(reselectCount);
        FakeEquipSelector::SelectEquipEntities(reselectCount, coll);
    }
    void UpgradeEquipEntity(const CompEntity& entity) override {
        // The base handles the request first; the loop then raises the worn copy. The entity
        // passed in is const and keeps its old level, so a test should look in usedByPlace for the
        // new one. An id that is not worn changes nothing here.
        FakeEquipSelector::UpgradeEquipEntity(entity);
        for (auto& [place, worn] : usedByPlace)
            if (worn.id == entity.id) ++worn.battleLevel;
    }
    std::optional<std::vector<QVConfig::ItemBundle>> GetEquipReselectCost(int32_t n) override {
        // Numbers start at 1. With two rows, 1 and 2 return the first and second row, while 0 and
        // 3 return nullopt.
        if (n < 1 || n > static_cast<int32_t>(reselectCosts.size())) return std::nullopt;
        return reselectCosts[static_cast<size_t>(n - 1)];
    }
    int32_t GetEquipReselectMaxCount() override { return static_cast<int32_t>(reselectCosts.size()); }
};

// The card selector with a reselection table and equivalents: each offered card of `equivalents` is
// swapped for its equivalent when the equipment changes.
class ShopSkills : public testsupport::FakeSkillSelector {
public:
    std::vector<std::vector<QVConfig::ItemBundle>> reselectCosts;
    // Keyed by the id of the offered card; the value is the card that takes its place. An id not
    // listed here is passed through unchanged.
    std::map<int32_t, Card> equivalents;
    std::vector<int32_t> reselectsAsked;

    void SelectSkills(int32_t count, int32_t reselectCount, SkillDic& coll) override {
        reselectsAsked.push_back(reselectCount);
        // Each reselection starts further down the deck, so a refresh shows other cards.
        int32_t skip = reselectCount;
        for (const Card& card : deck) {
            // Tested before the skip, so used cards do not consume it. Entries already in `coll`
            // count toward `count`.
            if (card.state != UNUSED || static_cast<int32_t>(coll.size()) >= count) continue;
            // With four unused cards A to D, count 2 and reselectCount 1, A is skipped and B and C
            // are offered. With reselectCount 3 only D is left, so a late refresh may offer fewer
            // than `count`. The counter may run below zero, which still means nothing is skipped.
            if (skip-- > 0) continue;
            coll.TryAdd(card.id, card.skill);
        }
    }
    std::optional<std::vector<QVConfig::ItemBundle>> GetReselectCost(int32_t n) override {
        if (n < 1 || n > static_cast<int32_t>(reselectCosts.size())) return std::nullopt;
        return reselectCosts[static_cast<size_t>(n - 1)];
    }
    int32_t GetReselectMaxCount() override { return static_cast<int32_t>(reselectCosts.size()); }
    void ReplaceToEquivalentSkills(SkillDic& skills) override {
        // Built in a second dictionary and assigned at the end, so `skills` is not changed while
        // the loop walks it.
        SkillDic swapped;
        for (const auto& [id, skill] : skills) {
            const auto it = equivalents.find(id);
            if (it == equivalents.end())
                swapped.TryAdd(id, skill);
            else
                swapped.TryAdd(it->second.id, it->second.skill);
        }
        skills = swapped;
    }
};

// The star-pack exchanges the shop asks for, by id.
class RecordingProductService : public ProductService {
public:
    std::vector<int32_t> battleExchanges;
    // The request is only noted and nothing is delivered, so the star count does not move because
    // of this call.
    void ExchangeBattingStoreItems(int32_t storeId) override { battleExchanges.push_back(storeId); }
};

// The ad manager's wait panel and tips: nothing to show here.
class QuietAdHost : public IAdGameHost {
public:
    // The callback is dropped, so nothing that waits on it will run.
    void ShowLoading(std::function<void()>) override {}
    void HideLoading() override {}
    void ShowTipsText(const std::string&) override {}
    // Reports that no dialog was shown and runs neither callback.
    bool ShowDialogView(const std::string&, std::function<void()>, std::function<void()>) override { return false; }
};

// Builds a skill, and is unrelated to the Card type ShopSkills uses for its deck. The kind is the
// id, so cards with different ids are also of different kinds. Without a name, id 7 is called
// "skill_7".
inline std::shared_ptr<BattlingSkill> Card(int32_t id, int32_t cost, const std::string& name = "") {
    auto skill = std::make_shared<BattlingSkill>();
    skill->id = id;
    skill->kindId = id;
    skill->name = name.empty() ? "skill_" + std::to_string(id) : name;
    // A negative cost leaves the price list empty, while 0 adds a price of zero stars. The two are
    // different inputs for the shop.
    if (cost >= 0) skill->battleCostItems = {QVConfig::ItemBundle(ItemType::BattleStar, cost)};
    return skill;
}

class EndlessTest : public testsupport::ScreenHarness {
protected:
    static constexpr const char* kShop = "InfiniteBattleShopView";
    static constexpr const char* kPick = "InfinityBattleRewardView";
    static constexpr const char* kPreview = "InfiniteRewardPreviewView";

    void InstallScreenTypes() override { RegisterLevelScreenTypes(); }
    void SetUp() override {
        ScreenHarness::SetUp();
        // The tables must be loaded before the Retrieve calls below. A failure here ends SetUp and
        // gtest skips the test body but still runs TearDown, which therefore has to cope with
        // members that were not set.
        ASSERT_TRUE(LoadSampleTables());
        platformtest::InstallAdPlugin();
        engine::Permission::SetGranted(engine::Permission::FineLocation, true);
        stages = GameContext::Retrieve<StageConfig>();
        equipConfig = GameContext::Retrieve<Veltrane::Data::EquipConfig>();
        starPacks = GameContext::Retrieve<BattleStarShopConfig>();
        productService = std::make_shared<RecordingProductService>();
        ProductService::SetInstance(productService);
        product = std::make_shared<ProductModel>();
        // No no-ads card on sale: every video plays.
        product->storeConfig = std::make_shared<Veltrane::Data::StoreConfig>();
        registeredProduct = std::make_unique<testsupport::ContextDouble<ProductModel>>(product.get());
        proxy = std::make_shared<testsupport::SilentModelProxy>();

        data = std::make_shared<BattleData>(BattleData::PartFactories{});
        data->currStageType = StageData::StageType::Infinite;
        data->currStageId = 80001;
        // Must name the same stage as currStageId above, since the id and the configuration are
        // set separately.
        data->currInfStageConf = stages->GetInfiniteStageTemplate(80001);
        data->currWaveIndex = 4;
        equips = std::make_shared<ShopEquips>();
        skills = std::make_shared<ShopSkills>();
        // The battle and the fixture share these selectors, so a test can fill `equips` and
        // `skills` after SetUp and the battle sees the change.
        data->battleEquipSelector = equips;
        data->skillSelector = skills;
        // The starting balance, so Stars() reads 100 until a test spends or gains some.
        data->AddItem(ItemType::BattleStar, 100);
    }
    void TearDown() override {
        platform::ResetAdManager();
        // The instance is global. Clearing it keeps later code from finding this test's recording
        // service.
        ProductService::SetInstance(nullptr);
        registeredProduct.reset();
        // Releases the fixture's reference only; the record made by ShopRecord holds another one
        // through its battleData.
        data.reset();
        ScreenHarness::TearDown();
        Settings::Reset();
    }

    // A piece of a sample component with its battle level and its battle-star price as an offer.
    CompEntity Piece(int32_t id, int32_t compId, int32_t battleLevel = 1, int32_t price = -1) const {
        CompEntity e;
        e.id = id;
        e.compId = compId;
        e.ownerDef = equipConfig->GetCompDef(compId);
        e.lv = 1;
        e.gr = 1;
        e.battleLevel = battleLevel;
        // The default price of -1 means no price entry at all, while 0 gives an entry with a price
        // of zero.
        if (price >= 0) e.battleCostItems = {QVConfig::ItemBundle(ItemType::BattleStar, price)};
        return e;
    }
    // The place is the number of the component's type, so wearing a second piece of the same type
    // replaces the first. A piece without a definition goes to place 1.
    void Wear(const CompEntity& e) { equips->usedByPlace[e.ownerDef ? static_cast<int32_t>(e.ownerDef->compType) : 1] = e; }
    int32_t Stars() const { return data->ItemCount(ItemType::BattleStar); }

    std::shared_ptr<InfiniteBattleShopProperties> ShopRecord() {
        auto p = std::make_shared<InfiniteBattleShopProperties>();
        p->SelectBattleSkills = [this](int32_t count, int32_t n, battleviews::SkillDic& coll) {
            data->SelectBattleSkills(count, n, coll);
        };
        p->GetUpgradeableEquipEntities = [this](std::vector<CompEntity>& coll) { data->GetUpgradeableEquipEntities(coll); };
        p->UpgradeEquipEntity = [this](const CompEntity& e, bool save) {
            // The save flag the shop passes is only visible in this entry, as in "upgrade 7
            // saved"; the battle below is given false whatever the shop asked for.
            calls.push_back("upgrade " + std::to_string(e.id) + (save ? " saved" : ""));
            data->UpgradeEquipEntity(e, false);
        };
        p->SelectEquipEntities = [this](int32_t n, std::vector<CompEntity>& coll) { data->SelectEquipEntities(n, coll); };
        p->UseEquipEntity = [this](const CompEntity& e, bool save) {
            calls.push_back("use " + std::to_string(e.id) + (save ? " saved" : ""));
            data->UseEquipEntity(e, false);
        };
        p->battleData = data;
        // Only recorded: the callback does not close the panel, so a test looks for the entry in
        // `calls`.
        p->FinishBattleShop = [this] { calls.push_back("shop finished"); };
        p->battleShopConfig = starPacks;
        p->userDataProxy = proxy;
        return p;
    }
    InfiniteBattleShopVC* OpenShop() {
        frame->ShowPanel(kShop, ShopRecord());
        Step();
        auto* shop = Panel<InfiniteBattleShopVC>(kShop);
        // EXPECT instead of ASSERT, because a gtest ASSERT cannot be used in a function that
        // returns a value. The caller may get null and has to check before using the shop.
        EXPECT_NE(shop, nullptr);
        return shop;
    }
    // Null when there is no panel layer, when the layer has no screen of that id, or when the
    // screen is of another type than T.
    template <class T>
    T* Panel(const std::string& id) const {
        auto* layer = frame->PanelLayer();
        return layer != nullptr ? dynamic_cast<T*>(layer->GetScreen(id)) : nullptr;
    }
    bool PanelOpen(const std::string& id) const { return frame->IsPanelOpen(id); }

    // The cells the shop shows, in order.
    static std::vector<BattleShopItemCell*> Cells(InfiniteBattleShopVC* shop) {
        std::vector<BattleShopItemCell*> out;
        // Empty slots are left out, so an index into the result need not be the slot's index in
        // the shop. The pointers remain owned by the shop.
        for (const auto& c : shop->battleShopItemCells)
            if (c) out.push_back(c.get());
        return out;
    }
    // What a cell says: its name, then its button's text and price when shown, and "(off)" when it takes
    // no press.
    static std::string Says(BattleShopItemCell* cell) {
        // A cell named Sword with the button text Buy, a shown price of 30 and a disabled button
        // reads "Sword | Buy 30 (off)". With button text and price both hidden and the button
        // enabled it reads "Sword | -".
        std::string s = cell->nameText->text() + " | " + (cell->funcText->gameObject()->activeSelf() ? cell->funcText->text() : "-");
        if (cell->priceText->gameObject()->activeSelf()) s += " " + cell->priceText->text();
        if (!cell->cellBtn->interactable()) s += " (off)";
        return s;
    }
    // The tab's cells as they read.
    static std::vector<std::string> Reads(InfiniteBattleShopVC* shop) {
        std::vector<std::string> out;
        for (BattleShopItemCell* c : Cells(shop)) out.push_back(Says(c));
        return out;
    }
    // A press of the control through the event system, as a player's tap; false when it was refused.
    bool Tap(engine::Component* control) {
        const auto tap = engine::EventSystem::current()->Tap(dynamic_cast<const engine::RectTransform*>(control->transform()));
        // A refused tap also fails the test, with the event system's reason as the message, so
        // this helper does not suit a check that a press is refused.
        EXPECT_TRUE(tap.accepted) << tap.problem;
        Step(3);
        return tap.accepted;
    }
    void SwitchTab(InfiniteBattleShopVC* shop, Ombrel::UIFramework::UIToggle* toggle) {
        // A failed assertion leaves only this helper; the calling test goes on unless it checks
        // for the failure.
        ASSERT_TRUE(Tap(toggle));
        (void)shop;
    }
    std::vector<platformtest::Logged> Logged(size_t mark, const std::string& name) const {
        std::vector<platformtest::Logged> out;
        // `mark` is a position in the event log taken before the action under test, so events
        // logged earlier under the same name are not counted.
        for (const auto& l : platformtest::LoggedSince(mark))
            if (l.name == name) out.push_back(l);
        return out;
    }

    std::shared_ptr<StageConfig> stages;
    std::shared_ptr<Veltrane::Data::EquipConfig> equipConfig;
    std::shared_ptr<BattleStarShopConfig> starPacks;
    std::shared_ptr<RecordingProductService> productService;
    std::shared_ptr<ProductModel> product;
    std::unique_ptr<testsupport::ContextDouble<ProductModel>> registeredProduct;
    std::shared_ptr<testsupport::SilentModelProxy> proxy;
    std::shared_ptr<BattleData> data;
    std::shared_ptr<ShopEquips> equips;
    std::shared_ptr<ShopSkills> skills;
    std::vector<std::string> calls;
    QuietAdHost adHost;
    // Declared after adHost, whose address it takes, so it is built after the host and destroyed
    // before it. As a member initializer it registers the host before SetUp runs.
    testsupport::ContextDouble<IAdGameHost> adHostReg{&adHost};
};

}  // namespace endless_test
