/*
 * Opens the chest result windows through the screen harness and checks what they show and what
 * their buttons send. The fixture puts real item-count and chest-record models over the sample
 * tables, while scripted doubles record the cells made and the requests sent. A test sets counts
 * or records first, opens a window by chest id, then reads its controls and the recorded requests.
 * Both the window object and the request list outlive a single opening, so the case loops close
 * the window and clear the list where a leftover would disturb the next case. A plain test of the
 * repeat-chest mapping needs none of this setup.
 */
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/AAResources.h"
#include "config/OpenChestConfig.h"
#include "data/BattleModel.h"
#include "data/CommonModel.h"
#include "data/DataStorage.h"
#include "data/EquipModel.h"
#include "data/FighterModel.h"
#include "data/GemModel.h"
#include "data/LocalPrstData.h"
#include "data/ModelData.h"
#include "data/ProductModel.h"
#include "data/ScriptModelStandIns.h"
#include "data/TalentModel.h"
#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/ResourceManager.h"
#include "support/ProxyDoubles.h"
#include "support/ScreenHarness.h"
#include "ui/framework/TextLocalization.h"
#include "ui/screens/shop/ChestResults.h"
#include "ui/screens/shop/ShopScreenTypes.h"

namespace chest_results_test {

using Veltrane::Data::OpenChestConfig;
using Veltrane::Data::OpenChestId;

// Chest rows priced so that each count step shows: 100 at full price, 10 off per continuous open, never
// below 85. Row 24 is left out: the repeat of chest 25 has no row.
std::shared_ptr<OpenChestConfig> Chests() {
    // Builds one chest row as JSON text. Only the price takes its item type from the argument; the
    // discount and the floor stay on type 14, which is harmless for chest 37 because both are 0
    // there.
    auto row = [](int32_t id, int32_t price, int32_t discount, int32_t lowest, int32_t keyType = 14) {
        return "{\"id\": " + std::to_string(id) +
               ", \"itemConsumed\": {\"itemType\": " + std::to_string(keyType) +
               ", \"itemCount\": " + std::to_string(price) +
               "}, \"contOpenItemDiscount\": {\"itemType\": 14, " +
               "\"itemCount\": " + std::to_string(discount) +
               "}, \"itemConsumedLowest\": {\"itemType\": 14, " + "\"itemCount\": " + std::to_string(lowest) +
               "}, \"baodi_desc1\": \"guarantee_in\", " + "\"baodi_desc2\": \"guarantee_next\"}";
    };
    // Each looped row ends with a comma, so the row for chest 37 has to come last: it closes the
    // array without one. A new chest at the common price belongs in the id list; one with its own
    // price needs a row before the closing bracket.
    std::string json = "{\"array\": [";
    for (int32_t id : {2, 4, 5, 6, 7, 16, 29, 33, 34, 36}) json += row(id, 100, 10, 85) + ",";
    // Chest 37 takes two keys (item type 1, stars in the sample item table).
    json += row(37, 2, 0, 0, 1) + "]}";
    auto chests = std::make_shared<OpenChestConfig>();
    chests->FromJson(json);
    return chests;
}

// The upgradeable mark is set to 1 on purpose. A later test expects 0 on the shown cell, which
// proves something only if the item handed to the window carried the mark.
QVConfig::ItemViewInfo ChestFace(int32_t id,
                            Veltrane::Data::SuperiorItemType kind = Veltrane::Data::SuperiorItemType::Item) {
    QVConfig::ItemViewInfo info;
    info.id = id;
    info.superiorItemType = kind;
    info.SetCustomParam(QVConfig::ItemViewInfo::CustomParam_Upgradeable, 1);
    return info;
}

// The two ids differ in role: id names the player's own part, compId its definition in the tables.
// Tests vary id to tell parts apart and compId to reach a definition the tables lack; the default
// 101 is one they have.
QVConfig::EquipData::CompEntity Part(int32_t id, int32_t compId = 101) {
    QVConfig::EquipData::CompEntity comp;
    comp.id = id;
    comp.compId = compId;
    comp.lv = 3;
    comp.gr = 1;
    return comp;
}

// The chest windows over the sample tables, with the player's item counts and chest records in real models.
class ChestResultsTest : public testsupport::ScreenHarness {
protected:
    void InstallScreenTypes() override { InstallShopScreenTypes(); }
    // The order matters. Saved preferences and stored data are wiped before the models start, so
    // nothing from an earlier test leaks in, and models are registered in the context before
    // others that look them up are initialised.
    void SetUp() override {
        ScreenHarness::SetUp();
        // A fatal failure here leaves SetUp at once and the test body is skipped, but TearDown
        // still runs. It then resets registrations that were not yet made, which is fine for empty
        // unique pointers.
        ASSERT_TRUE(LoadSampleTables());
        // The box sprites come from the sample content's atlas through the program's asset layer.
        AAResources::Install();
        engine::PlayerPrefs::DeleteAll();
        DataStorage::Clear();
        LocalPrstData::PreinitLocalPrstData();
        // The double gets a plain pointer and does not own the model, so the model has to outlive
        // its registration. The same holds for the registrations below.
        registeredProxy = std::make_unique<testsupport::ContextDouble<IModelProxy>>(&proxy);
        common = std::make_shared<CommonModel>();
        registeredCommon = std::make_unique<testsupport::ContextDouble<CommonModel>>(common.get());
        RegisterScriptModelStandIns();
        fighters = std::make_shared<FighterModel>();
        equips = std::make_shared<EquipModel>();
        registeredFighters = std::make_unique<testsupport::ContextDouble<FighterModel>>(fighters.get());
        registeredEquips = std::make_unique<testsupport::ContextDouble<EquipModel>>(equips.get());
        common->Preinit();
        modelHub = std::make_shared<ModelData>();
        modelHub->Preinit();
        LocalPrstData::InitLocalPrstData({});
        common->Init(modelHub);
        // What the product model takes from the context; these tests read none of them.
        registeredTalents = std::make_unique<testsupport::ContextDouble<TalentModel>>(&talents);
        registeredGems = std::make_unique<testsupport::ContextDouble<GemModel>>(&gems);
        registeredBattle = std::make_unique<testsupport::ContextDouble<BattleModel>>(&battle);
        // Created after the talent, gem and battle models are registered, since Init takes them
        // from the context.
        product = std::make_shared<ProductModel>();
        product->Init(modelHub);
        registeredProduct = std::make_unique<testsupport::ContextDouble<ProductModel>>(product.get());
        // Formatting first looks the key up through the function set below, then fills in the
        // arguments. With 5 as the argument, "guarantee_in" becomes "A prize in {0} opens" and
        // then "A prize in 5 opens".
        TextLocalization::SetFormatLocalization([](const std::string& key, const LocalizationArgs& args) {
            return TextLocalizationResolvers::FormatText(TextLocalization::GetLocalization(key), args);
        });
        // The two keys are the ones written into the chest rows as baodi_desc1 and baodi_desc2.
        // Other keys come back unchanged, so a missing text shows up as its key.
        TextLocalization::SetGetLocalization([](const std::string& key) -> std::string {
            static const std::map<std::string, std::string> texts = {
                {"guarantee_in", "A prize in {0} opens"}, {"guarantee_next", "A prize on the next open"}};
            auto it = texts.find(key);
            return it != texts.end() ? it->second : key;
        });
    }
    // Undoes SetUp's global state. The text functions and registrations are static or shared
    // between tests, so one left behind would reach into the next test, or point at a model that
    // dies with this fixture.
    void TearDown() override {
        TextLocalization::SetGetLocalization(nullptr);
        TextLocalization::SetFormatLocalization(nullptr);
        registeredProduct.reset();
        registeredBattle.reset();
        registeredGems.reset();
        registeredTalents.reset();
        registeredProxy.reset();
        registeredEquips.reset();
        registeredFighters.reset();
        registeredCommon.reset();
        UnregisterScriptModelStandIns();
        Veltrane::ResourceManager::SetAssetLayer(nullptr);
        ScreenHarness::TearDown();
        DataStorage::Clear();
        engine::PlayerPrefs::DeleteAll();
    }

