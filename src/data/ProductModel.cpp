/*
 * Keeps the player's shop records for chests, lotteries, gift boxes and store items in one saved
 * object, prstData, and works out from config rows and the clock what may be opened. Lists are
 * searched by id; a chest, lottery or store record that is missing is made from its config row and
 * saved, so such a read may write. Setters replace a record as a whole. Init has to come first,
 * since the methods below use prstData and the injected configs without a null check. Shop
 * operations are passed on to ProductService, and the local service writes its results back
 * through these setters.
 */
#include "data/ProductModel.h"

#include <algorithm>

#include "config/BaseConfig.h"
#include "config/DailyGiftConfig.h"
#include "config/GameConst.h"
#include "config/GemConfig.h"
#include "config/ItemType.h"
#include "config/ItemUtil.h"
#include "config/OpenChestChanceConfig.h"
#include "config/OpenChestConfig.h"
#include "config/PurchaseConfig.h"
#include "config/StageConfig.h"
#include "config/StoreConfig.h"
#include "data/BattleModel.h"
#include "data/DataSeams.h"
#include "data/DataStorage.h"
#include "data/DomainServices.h"
#include "data/EquipModel.h"
#include "data/FighterModel.h"
#include "data/GemModel.h"
#include "data/IModelProxy.h"
#include "data/ModelData.h"
#include "data/TalentModel.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "foundation/GameContext.h"

using PrstData::OpenChestRecord;
using PrstData::StoreItemRecord;
using Veltrane::Data::ItemType;
using Veltrane::Data::ItemUtil;

namespace {
int32_t Now() { return CurrentAppData().NowUtcSec(); }
}  // namespace

// Pairs a name with the member it fills. Nothing else in this class assigns these pointers, so a
// new injected member needs a line here as well as its field.
void ProductModel::DeclareInjection(InjectionTable<ProductModel>& t) {
    t.Inject<IModelProxy>("modelProxy", &ProductModel::modelProxy);
    t.Inject<Veltrane::Data::OpenChestConfig>("chestConfig", &ProductModel::chestConfig);
    t.Inject<Veltrane::Data::OpenChestChanceConfig>("chestChanceConfig", &ProductModel::chestChanceConfig);
    t.Inject<QVConfig::GemConfig>("gemConfig", &ProductModel::gemConfig);
    t.Inject<Veltrane::Data::FighterConfig>("fighterConfig", &ProductModel::fighterConfig);
    t.Inject<FighterModel>("fighterModel", &ProductModel::fighterModel);
    t.Inject<EquipModel>("equipModel", &ProductModel::equipModel);
    t.Inject<TalentModel>("talentModel", &ProductModel::talentModel);
    t.Inject<GemModel>("gemModel", &ProductModel::gemModel);
    t.Inject<BaseConfig>("baseConfig", &ProductModel::baseConfig);
    t.Inject<DailyGiftConfig>("dailyGiftConfig", &ProductModel::dailyGiftConfig);
    t.Inject<Veltrane::Data::StoreConfig>("storeConfig", &ProductModel::storeConfig);
    t.Inject<Veltrane::Data::PurchaseConfig>("purchaseConfig", &ProductModel::purchaseConfig);
    t.Inject<StageConfig>("stageConfig", &ProductModel::stageConfig);
    t.Inject<BattleModel>("battleModel", &ProductModel::battleModel);
}

void ProductModel::Init(std::shared_ptr<ModelData> hub) {
    modelData = std::move(hub);
    prstData = DataStorage::GetPart<PrstData::RunningPrstData>(std::string(PrstDataKey::RUNNING));
    GameContext::Resolve(this);
}

// ---- store items ----

