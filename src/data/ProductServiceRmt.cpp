/*
 * Sends the shop's commands to the game server and applies the answers to the player's models. A
 * command that changes state builds a record, sends it and files it in its own dictionary under
 * the handle that Send returned; the success handler takes the record back by that handle, updates
 * the models and then raises events on the model proxy for the screens. The two info requests file
 * nothing. Handlers must pass Resolve before they touch a model, because models may be given at
 * construction or found on first need. Analytics is optional throughout and does not affect the
 * game state.
 */
#include "data/ProductServiceRmt.h"

#include <algorithm>
#include <string>

#include "config/FighterConfig.h"
#include "config/GemConfig.h"
#include "config/ItemType.h"
#include "config/OpenChestConfig.h"
#include "config/StoreConfig.h"
#include "data/CommonModel.h"
#include "data/DailyMissionModel.h"
#include "data/DataSeams.h"
#include "data/EquipModel.h"
#include "data/FighterModel.h"
#include "data/GemModel.h"
#include "data/IModelProxy.h"
#include "data/ModelEvents.h"
#include "data/ModelSeams.h"
#include "data/PostDataExt.h"
#include "data/ProductModel.h"
#include "data/PrstDataUtil.h"
#include "data/RmtRequest.h"
#include "engine/core/Debug.h"

namespace {

using Veltrane::Data::SuperiorItemType;

// The kChest values are compared with chestType of the chest table's row, not with a chest id.
// RaiseOpenedEvent chooses the event by them, and the lottery handler checks its own kind.
constexpr int32_t kChestEquip = 1;
constexpr int32_t kChestItems = 2;
constexpr int32_t kChestLottery = 3;
constexpr int32_t kChestDailyMission = 4;
constexpr int32_t kChestGems = 5;
constexpr int32_t kChestFighters = 6;
constexpr int32_t kChestMixed = 7;
// The ten-draw item chest: its rewards come as one item set per draw.
constexpr int32_t kTenDrawItemChest = 18;

// Passed to TrackGemOutput for gem chests and for mixed chests alike, so the two are not told
// apart by this number.
constexpr int32_t kGemOutputGemBox = 1;
// The kFighterGet values are the second argument of TrackFighterGet. Chest draws report
// kFighterGetChest; the other three are chosen by what the fighter exchange cost.
constexpr int32_t kFighterGetStar = 0;
constexpr int32_t kFighterGetDiamond = 1;
constexpr int32_t kFighterGetPuzzle = 3;
constexpr int32_t kFighterGetChest = 4;
constexpr int32_t kDiamondCostBuyFighter = 6;
// Item bundles carry their type as a plain integer, so the enum values are cast once here and
// compared directly in the cost loops.
constexpr int32_t kItemDiamond = static_cast<int32_t>(Veltrane::Data::ItemType::Diamond);
constexpr int32_t kItemStar = static_cast<int32_t>(Veltrane::Data::ItemType::Star);

// Looked up at each use and not kept among the models. The result may be null, so each caller
// tests it and goes on with the game data when there is no analytics.
std::shared_ptr<IPlayerDataAnalytics> Analytics() { return FindSeam<IPlayerDataAnalytics>(); }

// Sets just the fighter fields of the bundle; the item, gem and equipment fields keep their
// defaults. DrawBundles uses it for fighters handed over whole, not for those turned into items.
QVConfig::ItemDropBundle FighterBundle(const RmtUserData::FighterRcd& fighter) {
    QVConfig::ItemDropBundle bundle;
    bundle.fighterId = fighter.id;
    bundle.fighterStar = fighter.star;
    bundle.fighterLv = fighter.level;
    return bundle;
}

// The chest row's daily count, 0 (with a red log line) for a chest the table lacks.
int32_t DailyCount(const std::shared_ptr<const Veltrane::Data::OpenChestDef>& row, int32_t chestId) {
    if (row) return row->dailyCount;
    engine::Debug::LogError("The server answered for chest " + std::to_string(chestId) +
                            ", which the chest table lacks; its records are applied with daily count 0.");
    return 0;
}

}  // namespace

// The instance has to be owned by a shared_ptr, since each command calls shared_from_this, which
// needs such an owner. No models are passed, so they are looked up on the first Resolve.
std::shared_ptr<ProductService> ProductService::CreateInstance() {
    return std::make_shared<ProductServiceRmt>();
}

