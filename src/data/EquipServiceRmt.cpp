/*
 * Turns each equipment command into a server request and applies the answer to the local models. A
 * sending method fills a record, sends the body built from it and keeps the record in that
 * command's map under the handle the send returned. The success handler takes the record back by
 * that handle, drops an answer that has no record, no models or a refused outcome, and otherwise
 * changes equipment and items and raises the proxy's events. The failure handlers pass map and
 * handle to the shared error path. Compose and decompose results are computed before sending and
 * applied from the stored record.
 */
#include "data/EquipServiceRmt.h"

#include <string>

#include "config/GameConst.h"
#include "config/ItemUtil.h"
#include "data/CombatPowerModel.h"
#include "data/CommonModel.h"
#include "data/DataSeams.h"
#include "data/EquipModel.h"
#include "data/IModelProxy.h"
#include "data/ModelEvents.h"
#include "data/ModelSeams.h"
#include "data/PostDataExt.h"
#include "data/PrstDataUtil.h"
#include "data/RmtRequest.h"
#include "engine/core/Debug.h"
#include "foundation/MessageDispatcher.h"
#include "foundation/QVMessage.h"

namespace {

// Reason codes for analytics: this one goes with the items spent on a level upgrade, the next with
// the diamonds spent on a transfer.
constexpr int32_t kItemCostEquipLvUpgrade = 0;
constexpr int32_t kDiamondCostEquipChange = 22;
constexpr int32_t kRewardSourceUnknown = 0;
constexpr const char* kEquipSystemType = "1";

void ShowRewardWindow(const std::vector<QVConfig::ItemViewInfo>& views) {
    // With no game controller registered the window is skipped. The callers have already added the
    // returned items by then, so only the display is lost.
    if (auto controller = FindSeam<IGameController>())
        controller->ShowRewardWindowByViewInfos(views, kRewardSourceUnknown);
}

}  // namespace

std::shared_ptr<EquipService> EquipService::CreateInstance() { return std::make_shared<EquipServiceRmt>(); }

EquipServiceRmt::EquipServiceRmt(std::shared_ptr<EquipModel> equip, std::shared_ptr<IModelProxy> proxy,
                                 std::shared_ptr<CommonModel> common)
    : equipModel(std::move(equip)), modelProxy(std::move(proxy)), commonModel(std::move(common)) {}

// Fills only the pointers that are still null, so models given to the constructor stay in use, and
// keeps what it finds for later calls. After a failure the next call searches again for whatever
// is still missing.
bool EquipServiceRmt::Resolve() {
    if (!equipModel) equipModel = FindSeam<EquipModel>();
    if (!modelProxy) modelProxy = FindSeam<IModelProxy>();
    if (!commonModel) commonModel = FindSeam<CommonModel>();
    if (equipModel && modelProxy && commonModel) return true;
    engine::Debug::LogError("An equipment answer came back with no equipment model to take it.");
    return false;
}

size_t EquipServiceRmt::PendingCount() const {
    // Every command has a map of its own, so the map of a new command must join this sum or its
    // requests go uncounted.
    return equipUpdDic.size() + equipCmpDic.size() + equipDcmpDic.size() + equipUpgradeGradeDic.size() +
           equipRollbackGradeDic.size() + quickEquipUpgradeGradeDic.size() + changeEquipDic.size() +
           changeEquipNumDic.size() + updatePalyerExtralInfoDic.size();
}

void EquipServiceRmt::ClearComposeFlag() {
    // Does nothing when no combat power model is registered. It is called when a grade upgrade
    // fails or its apply step returns false, and when a use request fails.
    if (auto power = FindSeam<CombatPowerModel>()) power->equipCompose = false;
}

// Sending.

void EquipServiceRmt::UpgradeEquipComp(int32_t entityId, bool isInGuide, bool isUpMaxLv) {
    // Resolve is not needed here: the request is built from the arguments alone, and the models
    // are first used when the answer arrives.
    PostData::UpgradeEquip record;
    record.opType = std::string(PostData::OP_UPGRADE_EQUIP);
    record.equip_id = entityId;
    record.isInGuide = isInGuide;
    record.isUpMaxLv = isUpMaxLv;
    record.requestVer = 2;
    // shared_from_this needs the service to be owned by a std::shared_ptr, as CreateInstance makes
    // it; on an object held any other way it throws std::bad_weak_ptr. The same holds for the
    // other sending methods.
    const int32_t handle =
        RmtRequest::Send(shared_from_this(), PostDataExt::Build(record), &EquipServiceRmt::OnUpgradeSucceeded,
                         &EquipServiceRmt::OnUpgradeFailed);
    // The record is moved only after Build has read it. The handle is unknown until Send returns,
    // so an answer can be matched to its record only from this point on.
    equipUpdDic[handle] = std::move(record);
}

