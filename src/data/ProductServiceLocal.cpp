/*
 * Carries out the shop operations on the device, without a server: it draws rewards, updates
 * records, takes payment and hands out the goods. An operation first collects its models and
 * config rows and returns before changing anything if a required one is missing. It then writes to
 * ProductModel, CommonModel and the fighter, equipment or gem models, and raises the proxy's
 * events for listeners. The methods here keep no state between calls; what lasts is in those
 * models. Data changes come before the events that announce them, and that order has to stay.
 */
#include "data/ProductServiceLocal.h"

#include <algorithm>
#include <array>

#include "config/BaseConfig.h"
#include "config/DailyGiftConfig.h"
#include "config/FighterConfig.h"
#include "config/GameConst.h"
#include "config/GemConfig.h"
#include "config/ItemUtil.h"
#include "config/OpenChestChanceConfig.h"
#include "config/OpenChestConfig.h"
#include "config/StoreConfig.h"
#include "data/CommonModel.h"
#include "data/DailyMissionModel.h"
#include "data/EquipModel.h"
#include "data/FighterModel.h"
#include "data/GemModel.h"
#include "data/IModelProxy.h"
#include "data/LocalServiceModels.h"
#include "data/ProductModel.h"
#include "data/PrstDataUtil.h"
#include "data/TalentModel.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"

using Veltrane::Data::ItemType;
using Veltrane::Data::ItemUtil;
using Veltrane::Data::OpenChestId;

// Hands the local service out under its base type, so callers depend on the ProductService
// interface alone.
std::shared_ptr<ProductService> ProductService::CreateLocalInstance() {
    return std::make_shared<ProductServiceLocal>();
}

namespace {

// These constants must equal the numbers in the config tables. The kConsume values are compared
// with a chest's consumeType, the kChest values with its chestType, kItemDefEquipment with an item
// definition's type, and the kStore values with a store row's typeid_.
constexpr int32_t kConsumeByVideo = 1;
constexpr int32_t kConsumeByItem = 2;
constexpr int32_t kChestEquip = 1;
constexpr int32_t kChestItems = 2;
constexpr int32_t kChestLuckyLottery = 3;
constexpr int32_t kChestDailyMissionReward = 4;
constexpr int32_t kChestGems = 5;
constexpr int32_t kChestFighters = 6;
constexpr int32_t kItemDefEquipment = 7;
constexpr int32_t kStoreOfflineReward = 4;
constexpr int32_t kStoreTimedCard = 2;
constexpr std::array<ItemType, 6> kModuleTypes{ItemType::MainModule,    ItemType::AssistModule,
                                               ItemType::MissileModule, ItemType::ArmorModule,
                                               ItemType::UVAModule,     ItemType::USModule};

int32_t Now() { return CurrentAppData().NowUtcSec(); }

// Analytics are optional: where no such seam is found, the report is skipped and the game action
// goes on.
void TrackFighterGet(int32_t fighterId, UnitData::BuyFighterType way) {
    if (auto analytics = FindSeam<IPlayerDataAnalytics>())
        analytics->TrackFighterGet(fighterId, static_cast<int32_t>(way));
}

}  // namespace

// Ten-draw chests are told by id, not by a config column. A new one has to be added here, or
// OpenChest draws a single row for it.
bool ProductServiceLocal::IsTenDrawChest(int32_t chestId) {
    return chestId == static_cast<int32_t>(OpenChestId::DiamondFighterFamily10) ||
           chestId == static_cast<int32_t>(OpenChestId::DiamondFighterMat10) ||
           chestId == static_cast<int32_t>(OpenChestId::DiamondHighEquip10);
}

// The result lies in [0, 1). Dropping 8 bits leaves 0 to 16777215, so the largest value is
// 16777215 / 16777216, and 8388608 gives exactly 0.5. A test of the form value < p therefore
// succeeds with chance p and cannot succeed for p = 0.
float ProductServiceLocal::UniformUnit() {
    // 24 bits: every value is exact in a float and 1 is never reached.
    return static_cast<float>(engine::Random::Next() >> 8) / 16777216.0f;
}