    // Opens the window through the frame, as the program does, and lets a step pass before looking
    // it up. The result is a plain pointer that may be null, so callers assert on it before use.
    GetItemsChestView* OpenItems(int32_t chestId, QVConfig::ItemViewInfo info = ChestFace(1003)) {
        auto p = std::make_shared<GetItemsProperties>();
        p->openChestId = static_cast<OpenChestId>(chestId);
        p->chestConfig = chests;
        p->itemViewInfo = std::move(info);
        frame->OpenWindow("GetItemsChestView", p);
        Step();
        return Window<GetItemsChestView>("GetItemsChestView");
    }
    // A null openChest is a case of its own: the again button then sends its request to the
    // scripts instead of calling back. The shown part has id 7, which tests look for in the cell.
    GetEquipVC* OpenEquip(int32_t chestId, OpenChestCallback openChest = nullptr) {
        auto p = std::make_shared<GetEquipProperties>();
        p->openChestType = static_cast<OpenChestId>(chestId);
        p->chestConfig = chests;
        p->gotComp = Part(7);
        p->OpenChest = std::move(openChest);
        frame->OpenWindow("GetEquipView", p);
        Step();
        return Window<GetEquipVC>("GetEquipView");
    }
    // Reads the object's own flag, not whether its parents are shown; a missing object counts as
    // inactive.
    static bool Active(const engine::Ptr<engine::GameObject>& go) { return go && go->activeSelf(); }
    // The again button's first child is the mark beside its caption. The template must keep it in
    // first place, because it is found by position and not by name.
    static bool FirstChildShown(const ChestOfferParts& parts) {
        return parts.againBtn->transform()->GetChild(0)->gameObject()->activeSelf();
    }
    // The 1008 requests sent, as "chest/byRv/count".
    std::vector<std::string> OpenRequests() const {
        // Products hold other messages too, so the key is filtered first. The casts throw if a
        // request's value or field has another type, and at() throws on a missing field, so a
        // changed message format fails the test. A paid request for chest 6 at count 1 reads
        // "6/paid/1".
        std::vector<std::string> out;
        for (const auto& [key, value] : scripts.products) {
            if (key != 1008) continue;
            const auto& m = std::any_cast<const std::map<std::string, std::any>&>(value);
            out.push_back(std::to_string(std::any_cast<int32_t>(m.at("chestId"))) + "/" +
                          (std::any_cast<bool>(m.at("byRv")) ? "rv" : "paid") + "/" +
                          std::to_string(std::any_cast<int32_t>(m.at("continuousCount"))));
        }
        return out;
    }