void EquipServiceRmt::ComposeEquipComp(const std::vector<int32_t>& compEntityIds) {
    if (!Resolve()) return;
    PostData::ComposeEquip record;
    record.opType = std::string(PostData::OP_COMPOSE_EQUIP);
    // The outcome is fixed here. OnComposeSucceeded applies this stored result and computes
    // nothing anew, so it must travel with the record.
    record.composeData = equipModel->CalcEquipCompCompose(compEntityIds);
    record.equip_ids = compEntityIds;
    // The cast is unchecked, so newComp has to point to a real RmtUserData::EquipComp. When it is
    // null, new_equip_comp keeps its default value.
    if (auto comp = std::static_pointer_cast<const RmtUserData::EquipComp>(record.composeData.newComp))
        record.new_equip_comp = *comp;
    record.return_items.FromItemBundlesOverwrite(record.composeData.returnItems);
    const int32_t handle =
        RmtRequest::Send(shared_from_this(), PostDataExt::Build(record), &EquipServiceRmt::OnComposeSucceeded,
                         &EquipServiceRmt::OnComposeFailed);
    equipCmpDic[handle] = std::move(record);
}

void EquipServiceRmt::DecomposeEquipComp(const std::vector<int32_t>& compEntityIds) {
    if (!Resolve()) return;
    PostData::DecomposeEquip record;
    record.opType = std::string(PostData::OP_DECOMPOSE_EQUIP);
    // The levels and the refund sent below both come from this one calculation, which is also the
    // one applied on success, so the request and the later local change agree.
    record.decomposeData = equipModel->CalcEquipCompDecompose(compEntityIds);
    record.equip_ids = compEntityIds;
    record.new_levels = record.decomposeData.newLevels;
    record.return_items.FromItemBundlesOverwrite(record.decomposeData.returnItems);
    record.requestVer = 2;
    const int32_t handle =
        RmtRequest::Send(shared_from_this(), PostDataExt::Build(record),
                         &EquipServiceRmt::OnDecomposeSucceeded, &EquipServiceRmt::OnDecomposeFailed);
    equipDcmpDic[handle] = std::move(record);
}

void EquipServiceRmt::UpgradeGradeEquipComp(const std::vector<int32_t>& compEntityIds,
                                            const std::vector<PrstData::PieceRecord>& equipMats) {
    if (!Resolve()) return;
    PostData::EquipUpgradeGrade record;
    record.opType = std::string(PostData::OP_GRADE_UPGRADE_EQUIP);
    record.equip_ids = compEntityIds;
    record.equip_mats = equipMats;
    record.requestVer = 2;
    // Copies the first listed piece as it is now, because the success handler reports it as the
    // old state after the grade has changed. An empty list, or a first id the player does not own,
    // leaves oldEntity at its default.
    if (!compEntityIds.empty())
        if (const auto* entity = equipModel->GetOwnedEquipEntity(compEntityIds.front()))
            record.oldEntity = *entity;
    const int32_t handle =
        RmtRequest::Send(shared_from_this(), PostDataExt::Build(record),
                         &EquipServiceRmt::OnGradeUpgradeSucceeded, &EquipServiceRmt::OnGradeUpgradeFailed);
    equipUpgradeGradeDic[handle] = std::move(record);
}

void EquipServiceRmt::RollbackGradeEquipComp(const std::vector<int32_t>& compEntityIds) {
    PostData::EquipRollbackGrade record;
    record.opType = std::string(PostData::OP_GRADE_ROLLBACK_EQUIP);
    record.equip_ids = compEntityIds;
    record.requestVer = 2;
    const int32_t handle =
        RmtRequest::Send(shared_from_this(), PostDataExt::Build(record),
                         &EquipServiceRmt::OnGradeRollbackSucceeded, &EquipServiceRmt::OnGradeRollbackFailed);
    equipRollbackGradeDic[handle] = std::move(record);
}