StoreItemRecord ProductModel::GetStoreItemRecord(int32_t id) {
    // The caller gets a copy. A change to it reaches the list only when it is handed back through
    // SetStoreItemRecord.
    if (auto found = PrstDataUtil::GetRecord(prstData->storeItemRecords, id)) return *found;
    StoreItemRecord record;
    record.shopItemId = id;
    // The buy limit is the second of the pair; a row with fewer entries has the default 0.
    if (auto row = storeConfig->GetStoreItemDef(id); row && row->buytimes.size() >= 2)
        record.buyLimit = row->buytimes[1];
    // An id the store table lacks is stored too, with limit 0; GetOrMake, in contrast, stores
    // nothing for an unknown chest.
    prstData->storeItemRecords.push_back(record);
    prstData->Save();
    return record;
}

bool ProductModel::HasBoughtStoreItem(int32_t storeItemId) {
    return GetStoreItemRecord(storeItemId).hasBought;
}

// The record is built anew from the arguments, so no old value survives by itself. To keep one,
// read the record first and pass the value back, as ExchangeStoreItems does with lastBoughtTime
// and endTime.
void ProductModel::SetStoreItemRecord(int32_t id, bool hasBought, int32_t lastBoughtTime, int32_t endTime,
                                      int32_t buyLimit) {
    StoreItemRecord record;
    record.shopItemId = id;
    record.hasBought = hasBought;
    record.lastBoughtTime = lastBoughtTime;
    record.endTime = endTime;
    record.buyLimit = buyLimit;
    PrstDataUtil::SetRecord(prstData->storeItemRecords, record);
    prstData->Save();
}

// A null list changes nothing. Entries go through the single setter, which saves, so 20 entries
// mean 20 saves. Records that the list doesn't mention are not removed.
void ProductModel::SetStoreItemRecord(const std::vector<StoreItemRecord>* storeItemRecords) {
    if (storeItemRecords == nullptr) return;
    for (const auto& r : *storeItemRecords)
        SetStoreItemRecord(r.shopItemId, r.hasBought, r.lastBoughtTime, r.endTime, r.buyLimit);
}

// The end time 0 means that IsNoAdsItemAvaliable accepts such a record only for a row of endless
// duration, because Now() < 0 does not hold.
void ProductModel::RecordBoughtAStoreItem(int32_t storeItemId) {
    SetStoreItemRecord(storeItemId, true, Now(), 0, -1);
}

// One bought subscription that is endless or still running is enough. The end second itself is
// already outside: with endTime 1000 the answer is true at 999 and false at 1000. Rows are read
// through GetStoreItemRecord, so this check can add records.
bool ProductModel::IsNoAdsItemAvaliable() {
    for (const auto& row : storeConfig->GetStoreItems(Veltrane::Data::StoreItemType::SubscriptItem)) {
        if (!row) continue;
        const StoreItemRecord record = GetStoreItemRecord(row->id);
        if (!record.hasBought) continue;
        if (row->IsEndLessDuration() || Now() < record.endTime) return true;
    }
    return false;
}

// ---- chests ----

OpenChestRecord ProductModel::GetOrMake(std::vector<OpenChestRecord>& list, int32_t id) {
    // Chests and lotteries share this lookup because both take their rows from chestConfig. The
    // list passed in must be one inside prstData, as that is the object saved below.
    if (auto found = PrstDataUtil::GetRecord(list, id)) return *found;
    OpenChestRecord record;
    record.chestId = id;
    const auto row = chestConfig->GetOpenChestDef(id);
    if (!row) {
        // A content gap: the chest answers "no record" and cannot be opened, and nothing is stored.
        engine::Debug::LogError("The chest table has no chest " + std::to_string(id) + ".");
        return record;
    }
    // The first read gives the full daily count. This is also how the Clear methods reset chests:
    // an emptied list is refilled from here, one id at a time, as ids are asked for.
    record.remainCount = row->dailyCount;
    list.push_back(record);
    prstData->Save();
    return record;
}

// This is the live list, not a copy. Edits through it reach storage with the next save, and
// GetOrMake may append to it, which invalidates iterators and element references held by the
// caller.
std::vector<OpenChestRecord>& ProductModel::GetOpenChestRecords() { return prstData->openChestRecords; }