    // Built anew for each test, since gtest makes one fixture object per test.
    std::shared_ptr<OpenChestConfig> chests = Chests();
    // Members are destroyed in reverse order, so the models and plain doubles are declared ahead
    // of the registrations that point at them. Keep a new model above its registration.
    std::shared_ptr<CommonModel> common;
    std::shared_ptr<ModelData> modelHub;
    std::shared_ptr<ProductModel> product;
    std::shared_ptr<FighterModel> fighters;
    std::shared_ptr<EquipModel> equips;
    std::unique_ptr<testsupport::ContextDouble<CommonModel>> registeredCommon;
    std::unique_ptr<testsupport::ContextDouble<ProductModel>> registeredProduct;
    testsupport::SilentModelProxy proxy;
    TalentModel talents;
    GemModel gems;
    BattleModel battle;
    std::unique_ptr<testsupport::ContextDouble<TalentModel>> registeredTalents;
    std::unique_ptr<testsupport::ContextDouble<GemModel>> registeredGems;
    std::unique_ptr<testsupport::ContextDouble<BattleModel>> registeredBattle;
    std::unique_ptr<testsupport::ContextDouble<IModelProxy>> registeredProxy;
    std::unique_ptr<testsupport::ContextDouble<FighterModel>> registeredFighters;
    std::unique_ptr<testsupport::ContextDouble<EquipModel>> registeredEquips;
};

// Covers three kinds of pair: a free or video chest that repeats as another id (16 as 6), a chest
// that repeats as itself (6), and an id such as 41 that has no row in the test config and still
// maps to itself. The mapping works on ids alone and looks up no row.
TEST(ChestRepeatTest, FreeChestsRepeatAsTheirPaidTwinOthersAsThemselves) {
    const std::vector<std::pair<int32_t, int32_t>> cases = {{16, 6},  {17, 7},  {25, 24}, {27, 29},
                                                            {33, 34}, {35, 36}, {1, 2},   {3, 4},
                                                            {6, 6},   {37, 37}, {2, 2},   {41, 41}};
    for (const auto& [opened, repeat] : cases)
        EXPECT_EQ(ChestRepeat::RepeatChestOf(opened), repeat) << opened;
}

// The price after each shown repeat: 16 starts at full price, 6 already one step down; the floor holds.
// The windows are copies of their templates: every control they drive must be the copy's own, or the window
// shows nothing and its buttons answer nothing.
TEST_F(ChestResultsTest, BothChestWindowsDriveTheirOwnCopiesOfTheirControls) {
    // A control counts as owned when its transform lies under the opened window. A reference still
    // pointing into the template fails here even though it is not null.
    const auto own = [](const ChestOfferParts& parts, const engine::Transform* window) {
        const engine::Component* controls[] = {parts.boxOpenImage.get(), parts.salePriceText.get(),
                                               parts.plainPriceText.get(), parts.keyText.get(),
                                               parts.againBtn.get(), parts.backBtn.get()};
        for (const engine::Component* c : controls)
            if (c == nullptr || !c->transform()->IsChildOf(window)) return false;
        // The plain group is a game object rather than a component, so it cannot join the array
        // above and is checked on its own.
        return parts.plainGroup && parts.plainGroup->transform()->IsChildOf(window);
    };
    GetItemsChestView* items = OpenItems(16);
    ASSERT_NE(items, nullptr);
    EXPECT_TRUE(own(items->parts, items->transform()));
    GetEquipVC* equip = OpenEquip(1);
    ASSERT_NE(equip, nullptr);
    EXPECT_TRUE(own(equip->parts, equip->transform()));
}

// The price is 100 less 10 per count, held at 85. Chest 16 opens at count 0 for 100, then count 1
// gives 90 and count 2 would give 80 but shows 85. The count itself also stops at 2, which the
// last Redisplay of both cases checks.
TEST_F(ChestResultsTest, TheRepeatPriceStepsDownWithEachRedisplayToItsFloor) {
    struct Case {
        int32_t opened;
        std::vector<int32_t> counts;  // on opening, then after each Redisplay
        std::vector<int32_t> prices;
        bool sale;
    };
    const std::vector<Case> cases = {{16, {0, 1, 2, 2}, {100, 90, 85, 85}, false},
                                     {6, {1, 2, 2}, {90, 85, 85}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opened);
        // Requests pile up across cases, and the comparison at the end covers the whole list.
        scripts.products.clear();
        GetItemsChestView* window = OpenItems(c.opened);
        ASSERT_NE(window, nullptr);
        std::vector<std::string> expectedRequests;
        for (size_t i = 0; i < c.counts.size(); ++i) {
            // Index 0 is the opening itself; later ones redisplay the same open window, which is
            // what moves the count on.
            if (i > 0) window->Redisplay(static_cast<OpenChestId>(c.opened), ChestFace(1001));
            EXPECT_EQ(window->repeat().continuousLotteryCount, c.counts[i]);
            ASSERT_TRUE(window->repeat().nextOpenChestDef);
            // Both cases offer chest 6: the free chest 16 repeats as it, and 6 repeats as itself.
            EXPECT_EQ(window->repeat().nextOpenChestDef->id, 6);
            const auto& price = c.sale ? window->parts.salePriceText : window->parts.plainPriceText;
            EXPECT_EQ(price->text(), std::to_string(c.prices[i]));
            // The full price stands beside the reduced one in the sale layout only, and stays 100
            // while the other falls.
            if (c.sale) {
                EXPECT_EQ(window->parts.originalPriceText->text(), "100");
            }
            window->parts.againBtn->onClick().Invoke();
            // The button is pressed once per display, so the list records the count at each
            // moment. For chest 16 it ends as 0, 1, 2, 2.
            expectedRequests.push_back("6/paid/" + std::to_string(c.counts[i]));
        }
        // The again button asks the scripts and leaves the window open; back closes it.
        EXPECT_EQ(OpenRequests(), expectedRequests);
        EXPECT_EQ(CurrentWindow(), "GetItemsChestView");
        window->parts.backBtn->onClick().Invoke();
        Step();
        EXPECT_NE(CurrentWindow(), "GetItemsChestView");
    }
}

// The groups exclude one another: in each case exactly one of sale, plain and key is active. The
// mark does not follow from the group alone, as chests 16 and 33 are both plain and differ in it,
// and a key chest shows it only with enough keys.
TEST_F(ChestResultsTest, TheChestIdChoosesTheBoxLayoutAndTheAgainMark) {
    struct Case {
        const char* name;
        int32_t opened;
        int32_t keys;
        bool sale, plain, key, firstChild;
        const char* box;
        const char* keyText;
    };
    const std::vector<Case> cases = {
        {"paid chest: sale", 6, 0, true, false, false, true, "box_equip_module", ""},
        {"free chest: plain, no mark", 16, 0, false, true, false, false, "box_equip_module", ""},
        {"video chest: plain with the mark", 33, 0, false, true, false, true, "box_mix_low", ""},
        {"key chest with too few keys", 37, 1, false, false, true, false, "box_mix_key", "1/2"},
        {"key chest with enough keys", 37, 2, false, false, true, true, "box_mix_key", "2/2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Item 1 is the key item of chest 37, which costs two. The count is set before opening
        // because the window works out its key text and mark when shown: one key gives "1/2"
        // without the mark, two give "2/2" with it.
        common->SetItemCount(1, c.keys);
        GetItemsChestView* window = OpenItems(c.opened);
        ASSERT_NE(window, nullptr);
        const ChestOfferParts& parts = window->parts;
        EXPECT_EQ(Active(parts.saleGroup), c.sale);
        EXPECT_EQ(Active(parts.plainGroup), c.plain);
        EXPECT_EQ(Active(parts.keyGroup), c.key);
        EXPECT_EQ(FirstChildShown(parts), c.firstChild);
        EXPECT_EQ(window->boxArt(), c.box);
        // Checked fatally because the next line dereferences the sprite. Open and closed pictures
        // share the box name and differ in the suffix.
        ASSERT_NE(parts.boxOpenImage->sprite(), nullptr);
        EXPECT_EQ(parts.boxOpenImage->sprite()->name(), std::string(c.box) + "_open");
        EXPECT_EQ(parts.boxCloseImage->sprite()->name(), std::string(c.box) + "_close");
        if (c.key) {
            EXPECT_EQ(parts.keyText->text(), c.keyText);
        }
        // Closing and stepping lets the next case go through a full opening instead of meeting a
        // window that is already up.
        frame->CloseAllWindows(false);
        Step();
    }
}

// At 1 the line uses the second text; other numbers fill the first, 0 included. Chest 6 has the
// same two texts in its row but shows no line, so the choice depends on the chest and not on
// whether texts exist. The again caption shows exactly when the line does not.
TEST_F(ChestResultsTest, TheGuaranteeLineCountsTheOpenRecordsGuarantee) {
    struct Case {
        int32_t opened;
        int32_t minimumNum;
        bool shown;
        const char* text;
    };
    const std::vector<Case> cases = {{36, 1, true, "A prize on the next open"},
                                     {36, 5, true, "A prize in 5 opens"},
                                     {36, 0, true, "A prize in 0 opens"},
                                     {6, 1, false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.opened) + " with " + std::to_string(c.minimumNum));
        // The sixth argument is the guarantee count. It goes in before the window opens, which
        // reads the record while showing.
        product->SetOpenChestRecord(c.opened, 0, 0, 0, false, c.minimumNum, 0);
        GetItemsChestView* window = OpenItems(c.opened);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->guaranteeText->gameObject()->activeSelf(), c.shown);
        EXPECT_EQ(Active(window->againCaption), !c.shown);
        if (c.shown) {
            EXPECT_EQ(window->guaranteeText->text(), c.text);
        }
        frame->CloseAllWindows(false);
        Step();
    }
}