void EquipServiceRmt::QuickUpgradeGrade(const std::vector<RmtUserData::QuickEquipGradeUpgrade>& upgrades) {
    PostData::QuickEquipUpgradeGrade record;
    record.opType = std::string(PostData::OP_GRADE_QUICK_UPGRADE_EQUIP);
    record.upgrade_list = upgrades;
    record.requestVer = 2;
    const int32_t handle = RmtRequest::Send(shared_from_this(), PostDataExt::Build(record),
                                            &EquipServiceRmt::OnQuickGradeUpgradeSucceeded,
                                            &EquipServiceRmt::OnQuickGradeUpgradeFailed);
    quickEquipUpgradeGradeDic[handle] = std::move(record);
}

void EquipServiceRmt::ChangeEquip(int32_t mainEquipId, int32_t assistantEquipId, bool isFree) {
    PostData::EquipChange record;
    record.opType = std::string(PostData::OP_EQUIP_EXCHANGE);
    record.main_equip_id = mainEquipId;
    record.assistant_equip_id = assistantEquipId;
    record.isFree = isFree;
    const int32_t handle =
        RmtRequest::Send(shared_from_this(), PostDataExt::Build(record), &EquipServiceRmt::OnChangeSucceeded,
                         &EquipServiceRmt::OnChangeFailed);
    changeEquipDic[handle] = std::move(record);
}

void EquipServiceRmt::GetChangeEquipNum() {
    PostData::EquipChangeNum record;
    record.opType = std::string(PostData::OP_EQUIP_GET_EXCHANGE_NUM);
    const int32_t handle =
        RmtRequest::Send(shared_from_this(), PostDataExt::Build(record),
                         &EquipServiceRmt::OnChangeNumSucceeded, &EquipServiceRmt::OnChangeNumFailed);
    changeEquipNumDic[handle] = std::move(record);
}

void EquipServiceRmt::UseEquip(bool use, int32_t placeId, int32_t compEntityId) {
    PostData::UpdatePlayerExtralInfo record;
    record.opType = std::string(PostData::OP_UPDATE_PLAYER_EXTRAL_INFO);
    record.info.systemType = kEquipSystemType;
    record.info.uuid = std::to_string(compEntityId);
    // 1 stands for putting on and 2 for taking off. OnUseSucceeded tests the answer's useType
    // against 1, so the two places must change together.
    record.info.useType = use ? 1 : 2;
    record.info.slotId = placeId;
    record.info.entityId = compEntityId;
    record.info.powerNum = 0;
    const int32_t handle = RmtRequest::Send(shared_from_this(), PostDataExt::Build(record),
                                            &EquipServiceRmt::OnUseSucceeded, &EquipServiceRmt::OnUseFailed);
    updatePalyerExtralInfoDic[handle] = std::move(record);
}

// Answers.

void EquipServiceRmt::OnUpgradeSucceeded(int32_t handle, const RmtUserData::UpgradeEquipResult& result) {
    const auto pending = RmtRequest::TakePending(equipUpdDic, handle);
    // The record is taken before the outcome is tested, so a refused answer uses it up as well.
    // Resolve stands last, so the model search and its error log happen only for an answer that
    // would otherwise be applied.
    if (!pending || result.upgraded_result <= 0 || !Resolve()) return;
    // The cost is what the server reports, not an estimate made when sending. The same bundles are
    // consumed here and reported to analytics at the end.
    const std::vector<QVConfig::ItemBundle> cost = RmtRequest::CostBundles(result.cost_item);
    commonModel->ConsumeItem(cost);
    modelProxy->onItemDataChanged().Invoke(ItemChangeFlag::All);
    // A level in the answer is handed on as it is; 0 selects the overload that takes no level, so
    // 0 is never passed as a level.
    if (result.level != 0)
        equipModel->UpgradeEquipEntityLevel(result.equip_id, result.level);
    else
        equipModel->UpgradeEquipEntityLevel(result.equip_id);
    // The item listeners above ran while the piece still had its old level. Anything that needs
    // the new level must listen to these two events.
    modelProxy->onEquipDataChanged().Invoke(EquipDataChangedFlag::CompLevel);
    modelProxy->onEquipUpgraded().Invoke(result.equip_id);
    if (auto analytics = FindSeam<IPlayerDataAnalytics>())
        analytics->TrackItemCost(kItemCostEquipLvUpgrade, cost);
}