// Works in a fixed order: draw, record, payment, payout, daily mission. Drawing comes first so
// that a chest without a usable row returns with no opening counted and nothing charged.
void ProductServiceLocal::OpenChest(int32_t chestId, bool byRv, int32_t continuousOpenCount) {
    const char* op = "ProductServiceLocal.OpenChest";
    auto product = LocalServiceModel<ProductModel>(op);
    auto common = LocalServiceModel<CommonModel>(op);
    auto proxy = LocalServiceModel<IModelProxy>(op);
    if (!product || !common || !proxy || !product->chestConfig || !product->chestChanceConfig) return;
    const auto chest = product->chestConfig->GetOpenChestDef(chestId);
    if (!chest) {
        engine::Debug::LogError(std::string(op) + ": no chest " + std::to_string(chestId) +
                                "; nothing changed");
        return;
    }

    std::vector<Veltrane::Data::OpenChestChanceConfig::ChancePtr> rows;
    if (IsTenDrawChest(chestId)) {
        product->chestChanceConfig->OpenRandomChestMultiple(chestId, 10, rows);
        // The payout loops dereference rows without a check, so nulls must go here. If 1 of 10
        // draws is null, 9 are paid out. The single draw below adds its row only when there is
        // one.
        std::erase(rows, nullptr);
    } else if (auto row = product->chestChanceConfig->OpenRandomChest(chestId)) {
        rows.push_back(row);
    }
    // byRv matters only for chests of the video consume type; for the others the flag is ignored.
    if (rows.empty() || (chest->consumeType == kConsumeByVideo && !byRv)) return;

    const auto record = product->GetOpenChestRecord(chestId);
    // The first read creates the record with the daily count, so the first opening of a chest with
    // 3 a day stores 2. An infinite chest stores 0, which CanOpen does not look at. The time
    // written here starts the cooldown.
    product->SetOpenChestRecord(chestId, chest->IsInfiniteOpenCount() ? 0 : record.remainCount - 1, Now(), 0,
                                true, 0, 0);
    proxy->onChestInfosChanged().Invoke();

    if (chest->consumeType == kConsumeByItem) {
        // The price falls with each consecutive opening down to a floor. With a base of 300, a
        // discount of 20 and a lowest price of 150, 5 earlier openings give 200; 10 would give 100
        // and are charged 150. The currency is that of itemConsumed; the other two bundles supply
        // just their counts.
        const int32_t cost = std::max(
            chest->itemConsumed.itemCount - continuousOpenCount * chest->contOpenItemDiscount.itemCount,
            chest->itemConsumedLowest.itemCount);
        common->ConsumeItem(chest->itemConsumed.itemType, cost);
        proxy->onItemDataChanged().Invoke(ItemChangeFlag::Diamond | ItemChangeFlag::ChestKey);
    }

    // Each payout case updates the models, then raises the data-changed event, then the
    // chest-opened event, so a listener that shows the reward finds it already in the models.
    switch (chest->chestType) {
        case kChestEquip: {
            auto equip = LocalServiceModel<EquipModel>(op);
            if (!equip) break;
            std::vector<int32_t> ids;
            for (const auto& row : rows) {
                // The exception is caught per row, so one bad equipment row is logged and the
                // remaining rows are still paid.
                try {
                    auto entity = equip->GenerateEquipEntity(row->equipID, row->equipLv, row->equipGr);
                    ids.push_back(entity.id);
                    equip->AcquireEquipEntity(entity);
                } catch (const std::exception& e) {
                    engine::Debug::LogError(std::string(op) + ": equipment " + std::to_string(row->equipID) +
                                            " of chest " + std::to_string(chestId) +
                                            " left out: " + e.what());
                }
            }
            proxy->onEquipDataChanged().Invoke(EquipDataChangedFlag::Owned);
            proxy->onEquipChestOpened().Invoke(chestId, ids);
            break;
        }
        case kChestItems:
        case kChestDailyMissionReward: {
            // Rows whose item id gives no positive type are dropped, so this list can be shorter
            // than the draw. Both chest types are paid alike and differ in the flags and the
            // opened event they raise.
            std::vector<QVConfig::ItemBundle> items;
            for (const auto& row : rows)
                if (const int32_t type = TypeOfItemId(row->itemID, op); type > 0)
                    items.emplace_back(type, row->count);
            common->AddItemsCount(items);
            if (chest->chestType == kChestItems) {
                proxy->onItemDataChanged().Invoke(ItemChangeFlag::EquipModules |
                                                  ItemChangeFlag::FighterModules);
                proxy->onItemChestOpened().Invoke(chestId, items);
            } else {
                proxy->onItemDataChanged().Invoke(ItemChangeFlag::All);
                proxy->onDailyMissionRewardGeted().Invoke(chestId, items);
            }
            break;
        }
        case kChestGems: {
            auto gem = LocalServiceModel<GemModel>(op);
            if (!gem || !product->gemConfig) break;
            std::vector<QVConfig::ItemDropBundle> rewards;
            for (const auto& row : rows) {
                // A gem row names a gem id, which the config turns into the type and level needed
                // to build the entity. An unknown id and a failed build both end up as an empty
                // entity and take the error branch.
                const auto def = product->gemConfig->GetGemDefById(row->gemID);
                const auto entity = def ? gem->GenerateGemEntity(def->type, def->level) : std::nullopt;
                if (entity)
                    gem->AquireGems({*entity});
                else
                    engine::Debug::LogError(std::string(op) + ": gem " + std::to_string(row->gemID) +
                                            " of chest " + std::to_string(chestId) +
                                            " left out: no such gem");
                QVConfig::ItemDropBundle reward;
                reward.itemId = row->itemID;
                reward.gemId = row->gemID;
                reward.gemCount = row->count;
                rewards.push_back(reward);
            }
            proxy->onGemDataChanged().Invoke(GemDataChangedFlag::All);
            proxy->onGemChestOpened().Invoke(chestId, rewards);
            if (auto analytics = FindSeam<IPlayerDataAnalytics>())
                analytics->TrackGemOutput(static_cast<int32_t>(GameConst::GemOutputPoint::GemBox), rewards);
            break;
        }
        case kChestFighters: {
            auto fighter = LocalServiceModel<FighterModel>(op);
            if (!fighter) break;
            std::vector<QVConfig::ItemDropBundle> rewards;
            // A row gives an item, pieces for a fighter already owned, or a new fighter. Ownership
            // is asked row by row, after earlier rows have been unlocked: if a ten-draw brings the
            // same new fighter twice, the first unlocks it and the second becomes pieces. Moving
            // the unlock out of the loop would break this.
            for (const auto& row : rows) {
                QVConfig::ItemDropBundle reward;
                if (row->fighterID <= 0) {
                    reward.itemId = row->itemID;
                    reward.itemCount = row->count;
                } else if (fighter->IsOwnedFighter(row->fighterID)) {
                    reward.fighterId = row->fighterID;
                    fighter->TransferFighterToPieces(reward);
                    // The transfer rewrites the bundle in place, so the fighter that was drawn is
                    // noted in the raw fields afterwards, where listeners of the opened event can
                    // still read it.
                    reward.rawSuperiorType = static_cast<int32_t>(Veltrane::Data::SuperiorItemType::Fighter);
                    reward.rawFighterId = row->fighterID;
                } else {
                    reward.fighterId = row->fighterID;
                }
                if (reward.isFighter()) {
                    fighter->UnlockNewFighter(reward.fighterId);
                    proxy->onCoreDataChanged().Invoke(CoreDataChangeFlag::NewFighter);
                    TrackFighterGet(reward.fighterId, UnitData::BuyFighterType::Chest);
                } else if (const int32_t type = ItemTypeOf(reward, op); type > 0) {
                    common->AddItemCount(type, reward.itemCount, true);
                }
                rewards.push_back(reward);
            }
            proxy->onItemDataChanged().Invoke(ItemChangeFlag::FighterModules);
            proxy->onFighterChestOpened().Invoke(chestId, rewards);
            break;
        }
        // A chest of the lottery type also ends here; its rewards are paid by StartLuckyLottery.
        default:
            engine::Debug::LogWarning(std::string(op) + ": chest " + std::to_string(chestId) + " of type " +
                                      std::to_string(chest->chestType) + " pays nothing out offline");
            break;
    }
    // Counts one opening per call, so a ten-draw counts once. The mission model is optional.
    if (auto daily = LocalServiceModel<DailyMissionModel>(op)) daily->DailyMissionOpenChest(chestId);
}