TEST_F(ChestResultsTest, ARepeatChestWithoutARowHidesTheAgainButtonAndSaysWhichChest) {
    // Capturing starts before the window opens, since the error is logged during the opening.
    engine::LogCapture log;
    GetItemsChestView* window = OpenItems(25);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->parts.againBtn->gameObject()->activeSelf());
    EXPECT_FALSE(window->repeat().nextOpenChestDef);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no row for chest 24, the repeat of chest 25"));
    // Invoking the event directly bypasses the hidden button, so this checks that the handler
    // itself sends nothing when there is no chest to repeat.
    window->parts.againBtn->onClick().Invoke();
    EXPECT_TRUE(OpenRequests().empty());
}

// An item plays one clip and a fighter another, chosen by the kind of the shown face. The mark set
// by ChestFace must read 0 in the cell while the id is kept.
TEST_F(ChestResultsTest, TheItemIsShownWithoutItsMarksAndTheClipFitsTheItem) {
    struct Case {
        QVConfig::ItemViewInfo face;
        const char* clip;
    };
    for (const Case& c : {Case{ChestFace(1003), "GetEquipView"},
                          Case{ChestFace(1, Veltrane::Data::SuperiorItemType::Fighter), "GetEquipView_Player"}}) {
        SCOPED_TRACE(c.clip);
        GetItemsChestView* window = OpenItems(6, c.face);
        ASSERT_NE(window, nullptr);
        ASSERT_NE(window->itemCell(), nullptr);
        auto* cell = dynamic_cast<testsupport::FakeScriptCell*>(window->itemCell().get());
        ASSERT_NE(cell->Shown(), nullptr);
        EXPECT_EQ(cell->Shown()->id, c.face.id);
        QVConfig::ItemViewInfo shown = *cell->Shown();
        EXPECT_EQ(shown.GetCustomParam(QVConfig::ItemViewInfo::CustomParam_Upgradeable), 0);
        EXPECT_TRUE(window->parts.animation->IsPlaying(c.clip));
        frame->CloseAllWindows(false);
        Step();
    }
    // One cell for the window's life: a second opening draws on the same one.
    size_t before = scripts.cells.size();
    OpenItems(16);
    EXPECT_EQ(scripts.cells.size(), before);
}