// A partly filled set is allowed: Resolve looks up the empty members and leaves the given ones
// alone.
ProductServiceRmt::ProductServiceRmt(Models models) : m(std::move(models)) {}

// Fills the empty model pointers and tells whether the handlers may dereference them. Found models
// stay in m, so later calls look up just what is still missing, and a model registered late is
// picked up by a later call.
bool ProductServiceRmt::Resolve() {
    if (!m.productModel) m.productModel = FindSeam<ProductModel>();
    if (!m.modelProxy) m.modelProxy = FindSeam<IModelProxy>();
    if (!m.commonModel) m.commonModel = FindSeam<CommonModel>();
    if (!m.equipModel) m.equipModel = FindSeam<EquipModel>();
    if (!m.fighterModel) m.fighterModel = FindSeam<FighterModel>();
    if (!m.gemModel) m.gemModel = FindSeam<GemModel>();
    if (!m.dailyMissionModel) m.dailyMissionModel = FindSeam<DailyMissionModel>();
    // The daily mission model is left out of this test: an opening is applied without it, and its
    // one user, OnOpenChestSuccess, checks it for null. The other six are required together, even
    // by handlers that use two of them, and the log line is the same whichever is absent.
    if (m.productModel && m.modelProxy && m.commonModel && m.equipModel && m.fighterModel && m.gemModel)
        return true;
    engine::Debug::LogError("A shop request or answer found no product model to take it.");
    return false;
}

// Sums the commands that are filed and not yet taken back, for example 2 chest openings and 1
// store exchange give 3. Info requests are not filed and so are not counted.
size_t ProductServiceRmt::PendingCount() const {
    return openChestDic.size() + getLuckyLotteryDic.size() + openDailyBoxDic.size() +
           exchangeItemsDic.size() + exchangeBattingItemsDic.size() + exchangeFighterDic.size();
}

// Maps the chest id, not the chest type, to the number given to TrackDiamondCost. Ids may share a
// point, as 7 and 29 both give 8. OnOpenChestSuccess reports diamonds only for a point above 0, so
// a chest without a case here spends them unreported.
int32_t ProductServiceRmt::ChestCostPoint(int32_t chestId) {
    switch (chestId) {
        case 6:
            return 7;
        case 7:
        case 29:
            return 8;
        case 18:
        case 28:
            return 10;
        case 24:
            return 11;
        case 34:
            return 14;
        case 36:
            return 15;
        case 38:
            return 16;
        case 42:
            return 19;
        case 41:
            return 20;
        default:
            return 0;
    }
}

// Looks the store row up and sends its id. With no product model, no store table or no such row,
// it logs a warning and returns the given id unchanged, so the request still goes out and the
// server decides. Being const, it cannot resolve the models itself; callers do that first.
int32_t ProductServiceRmt::ExchangeStoreItemId(int32_t storeId) const {
    const auto row = m.productModel && m.productModel->storeConfig
                         ? m.productModel->storeConfig->GetStoreItemDef(storeId)
                         : nullptr;
    if (row) return row->id;
    engine::Debug::LogWarning("Store item " + std::to_string(storeId) + " is not in the store table.");
    return storeId;
}

// Sending.

void ProductServiceRmt::GetChestInfo() {
    // The record is not filed, as the answer holds all that OnGetChestInfoSuccess needs. Unlike
    // the opening commands, this request is sent with the Unflagged options.
    PostData::GetChestInfo record;
    record.opType = std::string(PostData::OP_GET_CHEST_INFO);
    RmtRequest::Send(shared_from_this(), PostDataExt::Build(record),
                     &ProductServiceRmt::OnGetChestInfoSuccess, &ProductServiceRmt::OnInfoError,
                     RmtRequest::Unflagged(false));
}

// Sends the opening without touching a model or checking the price; the chest record, items and
// rewards change in OnOpenChestSuccess.
void ProductServiceRmt::OpenChest(int32_t chestId, bool byRv, int32_t continuousOpenCount) {
    PostData::OpenChest record;
    record.opType = std::string(PostData::OP_OPEN_CHEST);
    record.chest_id = chestId;
    record.open_by_rv = byRv ? 1 : 0;
    record.cont_open_count = continuousOpenCount;
    const int32_t handle =
        RmtRequest::Send(shared_from_this(), PostDataExt::Build(record),
                         &ProductServiceRmt::OnOpenChestSuccess, &ProductServiceRmt::OnOpenChestError);
    // The handle is the key, so the record can be filed only after Send returns. The answer
    // handlers find it only when they run after this line. Moving it is fine here because the
    // request body was already built from it.
    openChestDic[handle] = std::move(record);
}