void EquipServiceRmt::OnComposeSucceeded(int32_t handle, const RmtUserData::ComposeEquipResult& result) {
    const auto pending = RmtRequest::TakePending(equipCmpDic, handle);
    if (!pending || result.composed_result <= 0 || !Resolve()) return;
    const bool anyEquipped = equipModel->ApplyComposeEquipComp(pending->composeData);
    modelProxy->onEquipDataChanged().Invoke(EquipDataChangedFlag::All);
    for (const QVConfig::ItemBundle& bundle : pending->composeData.returnItems)
        commonModel->AddItemCount(bundle.itemType, bundle.itemCount, true);
    modelProxy->onItemDataChanged().Invoke(ItemChangeFlag::All);
    modelProxy->onEquipComposed().Invoke(pending->composeData);
    // Marked only when the apply step returned true; decomposing marks in every case.
    if (anyEquipped) commonModel->MarkMinorDataChange(RmtUserData::TypeFlag::EQUIP);
}

void EquipServiceRmt::OnDecomposeSucceeded(int32_t handle, const RmtUserData::DecomposeEquipResult& result) {
    const auto pending = RmtRequest::TakePending(equipDcmpDic, handle);
    if (!pending || result.decomposed_result <= 0 || !Resolve()) return;
    equipModel->ApplyDecomposeEquipComp(pending->decomposeData);
    modelProxy->onEquipDataChanged().Invoke(EquipDataChangedFlag::All);
    // The refund is the one the client computed and sent; the server's item counts are not read.
    for (const QVConfig::ItemBundle& bundle : pending->decomposeData.returnItems)
        commonModel->AddItemCount(bundle.itemType, bundle.itemCount, true);
    modelProxy->onItemDataChanged().Invoke(ItemChangeFlag::All);
    modelProxy->onEquipDecomposed().Invoke(pending->decomposeData);
    commonModel->MarkMinorDataChange(RmtUserData::TypeFlag::EQUIP);
    // Comes last, when the counts have changed and the listeners have run, so the window shows
    // items the player already holds.
    ShowRewardWindow(Veltrane::Data::ItemUtil::ToViewInfos(pending->decomposeData.returnItems));
}

void EquipServiceRmt::OnGradeUpgradeSucceeded(int32_t handle,
                                              const RmtUserData::EquipGradeUpgradeResult& result) {
    const auto pending = RmtRequest::TakePending(equipUpgradeGradeDic, handle);
    if (!pending || result.upgrade_result <= 0 || !Resolve()) return;
    // Kept in a variable because it decides twice: whether items are added now and whether the
    // item event is raised further down.
    const bool returned = RmtRequest::Carries(result.return_items);
    if (returned) PrstDataUtil::AddItemData(result.return_items, *commonModel);
    QVConfig::EquipData::UpgradeGradeData data;
    data.equipIds = result.equip_ids;
    data.newComp = std::make_shared<const RmtUserData::EquipComp>(result.new_equip_comp);
    data.returnItems = std::make_shared<const RmtUserData::ItemData>(result.return_items);
    data.equipMats = std::make_shared<const std::vector<PrstData::PieceRecord>>(result.equip_mats);
    data.oldEntity = pending->oldEntity;
    // The return value picks one of two follow-ups: true marks the equipment data as changed,
    // false resets the combat power model's equipCompose flag.
    if (equipModel->ApplyEquipGradeUpgradeComp(result.equip_ids, result.new_equip_comp))
        commonModel->MarkMinorDataChange(RmtUserData::TypeFlag::EQUIP);
    else
        ClearComposeFlag();
    // Equipment listeners run before the materials below are consumed, so an item count read in
    // them still includes those pieces. The item event after the loop covers both returned and
    // consumed items.
    modelProxy->onEquipDataChanged().Invoke(EquipDataChangedFlag::All);
    for (const PrstData::PieceRecord& mat : result.equip_mats)
        PrstDataUtil::ConsumePiece(mat.pieceType, mat.id, mat.count, *commonModel);
    if (returned || !result.equip_mats.empty()) modelProxy->onItemDataChanged().Invoke(ItemChangeFlag::All);
    modelProxy->onEquipUpgradeGrade().Invoke(data);
}