OpenChestRecord ProductModel::GetOpenChestRecord(int32_t id) {
    return GetOrMake(prstData->openChestRecords, id);
}

// With saveNow false the change stays in memory until some later save, which writes the whole of
// prstData. This lets a caller set several chests and finish with one SavePrstData.
void ProductModel::SetOpenChestRecord(int32_t id, int32_t remainCount, int32_t openTime, int32_t closeTime,
                                      bool saveNow, int32_t minimumNum, int32_t minimumType) {
    OpenChestRecord record;
    record.chestId = id;
    record.remainCount = remainCount;
    record.openTime = openTime;
    record.closeTime = closeTime;
    record.minimumNum = minimumNum;
    record.minimumType = minimumType;
    PrstDataUtil::SetRecord(prstData->openChestRecords, record);
    if (saveNow) prstData->Save();
}

// Removes the counts and open times together, so the next read of a chest starts again at its
// row's dailyCount.
void ProductModel::ClearAllChestRecords() {
    prstData->openChestRecords.clear();
    prstData->Save();
}

// Checks the remaining count and the cooldown, leaving out a limit the row marks as infinite.
// Opened at 1000 with an openCD of 300, a chest is ready from 1300 on, where 1000 + 300 - 1300 is
// 0. A row with neither limit has nothing to test, so the caller supplies the answer: false for
// free chests, true for lotteries.
bool ProductModel::CanOpen(const OpenChestRecord& record, bool neitherLimitAnswer) {
    const auto row = chestConfig->GetOpenChestDef(record.chestId);
    if (!row) return false;
    const bool countOk = record.remainCount > 0;
    const bool cdOk = record.openTime + row->openCD - Now() <= 0;
    // The case with both limits infinite must be tested first, or the next line would answer it
    // with countOk. That count says nothing for an infinite row, since the local service stores 0
    // there.
    if (row->IsInfiniteOpenCount() && row->IsInfiniteOpenCD()) return neitherLimitAnswer;
    if (row->IsInfiniteOpenCD()) return countOk;
    if (row->IsInfiniteOpenCount()) return cdOk;
    return countOk && cdOk;
}

bool ProductModel::IsFreeChestCanOpen(int32_t id) { return CanOpen(GetOpenChestRecord(id), false); }

std::vector<OpenChestRecord>& ProductModel::GetLuckyLotteryRecords() {
    return prstData->getLuckyLotteryRecords;
}

// Lottery records have their own list, so the same id can have one count as a chest and another as
// a lottery.
OpenChestRecord ProductModel::GetLuckyLotteryRecord(int32_t chestId) {
    return GetOrMake(prstData->getLuckyLotteryRecords, chestId);
}

// Close time and the two minimum fields are not parameters here; they go back to the record's
// defaults on each call.
void ProductModel::SetLuckyLotteryRecord(int32_t id, int32_t remainCount, int32_t openTime, bool saveNow) {
    OpenChestRecord record;
    record.chestId = id;
    record.remainCount = remainCount;
    record.openTime = openTime;
    PrstDataUtil::SetRecord(prstData->getLuckyLotteryRecords, record);
    if (saveNow) prstData->Save();
}

bool ProductModel::HaveCanGetLuckyLottery(int32_t id) { return CanOpen(GetLuckyLotteryRecord(id), true); }

void ProductModel::ClearAllLuckyLottery() {
    prstData->getLuckyLotteryRecords.clear();
    prstData->Save();
}

// ---- daily gifts ----

int32_t ProductModel::LastDailyGiftTime() const { return prstData->lastDailyGiftTime; }
// One time serves all gift boxes: opening one of them starts the interval for the others too.
void ProductModel::SetLastDailyGiftTime(int32_t value) {
    prstData->lastDailyGiftTime = value;
    prstData->Save();
}

// A missing record is added with no save of its own. Losing it does no harm, since the next read
// makes the same zero record again.
int32_t ProductModel::GetDailyGiftOpenCount(int32_t id) {
    if (auto found = PrstDataUtil::GetRecord(prstData->dailyGiftRecord, id)) return found->openCount;
    PrstData::DailyGiftRecord record;
    record.dailyGiftId = id;
    prstData->dailyGiftRecord.push_back(record);
    return 0;
}