// The box picture and the price group are chosen separately: chests 1 and 2 share the low box but
// differ in group, and chests 3 and 20 share box and group but differ in the mark.
TEST_F(ChestResultsTest, TheEquipmentChestShowsThePartAndLaysOutItsBoxByChest) {
    struct Case {
        int32_t opened;
        bool sale, plain, firstChild;
        const char* box;
    };
    // Chest 5 changes nothing: first, the template's groups stay as they are.
    const std::vector<Case> cases = {{5, true, true, true, ""},
                                     {1, false, true, false, "box_equip_low"},
                                     {19, false, true, false, "box_equip_low"},
                                     {3, false, true, true, "box_equip_high"},
                                     {20, false, true, false, "box_equip_high"},
                                     {2, true, false, true, "box_equip_low"},
                                     {4, true, false, true, "box_equip_high"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opened);
        GetEquipVC* window = OpenEquip(c.opened);
        ASSERT_NE(window, nullptr);
        auto* cell = dynamic_cast<testsupport::FakeScriptCell*>(window->itemCell().get());
        ASSERT_NE(cell, nullptr);
        ASSERT_NE(cell->Shown(), nullptr);
        // The cell carries both ids of the part: 7 is the owned part, 101 its definition.
        EXPECT_EQ(cell->Shown()->equipEntityId, 7);
        EXPECT_EQ(cell->Shown()->id, 101);
        EXPECT_EQ(window->boxArt(), c.box);
        EXPECT_EQ(Active(window->parts.saleGroup), c.sale);
        EXPECT_EQ(Active(window->parts.plainGroup), c.plain);
        EXPECT_EQ(FirstChildShown(window->parts), c.firstChild);
        frame->CloseAllWindows(false);
        Step();
    }
}

