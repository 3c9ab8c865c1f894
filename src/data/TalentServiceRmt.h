#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "data/DomainServices.h"
#include "data/PostData.h"
#include "data/RmtResults.h"

class TalentModel;
class IModelProxy;
class CommonModel;

// The talent upgrade through the game server ("UPGRADE_SKILL"): the server prices the step and answers
// the raised skill and the stars left; only then do the talent and core records change. A failed request
// is flagged as state-changing, so the request preprocessor's verifying fetch follows it.
class TalentServiceRmt : public TalentService, public std::enable_shared_from_this<TalentServiceRmt> {
public:
    // The models the service reads and writes; found in the service locator when not given.
    TalentServiceRmt() = default;
    TalentServiceRmt(std::shared_ptr<TalentModel> talentModel, std::shared_ptr<IModelProxy> modelProxy,
                     std::shared_ptr<CommonModel> commonModel);

    void UpgradeTalentSkill(int32_t skillId, int32_t costStars) override;

    // The requests sent and not yet answered, by handle.
    const std::map<int32_t, PostData::UpgradeTalentSkill>& PendingUpgrades() const { return updTalentDic; }

    // The reply of a pending request; public so that a replayed reply can be applied the same way.
    void OnUpgradeSucceeded(int32_t handle, const RmtUserData::UpgradeTalentSkillResult& result);
    void OnUpgradeFailed(int32_t handle, const Service::ServiceError& error);

private:
    void Resolve();

    std::shared_ptr<TalentModel> talentModel;
    std::shared_ptr<IModelProxy> modelProxy;
    std::shared_ptr<CommonModel> commonModel;
    std::map<int32_t, PostData::UpgradeTalentSkill> updTalentDic;
};