// Takes the new total, not a step: to count one opening, pass GetDailyGiftOpenCount(id) + 1.
void ProductModel::SetDailyGiftOpenCount(int32_t id, int32_t count, bool saveNow) {
    PrstData::DailyGiftRecord record;
    record.dailyGiftId = id;
    record.openCount = count;
    PrstDataUtil::SetRecord(prstData->dailyGiftRecord, record);
    if (saveNow) prstData->Save();
}

std::vector<PrstData::DailyGiftRecord>& ProductModel::GetDailyGiftRecords() {
    return prstData->dailyGiftRecord;
}

// Unlike GetDailyGiftOpenCount this adds nothing, so an empty result tells a box without a record
// from one with count 0.
std::optional<PrstData::DailyGiftRecord> ProductModel::GetDailyGiftRecord(int32_t giftId) const {
    return PrstDataUtil::GetRecord(prstData->dailyGiftRecord, giftId);
}

// Needs a box with openings left and the shared interval to be over. A box allowing 3 with 2 used
// has 1 left and counts. With an interval of 600 and a last gift at 1000, the sum 600 + 1000 - now
// drops below 1 at 1600.
bool ProductModel::HaveCanGetDailyGift() {
    bool found = false;
    for (const auto& [id, tmpl] : dailyGiftConfig->dailyGiftDic) {
        if (tmpl && tmpl->openCount - GetDailyGiftOpenCount(id) >= 1) {
            found = true;
            break;
        }
    }
    return found && GameConst::DAILY_GIFT_INTERVAL_TIME + prstData->lastDailyGiftTime - Now() < 1;
}

// Resets the counts but not lastDailyGiftTime, so the running interval still has to end.
void ProductModel::ClearAllDailyGiftRecords() {
    prstData->dailyGiftRecord.clear();
    prstData->Save();
}

void ProductModel::SavePrstData() { prstData->Save(); }

// Replaces the previous list and holds it in memory only. A fighter is listed once and the first
// entry wins: if two chests show fighter 7 with close times 100 and 200, the record keeps 100.
void ProductModel::SetFighterUpRecords(const std::vector<RmtUserData::ChestInfo>& chestInfos) {
    fighterUpRecords.clear();
    for (const auto& info : chestInfos) {
        if (!info.show_up_view) continue;
        const bool listed = std::any_of(
            fighterUpRecords.begin(), fighterUpRecords.end(),
            [&](const Veltrane::Data::FighterUpRecord& r) { return r.fighterId == info.fighter_id; });
        if (!listed)
            fighterUpRecords.push_back(
                Veltrane::Data::FighterUpRecord{info.fighter_id, true, info.close_time});
    }
}

// FIGHTER_UP_OPEN is a stage index, so it is turned into a stage id before the battle model is
// asked.
bool ProductModel::IsShowFighterUpView() const {
    return battleModel->IsStageFinished(stageConfig->GetStageIdByIndex(GameConst::FIGHTER_UP_OPEN)) &&
           !fighterUpRecords.empty();
}

// ---- forwarded ----

void ProductModel::GetChestInfo() { ProductService::GetInstance().GetChestInfo(); }
// Nothing is returned; with the local service the outcome shows in the changed records and the
// events of the model proxy.
void ProductModel::OpenChest(int32_t chestId, bool byRv, int32_t continuousOpenCount) {
    ProductService::GetInstance().OpenChest(chestId, byRv, continuousOpenCount);
}
void ProductModel::StartLuckyLottery(int32_t chestId) {
    ProductService::GetInstance().StartLuckyLottery(chestId);
}
void ProductModel::ExchangeStoreItems(int32_t storeId) {
    ProductService::GetInstance().ExchangeStoreItems(storeId);
}
void ProductModel::ExchangeBattingStoreItems(int32_t storeId) {
    ProductService::GetInstance().ExchangeBattingStoreItems(storeId);
}
void ProductModel::ExchangeFighter(int32_t fighterId, const std::vector<QVConfig::ItemBundle>& itemBundles) {
    ProductService::GetInstance().ExchangeFighter(fighterId, itemBundles);
}
void ProductModel::GetDailyBoxInfo() { ProductService::GetInstance().GetDailyBoxInfo(); }
void ProductModel::OpenDailyGiftBox(int32_t boxId, bool byRv) {
    ProductService::GetInstance().OpenDailyGiftBox(boxId, byRv);
}