// The opener's callback takes precedence, and a request that went through it must not reach the
// scripts as well. Chest 3 repeats as 4, starting at count 0 and moving to 1 after the Redisplay,
// which also replaces part 7 with part 8.
TEST_F(ChestResultsTest, TheEquipmentAgainGoesThroughTheCallbackOrElseTheBus) {
    std::vector<std::string> calls;
    // Captures the local list by reference. That holds because the list lives until the test ends
    // and the later opening passes no callback.
    GetEquipVC* window = OpenEquip(3, [&](int32_t id, bool rv, int32_t count) {
        calls.push_back(std::to_string(id) + (rv ? "/rv/" : "/paid/") + std::to_string(count));
    });
    ASSERT_NE(window, nullptr);
    window->parts.againBtn->onClick().Invoke();
    window->Redisplay(OpenChestId::FreeHighEquip, Part(8));
    window->parts.againBtn->onClick().Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"4/paid/0", "4/paid/1"}));
    auto* cell = dynamic_cast<testsupport::FakeScriptCell*>(window->itemCell().get());
    EXPECT_EQ(cell->Shown()->equipEntityId, 8);
    EXPECT_TRUE(OpenRequests().empty());
    frame->CloseAllWindows(false);
    Step();

    // Left unset by its opener, the request goes to the scripts; chest 4 starts one step down.
    window = OpenEquip(4);
    window->parts.againBtn->onClick().Invoke();
    EXPECT_EQ(OpenRequests(), std::vector<std::string>{"4/paid/1"});
    // One step down from 100 is 90, matching the count of 1 in the request.
    EXPECT_EQ(window->parts.salePriceText->text(), "90");
}