// Does nothing unless byRv is set and the box exists. Time and count are recorded before the
// rewards are worked out, so the opening is counted even when the drop groups yield nothing.
void ProductServiceLocal::OpenDailyGiftBox(int32_t boxId, bool byRv) {
    const char* op = "ProductServiceLocal.OpenDailyGiftBox";
    auto product = LocalServiceModel<ProductModel>(op);
    auto common = LocalServiceModel<CommonModel>(op);
    auto proxy = LocalServiceModel<IModelProxy>(op);
    if (!product || !common || !proxy || !product->dailyGiftConfig) return;
    const auto gift = product->dailyGiftConfig->GetGiftTemplate(boxId);
    if (!gift || !byRv) return;

    product->SetLastDailyGiftTime(Now());
    product->SetDailyGiftOpenCount(boxId, product->GetDailyGiftOpenCount(boxId) + 1, true);
    proxy->onDailyGiftInfosChanged().Invoke();

    std::vector<QVConfig::ItemBundle> rewards;
    // A star gift scales with the player's level: 12.3 offline stars times a coefficient of 3 is
    // 36.9 and pays 37. Without a level definition the gift still holds a star entry, with 0
    // stars.
    if (gift->type == DailyGiftType::star) {
        const auto level = common->GetCurrUserLevelDef();
        const float stars =
            (level ? level->offlinestars : 0.0f) * static_cast<float>(gift->Outputcoefficient);
        rewards.emplace_back(ItemType::Star, engine::Mathf::RoundToInt(stars));
    } else if (auto base = product->baseConfig) {
        // The groups are rolled independently of each other, so one gift can bring several items,
        // one or none.
        for (int32_t groupId : gift->dropgroupid) {
            const auto group = base->GetItemDropGroup(groupId);
            if (!group) continue;
            // A probability of 1 or more passes without using up a random number. At 0.25 the
            // group passes for rolls below 0.25, and at 0 it fails even for a roll of 0.
            if (group->dropProb < 1.0f && !(UniformUnit() < group->dropProb)) continue;
            // The lookups may throw, and catching inside the loop costs just the group concerned.
            // Equipment drops are passed over, as the bundles built here carry a type and a count
            // and no equipment data.
            try {
                const auto drop = base->GetItemDropConfByGroup(groupId);
                if (!drop || base->GetItemDef(drop->itemId)->type == kItemDefEquipment) continue;
                const int32_t count = drop->countMin == drop->countMax
                                          ? drop->countMin
                                          : engine::Random::Range(drop->countMin, drop->countMax);
                rewards.emplace_back(ItemUtil::ToIntItemType(drop->itemId), count);
            } catch (const std::exception& e) {
                engine::Debug::LogError(std::string(op) + ": drop group " + std::to_string(groupId) +
                                        " of gift " + std::to_string(boxId) + " left out: " + e.what());
            }
        }
    }
    common->AddItemsCount(rewards);
    proxy->onItemDataChanged().Invoke(ItemChangeFlag::Star | ItemChangeFlag::Diamond |
                                      ItemChangeFlag::EquipModules);
    // Raised even if no group passed, so listeners have to cope with an empty reward list.
    proxy->onDailyGiftOpened().Invoke(boxId, rewards);
}