void EquipServiceRmt::OnGradeRollbackSucceeded(int32_t handle,
                                               const RmtUserData::EquipGradeRollbackResult& result) {
    const auto pending = RmtRequest::TakePending(equipRollbackGradeDic, handle);
    if (!pending || result.rollback_result <= 0 || !Resolve()) return;
    // Raised before anything is changed, so listeners can still read the pieces as they are ahead
    // of the rollback. Moving it below the apply step would take that state from them.
    modelProxy->onEquipPreRollbackGrade().Invoke(result.equip_ids);
    const bool returned = RmtRequest::Carries(result.rollback_items);
    if (returned) PrstDataUtil::AddItemData(result.rollback_items, *commonModel);
    if (equipModel->ApplyEquipGradeRollbackComp(result.equip_ids, result.rollback_comp))
        commonModel->MarkMinorDataChange(RmtUserData::TypeFlag::EQUIP);
    modelProxy->onEquipDataChanged().Invoke(EquipDataChangedFlag::All);
    if (returned) modelProxy->onItemDataChanged().Invoke(ItemChangeFlag::All);
    // The window lists the returned items first, then one view with count 1 for each restored
    // part: two item views and three parts make five entries.
    std::vector<QVConfig::ItemViewInfo> views = result.rollback_items.ToItemViewInfo();
    for (const RmtUserData::EquipComp& comp : result.rollback_comp)
        views.push_back(
            Veltrane::Data::ItemUtil::EquipToItemViewInfo(equipModel->GenerateEquipEntity(comp), 1));
    // The detail window reports each restored part from these records; they hold the server's own
    // records (RmtUserData::EquipComp), as the quick grade upgrade's result does.
    QVConfig::EquipData::RollbackGradeData data;
    data.equipIds = result.equip_ids;
    data.comps = std::make_shared<const std::vector<RmtUserData::EquipComp>>(result.rollback_comp);
    data.rollbackItems = std::make_shared<const RmtUserData::ItemData>(result.rollback_items);
    modelProxy->onEquipRollbackGrade().Invoke(data);
    ShowRewardWindow(views);
}

void EquipServiceRmt::OnQuickGradeUpgradeSucceeded(int32_t handle,
                                                   const RmtUserData::QuickEquipGradeUpgradeResult& result) {
    const auto pending = RmtRequest::TakePending(quickEquipUpgradeGradeDic, handle);
    if (!pending || result.upgrade_result <= 0 || !Resolve()) return;
    // Both lists are members and keep their content between answers. Without this step the rewards
    // of the previous quick upgrade would be shown again when this answer returns no items.
    viewInfoListTemp.clear();
    itemDropBundleListTemp.clear();
    const bool returned = RmtRequest::Carries(result.return_items);
    if (returned) {
        viewInfoListTemp = result.return_items.ToItemViewInfo();
        itemDropBundleListTemp = result.return_items.ToItemDropBundles();
        PrstDataUtil::AddItemData(result.return_items, *commonModel);
    }
    // The lists go through the model first and only afterwards into the event data, so the event
    // carries them as they stand after this call.
    if (equipModel->ApplyEquipGradeQuickUpgradeComp(result, viewInfoListTemp, itemDropBundleListTemp))
        commonModel->MarkMinorDataChange(RmtUserData::TypeFlag::EQUIP);
    modelProxy->onEquipDataChanged().Invoke(EquipDataChangedFlag::All);
    if (returned) modelProxy->onItemDataChanged().Invoke(ItemChangeFlag::All);
    QVConfig::EquipData::QuickUpgradeGradeData data;
    data.serverResult = std::make_shared<const RmtUserData::QuickEquipGradeUpgradeResult>(result);
    data.itemDropBundleArray = itemDropBundleListTemp;
    data.itemViewInfoArray = viewInfoListTemp;
    modelProxy->onEquipQuickUpgradeGrade().Invoke(data);
}