// Shaped like OpenChest but filed in its own dictionary, so that its answer goes to the lottery
// handler and never through RaiseOpenedEvent.
void ProductServiceRmt::StartLuckyLottery(int32_t chestId) {
    PostData::GetLuckyLottery record;
    record.opType = std::string(PostData::OP_GET_LUCKY_LOTTERY);
    record.chest_id = chestId;
    const int32_t handle =
        RmtRequest::Send(shared_from_this(), PostDataExt::Build(record),
                         &ProductServiceRmt::OnLuckyLotterySuccess, &ProductServiceRmt::OnLuckyLotteryError);
    getLuckyLotteryDic[handle] = std::move(record);
}

void ProductServiceRmt::ExchangeStoreItems(int32_t storeId) {
    // Called for the product model that ExchangeStoreItemId reads. The result is ignored on
    // purpose of sending: without models the given store id goes out as it is.
    Resolve();
    PostData::ExchangeItems record;
    record.opType = std::string(PostData::OP_EXCHANGE_ITEMS);
    record.requestVer = 2;
    record.storeItemID = ExchangeStoreItemId(storeId);
    const int32_t handle = RmtRequest::Send(shared_from_this(), PostDataExt::Build(record),
                                            &ProductServiceRmt::OnExchangeItemsSuccess,
                                            &ProductServiceRmt::OnExchangeItemsError);
    exchangeItemsDic[handle] = std::move(record);
}

// Shares the record type with ExchangeStoreItems but differs in operation, requestVer, handlers
// and dictionary. The two dictionaries must stay apart, because the answers are applied in a
// different order.
void ProductServiceRmt::ExchangeBattingStoreItems(int32_t storeId) {
    Resolve();
    PostData::ExchangeItems record;
    record.opType = std::string(PostData::OP_EXCHANGE_BATTLING_ITEMS);
    record.requestVer = 0;
    record.storeItemID = ExchangeStoreItemId(storeId);
    const int32_t handle = RmtRequest::Send(shared_from_this(), PostDataExt::Build(record),
                                            &ProductServiceRmt::OnExchangeBattingItemsSuccess,
                                            &ProductServiceRmt::OnExchangeBattingItemsError);
    exchangeBattingItemsDic[handle] = std::move(record);
}

void ProductServiceRmt::ExchangeFighter(int32_t fighterId,
                                        const std::vector<QVConfig::ItemBundle>& /*items*/) {
    PostData::ExchangeFighter record;
    record.opType = std::string(PostData::OP_EXCHANGE_FIGHTER);
    record.fighter_id = fighterId;
    record.requestVer = 2;
    const int32_t handle = RmtRequest::Send(shared_from_this(), PostDataExt::Build(record),
                                            &ProductServiceRmt::OnExchangeFighterSuccess,
                                            &ProductServiceRmt::OnExchangeFighterError);
    // The filed fighter id is needed later: OnExchangeFighterSuccess takes the id for analytics
    // from here, not from the answer.
    exchangeFighterDic[handle] = std::move(record);
}

void ProductServiceRmt::GetDailyBoxInfo() {
    PostData::GetDailyBoxInfo record;
    record.opType = std::string(PostData::OP_GET_DAILY_BOX_INFO);
    RmtRequest::Send(shared_from_this(), PostDataExt::Build(record),
                     &ProductServiceRmt::OnGetDailyBoxInfoSuccess, &ProductServiceRmt::OnInfoError,
                     RmtRequest::Unflagged(false));
}

// The flag goes out as 1 or 0. The box id is kept with the record, as the opened event names the
// requested box.
void ProductServiceRmt::OpenDailyGiftBox(int32_t boxId, bool byRv) {
    PostData::OpenDailyBox record;
    record.opType = std::string(PostData::OP_OPEN_DAILY_BOX);
    record.box_id = boxId;
    record.open_by_rv = byRv ? 1 : 0;
    const int32_t handle =
        RmtRequest::Send(shared_from_this(), PostDataExt::Build(record),
                         &ProductServiceRmt::OnOpenDailyBoxSuccess, &ProductServiceRmt::OnOpenDailyBoxError);
    openDailyBoxDic[handle] = std::move(record);
}

// Answers.