// Draws a row before any write, so an unknown lottery or an empty draw leaves the records as they
// were.
void ProductServiceLocal::StartLuckyLottery(int32_t chestId) {
    const char* op = "ProductServiceLocal.StartLuckyLottery";
    auto product = LocalServiceModel<ProductModel>(op);
    auto common = LocalServiceModel<CommonModel>(op);
    auto proxy = LocalServiceModel<IModelProxy>(op);
    if (!product || !common || !proxy || !product->chestConfig || !product->chestChanceConfig) return;
    const auto chest = product->chestConfig->GetOpenChestDef(chestId);
    const auto row = product->chestChanceConfig->OpenRandomChest(chestId);
    if (!chest || !row) {
        engine::Debug::LogWarning(std::string(op) + ": the draw of lottery " + std::to_string(chestId) +
                                  " gave no row; nothing changed");
        return;
    }
    const auto record = product->GetLuckyLotteryRecord(chestId);
    // Uses the lottery list, not the chest list, with the same counting: 3 becomes 2, and an
    // infinite lottery stores 0. The time set here starts the cooldown that HaveCanGetLuckyLottery
    // checks.
    product->SetLuckyLotteryRecord(chestId, chest->IsInfiniteOpenCount() ? 0 : record.remainCount - 1, Now(),
                                   true);
    proxy->onLuckyLotteryInfosChanged().Invoke();
    if (chest->chestType != kChestLuckyLottery) return;

    int32_t type = TypeOfItemId(row->itemID, op);
    if (type <= 0) return;
    // The general module item is swapped for one of the six concrete types before it is added, so
    // the player receives the type that the event reports.
    if (type == static_cast<int32_t>(ItemType::EquipmentModules))
        type = static_cast<int32_t>(
            kModuleTypes[engine::Random::Range(0, static_cast<int32_t>(kModuleTypes.size()))]);
    const std::vector<QVConfig::ItemBundle> reward{QVConfig::ItemBundle(type, row->count)};
    common->AddItemsCount(reward);
    proxy->onItemDataChanged().Invoke(ItemChangeFlag::All);
    // The row id goes along because the item type may have been swapped above and no longer tells
    // which row was drawn.
    proxy->onLuckyLotteryRewardEvent().Invoke(chestId, row->id, reward);
}