void EquipServiceRmt::OnChangeSucceeded(int32_t handle, const RmtUserData::ChangeEquipResult& result) {
    const auto pending = RmtRequest::TakePending(changeEquipDic, handle);
    if (!pending || result.result <= 0 || !Resolve()) return;
    auto analytics = FindSeam<IPlayerDataAnalytics>();
    std::vector<QVConfig::EquipData::CompEntity> pairs;
    for (const RmtUserData::EquipComp& comp : result.newEquips) {
        const auto* owned = equipModel->GetOwnedEquipEntity(comp.id);
        if (!owned) {
            engine::Debug::LogWarning("A transfer answer names entity " + std::to_string(comp.id) +
                                      ", which the player does not own; skipped.");
            continue;
        }
        // Rebuilds the piece as it was before the transfer from its part id, level and grade. The
        // id of -1 sets this copy apart from the owned entity, which keeps the real id.
        QVConfig::EquipData::CompEntity copy =
            equipModel->GenerateEquipEntityWithoutId(owned->compId, owned->lv, owned->gr);
        copy.id = -1;
        // A copy by value, since owned is only a pointer to the model's entry and the next call is
        // given the old state in order to change that entry.
        const QVConfig::EquipData::CompEntity old = *owned;
        const auto made = equipModel->ApplyEquipChangeComp(old, comp);
        if (!made) continue;
        if (analytics) analytics->TrackEquipChange(copy, *made);
        // The list is flat and alternates before and after: two transferred pieces give four
        // entries, the second piece's new state at index 3. A skipped entity adds neither entry,
        // so the pairing holds.
        pairs.push_back(copy);
        pairs.push_back(*made);
    }
    // Consumed once for the whole answer and not per piece, and also when the loop has skipped
    // some entities.
    PrstDataUtil::ConsumeItemData(result.current_items, *commonModel);
    modelProxy->onItemDataChanged().Invoke(ItemChangeFlag::All);
    commonModel->MarkMinorDataChange(RmtUserData::TypeFlag::EQUIP);
    modelProxy->onEquipDataChanged().Invoke(EquipDataChangedFlag::All);
    modelProxy->onEquipChange().Invoke(pairs);
    // The model's figure only decides whether a cost is reported; the amount reported is the fixed
    // EQUIP_TRANSFER_COST.
    if (equipModel->getLastChangeEquipDiamondsCost() > 0 && analytics)
        analytics->TrackDiamondCost(kDiamondCostEquipChange, GameConst::EQUIP_TRANSFER_COST, "");
}

void EquipServiceRmt::OnChangeNumSucceeded(int32_t handle, const RmtUserData::ChangeEquipNumResult& result) {
    const auto pending = RmtRequest::TakePending(changeEquipNumDic, handle);
    if (!pending || !Resolve()) return;
    // This answer has no outcome field: it always applies.
    equipModel->setChangeEquipNum(result.exchangeNum);
    MessageDispatcher::Broadcast(QVMessage::ProductController::RefreshChangeEquipNum);
}

void EquipServiceRmt::OnUseSucceeded(int32_t handle,
                                     const RmtUserData::UpdatePlayerExtralInfoResult& result) {
    const auto pending = RmtRequest::TakePending(updatePalyerExtralInfoDic, handle);
    if (!pending || result.result <= 0 || !Resolve()) return;
    // Slot and entity are read from the answer; the stored record serves only to match it to a
    // request that was sent.
    equipModel->S2CUseEquip(result.info.useType == 1, result.info.slotId, result.info.entityId);
}

// Each failure handler must name the map its own command fills, since the handle is looked up
// there and would not lead to the right record in another one.
void EquipServiceRmt::OnUpgradeFailed(int32_t handle, const Service::ServiceError& error) {
    ProcessCommonRequestError(equipUpdDic, handle, error);
}
void EquipServiceRmt::OnComposeFailed(int32_t handle, const Service::ServiceError& error) {
    ProcessCommonRequestError(equipCmpDic, handle, error);
}
void EquipServiceRmt::OnDecomposeFailed(int32_t handle, const Service::ServiceError& error) {
    ProcessCommonRequestError(equipDcmpDic, handle, error);
}
void EquipServiceRmt::OnGradeUpgradeFailed(int32_t handle, const Service::ServiceError& error) {
    // Cleared here too, because after a failure the success handler, which otherwise deals with
    // the flag, does not run for this request.
    ClearComposeFlag();
    ProcessCommonRequestError(equipUpgradeGradeDic, handle, error);
}
void EquipServiceRmt::OnGradeRollbackFailed(int32_t handle, const Service::ServiceError& error) {
    ProcessCommonRequestError(equipRollbackGradeDic, handle, error);
}
void EquipServiceRmt::OnQuickGradeUpgradeFailed(int32_t handle, const Service::ServiceError& error) {
    ProcessCommonRequestError(quickEquipUpgradeGradeDic, handle, error);
}
void EquipServiceRmt::OnChangeFailed(int32_t handle, const Service::ServiceError& error) {
    ProcessCommonRequestError(changeEquipDic, handle, error);
}
void EquipServiceRmt::OnChangeNumFailed(int32_t handle, const Service::ServiceError& error) {
    ProcessCommonRequestError(changeEquipNumDic, handle, error);
}
void EquipServiceRmt::OnUseFailed(int32_t handle, const Service::ServiceError& error) {
    ClearComposeFlag();
    ProcessCommonRequestError(updatePalyerExtralInfoDic, handle, error);
}
