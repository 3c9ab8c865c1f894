/*
 * Sends the fighter commands to the server and applies each answer to the local models. A command
 * builds a record, sends it and files it under the request handle; the answer comes later with
 * that handle and settles the entry in the map of its own kind. On success each change goes into
 * the models before the event that announces it, so listeners read the new state. The models are
 * looked up when an answer needs them, not when a command is sent. A failed request goes to
 * ProcessCommonRequestError with the same map.
 */
#include "data/FighterServiceRmt.h"

#include <string>

#include "data/CommonModel.h"
#include "data/DataSeams.h"
#include "data/FighterModel.h"
#include "data/IModelProxy.h"
#include "data/ModelEvents.h"
#include "data/PostDataExt.h"
#include "data/PrstDataUtil.h"
#include "data/RmtRequest.h"
#include "engine/core/Debug.h"

namespace {

constexpr int32_t kItemCostFighterLvUpgrade = 1;
constexpr int32_t kItemCostFighterRateUpgrade = 2;
// UseFighter sends this value and OnUpdatePlayerExtralInfoSuccess compares the answer with it, so
// both must keep using the same text.
constexpr const char* kFighterSystemType = "2";

// Analytics is optional: with none registered the cost goes unreported and the upgrade still
// completes.
void TrackCost(int32_t point, const std::vector<QVConfig::ItemBundle>& cost) {
    if (auto analytics = FindSeam<IPlayerDataAnalytics>()) analytics->TrackItemCost(point, cost);
}

}  // namespace

// The service must live in a shared_ptr, because each command calls shared_from_this, which throws
// on an object that no shared_ptr owns.
std::shared_ptr<FighterService> FighterService::CreateInstance() {
    return std::make_shared<FighterServiceRmt>();
}

FighterServiceRmt::FighterServiceRmt(std::shared_ptr<FighterModel> fighter,
                                     std::shared_ptr<IModelProxy> proxy, std::shared_ptr<CommonModel> common)
    : fighterModel(std::move(fighter)), modelProxy(std::move(proxy)), commonModel(std::move(common)) {}

// Fills only the empty pointers, so models given to the constructor win over the locator. After a
// failed call the ones found are kept, and the next answer looks again for the rest.
bool FighterServiceRmt::Resolve() {
    if (!fighterModel) fighterModel = FindSeam<FighterModel>();
    if (!modelProxy) modelProxy = FindSeam<IModelProxy>();
    if (!commonModel) commonModel = FindSeam<CommonModel>();
    if (fighterModel && modelProxy && commonModel) return true;
    engine::Debug::LogError("A fighter answer came back with no fighter model to take it.");
    return false;
}

size_t FighterServiceRmt::PendingCount() const {
    return fighterLevelUpdDic.size() + fighterStarUpdDic.size() + resetFighterDataDic.size() +
           updatePalyerExtralInfoDic.size();
}

void FighterServiceRmt::UpgradeFighterLevel(int32_t fighterId, bool isUpMaxLv,
                                            const std::vector<QVConfig::ItemBundle>& /*consumeItems*/) {
    PostData::UpgradeFighterLevel record;
    record.opType = std::string(PostData::OP_UPGRADE_FIGHTER_LEVEL);
    record.fighter_id = fighterId;
    record.isUpMaxLv = isUpMaxLv;
    record.requestVer = 2;
    // Build reads the record before it is moved into the map below, and the handle that serves as
    // its key exists only once Send returns.
    const int32_t handle = RmtRequest::Send(shared_from_this(), PostDataExt::Build(record),
                                            &FighterServiceRmt::OnUpgradeFighterLevelSuccess,
                                            &FighterServiceRmt::OnUpgradeFighterLevelError);
    fighterLevelUpdDic[handle] = std::move(record);
}