// Takes the price, then follows one of three ways by typeid_: a computed offline reward, a timed
// card that extends its end time, or plain goods with a one-time bonus. The row is checked before
// the payment, so an item without goods costs nothing.
void ProductServiceLocal::ExchangeStoreItems(int32_t storeId) {
    const char* op = "ProductServiceLocal.ExchangeStoreItems";
    auto product = LocalServiceModel<ProductModel>(op);
    auto common = LocalServiceModel<CommonModel>(op);
    auto proxy = LocalServiceModel<IModelProxy>(op);
    if (!product || !common || !proxy || !product->storeConfig) return;
    const auto row = product->storeConfig->GetStoreItemDef(storeId);
    // A timed card gives nothing, so it alone may come without goods.
    if (!row || (row->goods.empty() && row->typeid_ != kStoreTimedCard)) {
        engine::Debug::LogError(std::string(op) + ": no goods for store item " + std::to_string(storeId) +
                                "; nothing changed");
        return;
    }
    common->ConsumeItem(row->price.itemType, row->price.itemCount);

    // Only the first goods entry is used. A timed card may have none and then works with a blank
    // bundle.
    const QVConfig::ItemDropBundle goods =
        row->goods.empty() ? QVConfig::ItemDropBundle() : row->goods.front();
    QVConfig::ItemDropBundle result = goods;
    result.itemType = ItemTypeOf(goods, op);
    const int32_t now = Now();
    if (row->typeid_ == kStoreOfflineReward) {
        auto talent = LocalServiceModel<TalentModel>(op);
        // The row's count is the input of the offline calculation, not the amount paid; the result
        // replaces it. Without a talent model the amount is 0.
        result.itemCount =
            talent ? PrstDataUtil::GetOfflineRewardByCustomTime(goods.itemCount, *talent, *common) : 0;
        common->AddItemCount(result.itemType, result.itemCount, true);
    } else if (row->typeid_ == kStoreTimedCard) {
        const auto record = product->GetStoreItemRecord(storeId);
        // Buying again before the end adds to the time left. With a duration of 500, a card ending
        // at 1000 and bought at 400 runs to 1500; bought at 2000, after it ran out, it runs to
        // 2500. Taking the later of the two times gives both results.
        product->SetStoreItemRecord(storeId, true, now, std::max(record.endTime, now) + row->duration, -1);
    } else {
        const auto record = product->GetStoreItemRecord(storeId);
        // The bonus is paid once per item, with hasBought as the marker: goods of 100 with a bonus
        // of 20 give 120 the first time and 100 afterwards. The other fields are passed back
        // unchanged because the setter replaces the whole record.
        if (!record.hasBought && row->IsBonusNumberAvailable()) {
            result.itemCount += row->bonusnumber.itemCount;
            product->SetStoreItemRecord(storeId, true, record.lastBoughtTime, record.endTime,
                                        record.buyLimit);
        }
        common->AddItemCount(result.itemType, result.itemCount, true);
    }
    proxy->onItemDataChanged().Invoke(ItemChangeFlag::All);
    // Sends result, not goods, so listeners see the amount after the bonus or the offline
    // calculation.
    proxy->onStorePurchaseFinish().Invoke(storeId, {result}, true);
}