void ProductServiceRmt::OnGetChestInfoSuccess(int32_t /*handle*/,
                                              const RmtUserData::GetChestInfoResult& result) {
    // The table is tested separately because Resolve vouches for the models and not for the tables
    // they hold. Without it the old chest infos stay and no event is raised.
    if (!Resolve()) return;
    if (!m.productModel->chestConfig) {
        engine::Debug::LogError("The chest infos were not synced: the product model has no chest table");
        return;
    }
    PrstDataUtil::SyncChestInfos(result.chest_infos, *m.productModel->chestConfig, *m.productModel);
    // Raised after the sync, so listeners that read the model see the new infos. The daily mission
    // display is refreshed as well.
    m.modelProxy->onChestInfosChanged().Invoke();
    m.modelProxy->refreshDailyMissionInfo().Invoke();
}

// Applies a chest answer in a fixed order: records and owned parts first, the opened event after
// them, so a reward screen that reads the models finds the new state. Cost and record use the
// chest id of the answer, while the requested id is passed on separately for the event.
void ProductServiceRmt::OnOpenChestSuccess(int32_t handle, const RmtUserData::OpenChestResult& result) {
    // The pending record is taken before the result is looked at, so a refused answer, with
    // collected_result 0 or less, does not leave it waiting. An answer whose handle has no record
    // is dropped, and Resolve comes last, so it logs nothing for dropped answers.
    const auto pending = RmtRequest::TakePending(openChestDic, handle);
    if (!pending || result.collected_result <= 0 || !Resolve()) return;
    const RmtUserData::ChestInfo& info = result.collected_info;
    const auto row =
        m.productModel->chestConfig ? m.productModel->chestConfig->GetOpenChestDef(info.chest_id) : nullptr;
    // 1. Diamonds spent on the chest.
    if (row && ChestCostPoint(info.chest_id) > 0)
        if (auto analytics = Analytics())
            for (const QVConfig::ItemBundle& cost : result.cost_items.ToItemBundles())
                if (cost.itemType == kItemDiamond)
                    analytics->TrackDiamondCost(ChestCostPoint(info.chest_id), cost.itemCount, "");
    // 2. The chest record.
    m.productModel->SetOpenChestRecord(info.chest_id, DailyCount(row, info.chest_id) - info.open_count,
                                       info.last_open_time, info.close_time, false, info.minimum_num,
                                       info.minimum_type);
    // Listeners are told after the record is set. Its count is what is left today: a daily count
    // of 5 with 2 openings gives 3.
    m.modelProxy->onChestInfosChanged().Invoke();
    // 3-6. The parts the draw changed, replaced by the server's; a part the answer does not carry stays.
    if (!result.collected_equip_comps.empty()) {
        // The current list replaces what the player owns, so an empty one, arriving beside
        // collected equipment, is read as not sent; syncing it would wipe the equipment. Gems and
        // fighters below follow the same rule.
        if (result.current_equip_comps.empty()) {
            engine::Debug::LogWarning("A chest answer with equipment carries no current equipment; kept.");
        } else {
            PrstDataUtil::SyncEquipData(result.current_equip_comps, *m.equipModel);
            m.modelProxy->onEquipDataChanged().Invoke(EquipDataChangedFlag::Owned);
        }
    }
    // Items are not guarded by a collected list, since the cost may change them too. The event
    // depends on SyncCarriedItems returning true.
    if (RmtRequest::SyncCarriedItems(result.current_items, *m.commonModel, PostData::OP_OPEN_CHEST))
        m.modelProxy->onItemDataChanged().Invoke(ItemChangeFlag::All);
    if (!result.collected_gem_comps.empty()) {
        if (result.current_gem_comps.empty()) {
            engine::Debug::LogWarning("A chest answer with gems carries no current gems; kept.");
        } else {
            PrstDataUtil::SyncGemData(result.current_gem_comps, *m.gemModel);
            m.modelProxy->onGemDataChanged().Invoke(GemDataChangedFlag::All);
        }
    }
    if (!result.collected_fighters.empty()) {
        if (result.current_fighters.empty()) {
            engine::Debug::LogWarning("A chest answer with fighters carries no current fighters; kept.");
        } else {
            PrstDataUtil::SyncFighterData(result.current_fighters, *m.fighterModel, false);
            m.modelProxy->onCoreDataChanged().Invoke(CoreDataChangeFlag::NewFighter);
        }
    }
    // 7. The opened event by the chest's kind; a chest the table lacks raises none.
    if (row) RaiseOpenedEvent(row->chestType, pending->chest_id, result);
    // 8. Rewards that went to the mail box.
    if (result.exceeded_count > 0)
        if (auto controller = FindSeam<IGameController>()) controller->ShowTipsText("tips_equip_in_mail");
    // 9. The daily missions count the opening.
    if (m.dailyMissionModel) m.dailyMissionModel->DailyMissionOpenChest(info.chest_id);
}