void FighterServiceRmt::UpgradeFighterStar(int32_t fighterId,
                                           const std::vector<QVConfig::ItemBundle>& /*consumeItems*/) {
    PostData::UpgradeFighterStar record;
    record.opType = std::string(PostData::OP_UPGRADE_FIGHTER_STAR);
    record.fighter_id = fighterId;
    record.requestVer = 2;
    const int32_t handle = RmtRequest::Send(shared_from_this(), PostDataExt::Build(record),
                                            &FighterServiceRmt::OnUpgradeFighterStarSuccess,
                                            &FighterServiceRmt::OnUpgradeFighterStarError);
    fighterStarUpdDic[handle] = std::move(record);
}

// Only the definition's id is sent, so an entity without a definition has nothing to name the
// fighter by.
void FighterServiceRmt::ResetFighter(const UnitData::FighterEntity& fighterEntity) {
    if (!fighterEntity.def) {
        engine::Debug::LogWarning(
            "A fighter reset was asked for a fighter without a definition; nothing sent.");
        return;
    }
    PostData::ResetFighterData record;
    record.opType = std::string(PostData::OP_RESET_FIGHTER);
    record.fid = fighterEntity.def->id;
    record.requestVer = 2;
    const int32_t handle =
        RmtRequest::Send(shared_from_this(), PostDataExt::Build(record),
                         &FighterServiceRmt::OnResetFighterSuccess, &FighterServiceRmt::OnResetFighterError);
    resetFighterDataDic[handle] = std::move(record);
}

void FighterServiceRmt::UseFighter(int32_t fighterId) {
    PostData::UpdatePlayerExtralInfo record;
    record.opType = std::string(PostData::OP_UPDATE_PLAYER_EXTRAL_INFO);
    record.info.systemType = kFighterSystemType;
    // The id goes out twice, as text and as a number: fighter 7 gives uuid "7" and entityId 7. The
    // success handler reads entityId back.
    record.info.uuid = std::to_string(fighterId);
    record.info.useType = 1;
    record.info.slotId = 0;
    record.info.entityId = fighterId;
    record.info.powerNum = 0;
    const int32_t handle = RmtRequest::Send(shared_from_this(), PostDataExt::Build(record),
                                            &FighterServiceRmt::OnUpdatePlayerExtralInfoSuccess,
                                            &FighterServiceRmt::OnUpdatePlayerExtralInfoError);
    updatePalyerExtralInfoDic[handle] = std::move(record);
}

void FighterServiceRmt::OnUpgradeFighterLevelSuccess(int32_t handle,
                                                     const RmtUserData::UpgradeFighterLevelResult& result) {
    const auto pending = RmtRequest::TakePending(fighterLevelUpdDic, handle);
    // The entry is taken before the result is tested, so a refused request stops counting as
    // pending too. Resolve stands last, so its lookups and error line come only with an answer
    // that would be applied.
    if (!pending || result.upgraded_result <= 0 || !Resolve()) return;
    const std::vector<QVConfig::ItemBundle> cost = RmtRequest::CostBundles(result.cost_item);
    if (RmtRequest::SyncCarriedItems(result.current_items, *commonModel, PostData::OP_UPGRADE_FIGHTER_LEVEL))
        modelProxy->onItemDataChanged().Invoke(ItemChangeFlag::All);
    // An answer for fighter 7 whose record has another id leaves the stored record alone, but the
    // events and the cost tracking below still run for fighter 7.
    const RmtUserData::FighterRcd& rcd = result.current_fighter_record;
    if (rcd.id != result.fighter_id) {
        engine::Debug::LogWarning("A fighter level-up answer carries no record of fighter " +
                                  std::to_string(result.fighter_id) + "; the fighter is kept.");
    } else {
        fighterModel->SetFighterRecord(PrstDataUtil::ToFighterRecord(rcd));
        fighterModel->ReinitFighter(result.fighter_id);
    }
    modelProxy->onCoreDataChanged().Invoke(CoreDataChangeFlag::FighterLevel);
    modelProxy->onFighterLevelUpgraded().Invoke(result.fighter_id);
    TrackCost(kItemCostFighterLvUpgrade, cost);
}