// Takes the listed costs one after the other, then unlocks the fighter. The fighter config and
// analytics are optional: without the config a payment in pieces is still taken but not recognised
// for the report.
void ProductServiceLocal::ExchangeFighter(int32_t fighterId,
                                          const std::vector<QVConfig::ItemBundle>& consumeItems) {
    const char* op = "ProductServiceLocal.ExchangeFighter";
    auto fighter = LocalServiceModel<FighterModel>(op);
    auto common = LocalServiceModel<CommonModel>(op);
    auto proxy = LocalServiceModel<IModelProxy>(op);
    if (!fighter || !common || !proxy) return;
    const auto fighters = FindSeam<Veltrane::Data::FighterConfig>();
    const auto def = fighters ? fighters->GetFighterDef(fighterId) : nullptr;
    auto analytics = FindSeam<IPlayerDataAnalytics>();
    for (const auto& cost : consumeItems) {
        common->ConsumeItem(cost.itemType, cost.itemCount);
        // The first matching branch decides how the purchase is reported: diamonds, the fighter's
        // own pieces, or stars. Costs of another type are taken without a report.
        if (cost.itemType == static_cast<int32_t>(ItemType::Diamond)) {
            if (analytics)
                analytics->TrackDiamondCost(static_cast<int32_t>(GameConst::DiamondCostPoint::BuyFither),
                                            cost.itemCount, std::to_string(fighterId));
            TrackFighterGet(fighterId, UnitData::BuyFighterType::Diamond);
        } else if (def && cost.itemType == def->piece.itemType) {
            TrackFighterGet(fighterId, UnitData::BuyFighterType::Puzzle);
        } else if (cost.itemType == static_cast<int32_t>(ItemType::Star)) {
            TrackFighterGet(fighterId, UnitData::BuyFighterType::Star);
        }
    }
    proxy->onItemDataChanged().Invoke(ItemChangeFlag::All);
    // The unlock must come before the core event, so that listeners told of a new fighter find it
    // in the model.
    fighter->UnlockNewFighter(fighterId);
    proxy->onCoreDataChanged().Invoke(CoreDataChangeFlag::NewFighter);
}
