#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "data/DomainServices.h"
#include "data/PostData.h"
#include "data/RmtResults.h"

class FighterModel;
class IModelProxy;
class CommonModel;

// The fighter commands through the game server: level-up, star-up, reset and the fighter in use. The
// fighter records change when the answer comes; every request is flagged as state-changing.
class FighterServiceRmt : public FighterService, public std::enable_shared_from_this<FighterServiceRmt> {
public:
    // The models the service reads and writes; found in the service locator when not given.
    FighterServiceRmt() = default;
    FighterServiceRmt(std::shared_ptr<FighterModel> fighterModel, std::shared_ptr<IModelProxy> modelProxy,
                      std::shared_ptr<CommonModel> commonModel);

    // The screen's tested cost is not sent: the server prices the step.
    void UpgradeFighterLevel(int32_t fighterId, bool isUpMaxLv,
                             const std::vector<QVConfig::ItemBundle>& consumeItems) override;
    void UpgradeFighterStar(int32_t fighterId,
                            const std::vector<QVConfig::ItemBundle>& consumeItems) override;
    void ResetFighter(const UnitData::FighterEntity& fighterEntity) override;
    void UseFighter(int32_t fighterId) override;

    size_t PendingCount() const;

    void OnUpgradeFighterLevelSuccess(int32_t handle, const RmtUserData::UpgradeFighterLevelResult& result);
    void OnUpgradeFighterStarSuccess(int32_t handle, const RmtUserData::UpgradeFighterStarResult& result);
    void OnResetFighterSuccess(int32_t handle, const RmtUserData::ResetFighterResult& result);
    void OnUpdatePlayerExtralInfoSuccess(int32_t handle,
                                         const RmtUserData::UpdatePlayerExtralInfoResult& result);
    void OnUpgradeFighterLevelError(int32_t handle, const Service::ServiceError& error);
    void OnUpgradeFighterStarError(int32_t handle, const Service::ServiceError& error);
    void OnResetFighterError(int32_t handle, const Service::ServiceError& error);
    void OnUpdatePlayerExtralInfoError(int32_t handle, const Service::ServiceError& error);

private:
    bool Resolve();

    std::shared_ptr<FighterModel> fighterModel;
    std::shared_ptr<IModelProxy> modelProxy;
    std::shared_ptr<CommonModel> commonModel;
    std::map<int32_t, PostData::UpgradeFighterLevel> fighterLevelUpdDic;
    std::map<int32_t, PostData::UpgradeFighterStar> fighterStarUpdDic;
    std::map<int32_t, PostData::ResetFighterData> resetFighterDataDic;
    std::map<int32_t, PostData::UpdatePlayerExtralInfo> updatePalyerExtralInfoDic;
};