// Rebuilds the draws in the order they were made. The answer holds one kind per draw, while the
// rewards lie in separate lists by kind, so each list has its own cursor that moves when a draw
// takes from it. Needs a successful Resolve, because the gem model and proxy are used unchecked.
// With mixed false, equipment and gem draws are read from the item sets.
std::vector<QVConfig::ItemDropBundle> ProductServiceRmt::DrawBundles(
    const RmtUserData::OpenChestResult& result, bool mixed) {
    std::vector<QVConfig::ItemDropBundle> bundles;
    size_t fighterAt = 0, itemSetAt = 0, equipAt = 0, gemAt = 0;
    auto analytics = Analytics();
    const auto& gemConfig = m.gemModel->gemConfig;
    // Example with the kinds Fighter, Fighter, Gem, converted flags 0, 1 and mixed true: the first
    // takes collected_fighters[0], the second collected_items_array[0], the third
    // collected_gem_comps[0]. That gives three bundles in draw order.
    for (size_t i = 0; i < result.chance_superior_types.size(); ++i) {
        const SuperiorItemType kind = result.chance_superior_types[i];
        // The flag list may be shorter than the kind list; a draw without a flag counts as not
        // converted.
        const bool converted = i < result.chance_converted.size() && result.chance_converted[i] >= 1;
        if (kind == SuperiorItemType::Fighter && !converted) {
            // A draw with no fighter left is skipped and the loop goes on, so the remaining draws
            // still show. The bundles can therefore be fewer than the kinds.
            if (fighterAt >= result.collected_fighters.size()) {
                engine::Debug::LogWarning("A chest answer lists more fighters than it carries.");
                continue;
            }
            const RmtUserData::FighterRcd& fighter = result.collected_fighters[fighterAt++];
            bundles.push_back(FighterBundle(fighter));
            m.modelProxy->onCoreDataChanged().Invoke(CoreDataChangeFlag::NewFighter);
            if (analytics) analytics->TrackFighterGet(fighter.id, kFighterGetChest);
            continue;
        }
        // Equipment and gem draws beyond their lists are dropped without a log line, unlike
        // fighters and items. The continue keeps them from using up an item set that belongs to
        // another draw.
        if (mixed && kind == SuperiorItemType::Equip) {
            if (equipAt < result.collected_equip_comps.size())
                bundles.push_back(
                    QVConfig::ItemDropBundle::FromRmtEquipComp(result.collected_equip_comps[equipAt++]));
            continue;
        }
        if (mixed && kind == SuperiorItemType::Gem) {
            if (gemAt < result.collected_gem_comps.size()) {
                const RmtUserData::GemComp& gem = result.collected_gem_comps[gemAt++];
                QVConfig::ItemDropBundle bundle;
                const auto def = gemConfig ? gemConfig->GetGemDef(gem.type, gem.level) : nullptr;
                // A gem without a table row still gets a bundle, with id 0, so the draw keeps its
                // place in the list.
                bundle.gemId = def ? def->id : 0;
                bundle.gemCount = 1;
                bundles.push_back(bundle);
            }
            continue;
        }
        // Reached by plain item draws and by converted fighters; with mixed false by equipment and
        // gem kinds too.
        if (itemSetAt >= result.collected_items_array.size()) {
            engine::Debug::LogWarning("A chest answer lists more item rewards than it carries.");
            continue;
        }
        // The cursor moves before the set is tested for being empty. An empty set thus uses up its
        // draw, and the next draw does not slip onto the wrong set. Only the first bundle of a set
        // is shown.
        const std::vector<QVConfig::ItemBundle> set =
            result.collected_items_array[itemSetAt++].ToItemBundles();
        if (set.empty()) continue;
        QVConfig::ItemDropBundle bundle = set.front().ToItemDropBundle();
        // A fighter draw that gets this far was converted, as the others left the loop above. The
        // bundle keeps the item but also records the fighter kind and, when the fighter table is
        // there, the fighter its pieces belong to.
        if (kind == SuperiorItemType::Fighter) {
            bundle.rawSuperiorType = static_cast<int32_t>(SuperiorItemType::Fighter);
            if (m.productModel->fighterConfig)
                bundle.rawFighterId = m.productModel->fighterConfig->PieceToFighterId(set.front().itemType);
        }
        bundles.push_back(bundle);
    }
    return bundles;
}