void FighterServiceRmt::OnUpgradeFighterStarSuccess(int32_t handle,
                                                    const RmtUserData::UpgradeFighterStarResult& result) {
    // A handle with no waiting star-up goes no further, which matters because the star is raised
    // by a local step: applying one answer twice would raise it twice.
    const auto pending = RmtRequest::TakePending(fighterStarUpdDic, handle);
    if (!pending || result.upgraded_result <= 0 || !Resolve()) return;
    const std::vector<QVConfig::ItemBundle> cost = RmtRequest::CostBundles(result.cost_item);
    if (RmtRequest::SyncCarriedItems(result.current_items, *commonModel, PostData::OP_UPGRADE_FIGHTER_STAR))
        modelProxy->onItemDataChanged().Invoke(ItemChangeFlag::All);
    // The star row moves by the local rule; the server's record is not read here.
    fighterModel->UpgradeFighterStar(result.fighter_id);
    modelProxy->onCoreDataChanged().Invoke(CoreDataChangeFlag::FighterStar);
    modelProxy->onFighterStarUpgraded().Invoke(result.fighter_id);
    TrackCost(kItemCostFighterRateUpgrade, cost);
}

void FighterServiceRmt::OnResetFighterSuccess(int32_t handle, const RmtUserData::ResetFighterResult& result) {
    const auto pending = RmtRequest::TakePending(resetFighterDataDic, handle);
    if (!pending || result.reset_result <= 0 || !Resolve()) return;
    // The reset is worked out while the fighter still has its level and stars, so this has to
    // precede ResetFighterData. The returned and spent items are then set from the server's
    // answer.
    UnitData::ResetFighterData data =
        fighterModel->CalcFighterReset(fighterModel->GetFighterEntity(result.fighter_id));
    data.returnItems = result.got_items.ToItemBundles();
    data.cost_items = std::make_shared<RmtUserData::ItemData>(result.cost_items);
    fighterModel->ResetFighterData(result.fighter_id);
    modelProxy->onCoreDataChanged().Invoke(CoreDataChangeFlag::FighterLevel |
                                           CoreDataChangeFlag::FighterStar);
    if (RmtRequest::SyncCarriedItems(result.current_items, *commonModel, PostData::OP_RESET_FIGHTER))
        modelProxy->onItemDataChanged().Invoke(ItemChangeFlag::All);
    // Raised last, when both the fighter and the carried items are up to date.
    modelProxy->onResetFighterEvent().Invoke(data);
}

void FighterServiceRmt::OnUpdatePlayerExtralInfoSuccess(
    int32_t handle, const RmtUserData::UpdatePlayerExtralInfoResult& result) {
    // Whether the handle was waiting is not asked here: the answer itself names the fighter, and
    // its system type decides whether it is applied.
    updatePalyerExtralInfoDic.erase(handle);
    if (result.result <= 0 || result.info.systemType != kFighterSystemType || !Resolve()) return;
    fighterModel->S2CUseFighter(result.info.systemType, result.info.entityId);
}

// Each error handler must hand over the map its own command filled, since the handle belongs to an
// entry there.
void FighterServiceRmt::OnUpgradeFighterLevelError(int32_t handle, const Service::ServiceError& error) {
    ProcessCommonRequestError(fighterLevelUpdDic, handle, error);
}
void FighterServiceRmt::OnUpgradeFighterStarError(int32_t handle, const Service::ServiceError& error) {
    ProcessCommonRequestError(fighterStarUpdDic, handle, error);
}
void FighterServiceRmt::OnResetFighterError(int32_t handle, const Service::ServiceError& error) {
    ProcessCommonRequestError(resetFighterDataDic, handle, error);
}
void FighterServiceRmt::OnUpdatePlayerExtralInfoError(int32_t handle, const Service::ServiceError& error) {
    ProcessCommonRequestError(updatePalyerExtralInfoDic, handle, error);
}