// ---- simulations ----

std::map<int32_t, int32_t> ProductModel::TestOpenChestProbability(int32_t chestId, int32_t count) const {
    // Counts how often each chance row came up. If row 5 has 37 of 1000 draws, its share is 3.7
    // percent. Rows that were not drawn are absent from the map, and null draws are left out, so
    // the sum can be below count.
    std::vector<Veltrane::Data::OpenChestChanceConfig::ChancePtr> drawn;
    chestChanceConfig->OpenRandomChestMultiple(chestId, count, drawn);
    std::map<int32_t, int32_t> times;
    for (const auto& row : drawn)
        if (row) ++times[row->id];
    return times;
}

std::vector<QVConfig::ItemDropBundle> ProductModel::TestOpenChestProbability1(int32_t chestId,
                                                                              int32_t count) const {
    // Bundle i belongs to draw i. The clamp keeps a negative count from turning into a huge
    // size_t. An unknown chest or a null draw leaves blank bundles in place, so the length still
    // equals the count asked for.
    std::vector<QVConfig::ItemDropBundle> bundles(static_cast<size_t>(std::max(count, 0)));
    const auto chest = chestConfig->GetOpenChestDef(chestId);
    if (!chest) return bundles;
    std::vector<Veltrane::Data::OpenChestChanceConfig::ChancePtr> drawn;
    chestChanceConfig->OpenRandomChestMultiple(chestId, count, drawn);
    static constexpr ItemType kModules[] = {ItemType::MainModule,    ItemType::AssistModule,
                                            ItemType::MissileModule, ItemType::ArmorModule,
                                            ItemType::UVAModule,     ItemType::USModule};
    for (size_t i = 0; i < drawn.size() && i < bundles.size(); ++i) {
        const auto& row = drawn[i];
        if (!row) continue;
        QVConfig::ItemDropBundle& b = bundles[i];
        // The numbers match kChestEquip, kChestItems and kChestLuckyLottery in
        // ProductServiceLocal.cpp. Other chest types leave the bundle blank.
        switch (chest->chestType) {
            case 1:
                b.itemCount = 1;
                b.equipId = row->equipID;
                break;
            case 3:
                // A lottery row for the general module item becomes one of the six concrete module
                // types, as in StartLuckyLottery; other lottery items fall through and are copied
                // like those of an item chest.
                if (auto def = baseConfig->GetItemDef(row->itemID);
                    def && def->type == static_cast<int32_t>(ItemType::EquipmentModules)) {
                    b.itemId = ItemUtil::ToItemId(kModules[engine::Random::Range(0, 6)]);
                    b.itemCount = row->count;
                    break;
                }
                [[fallthrough]];
            case 2:
                b.itemId = row->itemID;
                b.itemCount = row->count;
                break;
            default:
                break;
        }
    }
    return bundles;
}

// The row's count goes into itemCount, whatever kind of reward the row holds; gemCount keeps its
// default.
QVConfig::ItemDropBundle ProductModel::GetItemDropBundleFromOpenChestChanceDef(
    const Veltrane::Data::OpenChestChanceDef& def) {
    QVConfig::ItemDropBundle b;
    b.itemId = def.itemID;
    b.itemCount = def.count;
    b.equipId = def.equipID;
    b.equipLv = def.equipLv;
    b.equipGr = def.equipGr;
    b.gemId = def.gemID;
    b.fighterId = def.fighterID;
    return b;
}