// Raises the event for the chest's kind and changes no records except the gem red dots. The chest
// type comes from the table row, so the caller skips this without a row; the models must be
// resolved.
void ProductServiceRmt::RaiseOpenedEvent(int32_t chestType, int32_t requestedChest,
                                         const RmtUserData::OpenChestResult& result) {
    // The id the server answered with. Daily mission and gem events carry this one, the other
    // events carry the requested id; keep the difference when adding a kind.
    const int32_t chestId = result.collected_info.chest_id;
    auto analytics = Analytics();
    const auto& gemConfig = m.gemModel->gemConfig;
    // Gives one id per collected gem, repeats included, and 0 for a type and level that the table
    // lacks, so the result is as long as the gem list.
    auto gemDefIds = [&] {
        std::vector<int32_t> ids;
        for (const RmtUserData::GemComp& gem : result.collected_gem_comps) {
            const auto def = gemConfig ? gemConfig->GetGemDef(gem.type, gem.level) : nullptr;
            ids.push_back(def ? def->id : 0);
        }
        return ids;
    };
    switch (chestType) {
        case kChestEquip: {
            std::vector<int32_t> ids;
            for (const RmtUserData::EquipComp& comp : result.collected_equip_comps) ids.push_back(comp.id);
            m.modelProxy->onEquipChestOpened().Invoke(requestedChest, ids);
            break;
        }
        case kChestItems: {
            std::vector<QVConfig::ItemBundle> bundles;
            // This chest's rewards are joined into one flat list in set order: sets of 2 and 1
            // bundles give 3. Equal items are not merged. Other item chests read the single
            // collected_items.
            if (chestId == kTenDrawItemChest) {
                for (const RmtUserData::ItemData& set : result.collected_items_array) {
                    const auto part = set.ToItemBundles();
                    bundles.insert(bundles.end(), part.begin(), part.end());
                }
            } else {
                bundles = result.collected_items.ToItemBundles();
            }
            m.modelProxy->onItemChestOpened().Invoke(requestedChest, bundles);
            break;
        }
        case kChestDailyMission:
            m.modelProxy->onDailyMissionRewardGeted().Invoke(chestId, result.collected_items.ToItemBundles());
            break;
        case kChestGems: {
            const std::vector<int32_t> ids = gemDefIds();
            std::vector<QVConfig::ItemDropBundle> bundles;
            for (int32_t id : ids) {
                m.gemModel->SetRedDotInfo(id);
                // Equal gems are merged in the order they first appear: ids 5, 7, 5 give gem 5
                // with count 2, then gem 7 with count 1. The red dot is set for each gem, before
                // merging.
                const auto it =
                    std::find_if(bundles.begin(), bundles.end(),
                                 [&](const QVConfig::ItemDropBundle& b) { return b.gemId == id; });
                if (it != bundles.end()) {
                    ++it->gemCount;
                } else {
                    QVConfig::ItemDropBundle bundle;
                    bundle.gemId = id;
                    bundle.gemCount = 1;
                    bundles.push_back(bundle);
                }
            }
            m.modelProxy->onGemChestOpened().Invoke(chestId, bundles);
            if (analytics) analytics->TrackGemOutput(kGemOutputGemBox, bundles);
            break;
        }
        case kChestFighters:
            m.modelProxy->onFighterChestOpened().Invoke(requestedChest, DrawBundles(result, false));
            break;
        case kChestMixed: {
            // Built before the event is raised, since DrawBundles itself raises NewFighter and
            // reports fighters to analytics for each whole fighter. Calling it a second time for
            // the same answer would repeat both.
            const std::vector<QVConfig::ItemDropBundle> bundles = DrawBundles(result, true);
            if (!result.collected_gem_comps.empty() && analytics)
                analytics->TrackGemOutput(kGemOutputGemBox, result.collected_gem_comps);
            m.modelProxy->onMixChestOpened().Invoke(requestedChest, bundles);
            m.modelProxy->onItemDataChanged().Invoke(ItemChangeFlag::All);
            break;
        }
        // Nothing is raised for a lottery chest here; its reward event comes from
        // OnLuckyLotterySuccess. Unknown kinds end here too, with their records already applied.
        case kChestLottery:
        default:
            break;
    }
}