TEST_F(ChestResultsTest, APartTheTablesDoNotKnowLeavesItsCellEmpty) {
    engine::LogCapture log;
    auto p = std::make_shared<GetEquipTenProperties>();
    // Definitions 101 and 201 exist in the sample tables, 999999 does not. The unknown one sits in
    // the middle to show whether later parts move up.
    p->gotComps = {Part(1), Part(2, 999999), Part(3, 201)};
    frame->OpenWindow("GetEquipTenView", p);
    Step();
    auto* window = Window<GetEquipTenVC>("GetEquipTenView");
    ASSERT_NE(window, nullptr);
    // The window has ten cells however few parts it is given; fatal, since the list below is
    // compared by position.
    ASSERT_EQ(window->cells().size(), 10u);
    std::vector<int32_t> shown;
    for (const auto& c : window->cells()) {
        auto* cell = dynamic_cast<testsupport::FakeScriptCell*>(c.get());
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->kind, ScriptCellKind::Btn);
        // An empty cell is written as 0, which no part here uses as its id. Part 3 stays in the
        // third place, so an unknown part leaves a gap and the rest keep their positions.
        shown.push_back(cell->Shown() != nullptr ? cell->Shown()->equipEntityId : 0);
    }
    EXPECT_EQ(shown, (std::vector<int32_t>{1, 0, 3, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "equipment 2 (definition 999999)"));
    window->backBtn->onClick().Invoke();
    Step();
    EXPECT_NE(CurrentWindow(), "GetEquipTenView");
}

}  // namespace
