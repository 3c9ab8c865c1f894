/*
 * Declares the server-backed equipment service: its commands, the handlers for their answers and
 * the state that joins the two. Each command has a pair of handlers and a map of its own, and the
 * handle is the key that leads from an answer back to what was sent. All commands share the three
 * model pointers.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "config/ItemDropBundle.h"
#include "config/ItemViewInfo.h"
#include "data/DomainServices.h"
#include "data/PostData.h"
#include "data/RmtResults.h"

// Forward declarations are enough here, since a std::shared_ptr member can be declared and
// released with an incomplete type. Code that calls into the models needs their full headers.
class EquipModel;
class IModelProxy;
class CommonModel;

// The equipment commands through the game server. Nothing changes locally before the server's answer;
// every request is flagged as state-changing, so a failed one brings the verifying fetch.
class EquipServiceRmt : public EquipService, public std::enable_shared_from_this<EquipServiceRmt> {
public:
    // The models the service reads and writes; found in the service locator when not given.
    EquipServiceRmt() = default;
    // Any argument may be null; Resolve looks for the missing ones when they are first needed.
    EquipServiceRmt(std::shared_ptr<EquipModel> equipModel, std::shared_ptr<IModelProxy> modelProxy,
                    std::shared_ptr<CommonModel> commonModel);

    void UpgradeEquipComp(int32_t entityId, bool isInGuide, bool isUpMaxLv) override;
    void ComposeEquipComp(const std::vector<int32_t>& compEntityIds) override;
    void DecomposeEquipComp(const std::vector<int32_t>& compEntityIds) override;
    // equipMats is what the player offers. On success the materials listed in the server's answer
    // are consumed, not this list.
    void UpgradeGradeEquipComp(const std::vector<int32_t>& compEntityIds,
                               const std::vector<PrstData::PieceRecord>& equipMats) override;
    void RollbackGradeEquipComp(const std::vector<int32_t>& compEntityIds) override;
    void QuickUpgradeGrade(const std::vector<RmtUserData::QuickEquipGradeUpgrade>& upgrades) override;
    void ChangeEquip(int32_t mainEquipId, int32_t assistantEquipId, bool isFree) override;
    void GetChangeEquipNum() override;
    void UseEquip(bool use, int32_t placeId, int32_t compEntityId) override;

    // The requests sent and not yet answered, over all commands.
    size_t PendingCount() const;

    // The replies; public so that a replayed reply is applied the same way.
    void OnUpgradeSucceeded(int32_t handle, const RmtUserData::UpgradeEquipResult& result);
    // A handler called directly still needs a record waiting under its handle; without one it
    // returns and changes nothing.
    void OnComposeSucceeded(int32_t handle, const RmtUserData::ComposeEquipResult& result);
    void OnDecomposeSucceeded(int32_t handle, const RmtUserData::DecomposeEquipResult& result);
    void OnGradeUpgradeSucceeded(int32_t handle, const RmtUserData::EquipGradeUpgradeResult& result);
    void OnGradeRollbackSucceeded(int32_t handle, const RmtUserData::EquipGradeRollbackResult& result);
    void OnQuickGradeUpgradeSucceeded(int32_t handle,
                                      const RmtUserData::QuickEquipGradeUpgradeResult& result);
    void OnChangeSucceeded(int32_t handle, const RmtUserData::ChangeEquipResult& result);
    void OnChangeNumSucceeded(int32_t handle, const RmtUserData::ChangeEquipNumResult& result);
    void OnUseSucceeded(int32_t handle, const RmtUserData::UpdatePlayerExtralInfoResult& result);
    void OnUpgradeFailed(int32_t handle, const Service::ServiceError& error);
    void OnComposeFailed(int32_t handle, const Service::ServiceError& error);
    void OnDecomposeFailed(int32_t handle, const Service::ServiceError& error);
    void OnGradeUpgradeFailed(int32_t handle, const Service::ServiceError& error);
    void OnGradeRollbackFailed(int32_t handle, const Service::ServiceError& error);
    void OnQuickGradeUpgradeFailed(int32_t handle, const Service::ServiceError& error);
    void OnChangeFailed(int32_t handle, const Service::ServiceError& error);
    void OnChangeNumFailed(int32_t handle, const Service::ServiceError& error);
    void OnUseFailed(int32_t handle, const Service::ServiceError& error);

private:
    // Must return true before any of the three pointers is used; false means at least one of them
    // is still null.
    bool Resolve();
    void ClearComposeFlag();

    std::shared_ptr<EquipModel> equipModel;
    std::shared_ptr<IModelProxy> modelProxy;
    std::shared_ptr<CommonModel> commonModel;

    // Each map keeps what the answer alone does not give its handler, such as the computed
    // composeData or the oldEntity of a grade upgrade.
    std::map<int32_t, PostData::UpgradeEquip> equipUpdDic;
    std::map<int32_t, PostData::ComposeEquip> equipCmpDic;
    std::map<int32_t, PostData::DecomposeEquip> equipDcmpDic;
    std::map<int32_t, PostData::EquipUpgradeGrade> equipUpgradeGradeDic;
    std::map<int32_t, PostData::EquipRollbackGrade> equipRollbackGradeDic;
    std::map<int32_t, PostData::QuickEquipUpgradeGrade> quickEquipUpgradeGradeDic;
    std::map<int32_t, PostData::EquipChange> changeEquipDic;
    std::map<int32_t, PostData::EquipChangeNum> changeEquipNumDic;
    std::map<int32_t, PostData::UpdatePlayerExtralInfo> updatePalyerExtralInfoDic;
    // Reused by the quick grade upgrade.
    std::vector<QVConfig::ItemViewInfo> viewInfoListTemp;
    // Cleared and refilled together with viewInfoListTemp at each answer; between answers both
    // still hold the last upgrade's content.
    std::vector<QVConfig::ItemDropBundle> itemDropBundleListTemp;
};