void ProductServiceRmt::OnGetDailyBoxInfoSuccess(int32_t /*handle*/,
                                                 const RmtUserData::GetDailyBoxInfoResult& result) {
    if (!Resolve()) return;
    PrstDataUtil::SyncDailyGiftInfos(result.box_infos, *m.productModel);
    m.modelProxy->onDailyGiftInfosChanged().Invoke();
}

void ProductServiceRmt::OnOpenDailyBoxSuccess(int32_t handle, const RmtUserData::OpenDailyBoxResult& result) {
    const auto pending = RmtRequest::TakePending(openDailyBoxDic, handle);
    if (!pending || result.collected_result <= 0 || !Resolve()) return;
    // The last opening time is set without a box id, so it is one value for the daily gifts, while
    // the open count below is set for the box named in the answer.
    m.productModel->SetLastDailyGiftTime(result.collected_info.last_open_time);
    m.productModel->SetDailyGiftOpenCount(result.collected_info.box_id, result.collected_info.open_count,
                                          true);
    m.modelProxy->onDailyGiftInfosChanged().Invoke();
    if (RmtRequest::SyncCarriedItems(result.current_items, *m.commonModel, PostData::OP_OPEN_DAILY_BOX))
        m.modelProxy->onItemDataChanged().Invoke(ItemChangeFlag::Star | ItemChangeFlag::Diamond |
                                                 ItemChangeFlag::EquipModules);
    // Comes last, after the records and items are in place, and names the box from the request.
    m.modelProxy->onDailyGiftOpened().Invoke(pending->box_id, result.collected_items.ToItemBundles());
}

void ProductServiceRmt::OnLuckyLotterySuccess(int32_t handle,
                                              const RmtUserData::GetLuckyLotteryResult& result) {
    const auto pending = RmtRequest::TakePending(getLuckyLotteryDic, handle);
    if (!pending || result.collected_result <= 0 || !Resolve()) return;
    const RmtUserData::ChestInfo& info = result.collected_info;
    const auto row =
        m.productModel->chestConfig ? m.productModel->chestConfig->GetOpenChestDef(info.chest_id) : nullptr;
    // Stores the openings left, not those made: a daily count of 3 with 1 opening gives 2. This
    // happens even when the row's kind is not the lottery, which then gets no reward event.
    m.productModel->SetLuckyLotteryRecord(info.chest_id, DailyCount(row, info.chest_id) - info.open_count,
                                          info.last_open_time, true);
    m.modelProxy->onLuckyLotteryInfosChanged().Invoke();
    if (RmtRequest::SyncCarriedItems(result.current_items, *m.commonModel, PostData::OP_GET_LUCKY_LOTTERY))
        m.modelProxy->onItemDataChanged().Invoke(ItemChangeFlag::Diamond);
    // The row is tested again because the record above is written without one too. The sync
    // reports diamonds alone, so the full item event is raised here before the reward event.
    if (row && row->chestType == kChestLottery) {
        m.modelProxy->onItemDataChanged().Invoke(ItemChangeFlag::All);
        m.modelProxy->onLuckyLotteryRewardEvent().Invoke(pending->chest_id, result.chest_chance_id,
                                                         result.collected_items.ToItemBundles());
    }
}

void ProductServiceRmt::OnExchangeItemsSuccess(int32_t handle,
                                               const RmtUserData::ExchangeItemsResult& result) {
    const auto pending = RmtRequest::TakePending(exchangeItemsDic, handle);
    // Cost and goods are applied below as differences, not as a new total, so an answer without a
    // pending record must change nothing: applying one twice would charge and pay twice.
    if (!pending || result.exchange_result <= 0 || !Resolve()) return;
    const auto cost = result.cost_items.ToItemDropBundles();
    const auto got = result.got_items.ToItemDropBundles();
    // With 100 held, a cost of 30 and goods of 50 of the same item, this leaves 70 and then 120.
    // The purchase event follows with the same two lists, so the screen shows what was booked.
    m.commonModel->ConsumeItemsAndPieces(cost);
    m.commonModel->AddItemsAndPieces(got, true);
    m.modelProxy->onItemDataChanged().Invoke(ItemChangeFlag::All);
    m.modelProxy->onStorePurchaseWithConsumeFinish().Invoke(pending->storeItemID, cost, got, true);
}

void ProductServiceRmt::OnExchangeBattingItemsSuccess(int32_t handle,
                                                      const RmtUserData::ExchangeItemsResult& result) {
    const auto pending = RmtRequest::TakePending(exchangeBattingItemsDic, handle);
    if (!pending || result.exchange_result <= 0 || !Resolve()) return;
    const auto cost = result.cost_items.ToItemDropBundles();
    const auto got = result.got_items.ToItemDropBundles();
    // The event comes before the cost is taken; the endless-mode shop adds the goods to the running battle.
    m.modelProxy->onItemDataChanged().Invoke(ItemChangeFlag::All);
    m.commonModel->ConsumeItemsAndPieces(cost);
    // Here got is only handed on with the event and never added to the common model, unlike the
    // goods of the ordinary store.
    m.modelProxy->onBattingStorePurchaseFinish().Invoke(pending->storeItemID, cost, got, true);
}

void ProductServiceRmt::OnExchangeFighterSuccess(int32_t handle,
                                                 const RmtUserData::ExchangeFighterResult& result) {
    const auto pending = RmtRequest::TakePending(exchangeFighterDic, handle);
    if (!pending || result.exchange_result <= 0 || !Resolve()) return;
    if (RmtRequest::SyncCarriedItems(result.current_items, *m.commonModel, PostData::OP_EXCHANGE_FIGHTER))
        m.modelProxy->onItemDataChanged().Invoke(ItemChangeFlag::All);
    // The exchange's record carries no recovery time of its own.
    PrstData::FighterRecord record = PrstDataUtil::ToFighterRecord(result.fighter_record);
    record.nextEnergyRecoverTime = 0;
    // Stores the server's whole fighter record, then announces it, so listeners find the fighter
    // already owned.
    m.fighterModel->SetFighterRecord(record);
    m.modelProxy->onCoreDataChanged().Invoke(CoreDataChangeFlag::NewFighter);
    auto analytics = Analytics();
    // The purchase is fully applied by now; the rest is reporting, so leaving early loses no game
    // data.
    if (!analytics) return;
    const int32_t fighterId = pending->fighter_id;
    // Each cost bundle is reported by itself. For fighter 12 at 300 diamonds, this sends a diamond
    // cost of 300 at point 6 with the text 12, and a fighter get with source 1. A price in two
    // kinds of item reports the fighter twice. Other item types count only if the fighter table
    // knows them as pieces.
    for (const QVConfig::ItemBundle& cost : result.cost_items.ToItemBundles()) {
        if (cost.itemType == kItemDiamond) {
            analytics->TrackDiamondCost(kDiamondCostBuyFighter, cost.itemCount, std::to_string(fighterId));
            analytics->TrackFighterGet(fighterId, kFighterGetDiamond);
        } else if (cost.itemType == kItemStar) {
            analytics->TrackFighterGet(fighterId, kFighterGetStar);
        } else if (m.productModel->fighterConfig &&
                   m.productModel->fighterConfig->PieceToFighterId(cost.itemType) > 0) {
            analytics->TrackFighterGet(fighterId, kFighterGetPuzzle);
        }
    }
}

// Nothing was filed for an info request, so there is nothing to take back, and the infos already
// in the models stay.
void ProductServiceRmt::OnInfoError(int32_t /*handle*/, const Service::ServiceError& /*error*/) {}
// This and the handlers below must each pass the dictionary their own command files into, since
// the handle is looked up there. A new command needs its own pair of dictionary and error handler.
void ProductServiceRmt::OnOpenChestError(int32_t handle, const Service::ServiceError& error) {
    ProcessCommonRequestError(openChestDic, handle, error);
}
void ProductServiceRmt::OnOpenDailyBoxError(int32_t handle, const Service::ServiceError& error) {
    ProcessCommonRequestError(openDailyBoxDic, handle, error);
}
void ProductServiceRmt::OnLuckyLotteryError(int32_t handle, const Service::ServiceError& error) {
    ProcessCommonRequestError(getLuckyLotteryDic, handle, error);
}
void ProductServiceRmt::OnExchangeItemsError(int32_t handle, const Service::ServiceError& error) {
    ProcessCommonRequestError(exchangeItemsDic, handle, error);
}
void ProductServiceRmt::OnExchangeBattingItemsError(int32_t handle, const Service::ServiceError& error) {
    ProcessCommonRequestError(exchangeBattingItemsDic, handle, error);
}
void ProductServiceRmt::OnExchangeFighterError(int32_t handle, const Service::ServiceError& error) {
    ProcessCommonRequestError(exchangeFighterDic, handle, error);
}
