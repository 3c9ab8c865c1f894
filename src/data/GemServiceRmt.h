#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/DomainServices.h"
#include "data/PostData.h"
#include "data/RmtResults.h"

class GemModel;
class IModelProxy;
class CommonModel;

// The gem commands through the game server: merging three gems into one of the next rating, and a gem
// set into or taken out of a slot. The gems stay as they are until the answer comes.
class GemServiceRmt : public GemService, public std::enable_shared_from_this<GemServiceRmt> {
public:
    // The models the service reads and writes; found in the service locator when not given.
    GemServiceRmt() = default;
    GemServiceRmt(std::shared_ptr<GemModel> gemModel, std::shared_ptr<IModelProxy> modelProxy,
                  std::shared_ptr<CommonModel> commonModel);

    void MergeGems(const std::vector<GemData::GemEntity>& gemEntities) override;
    void UseGemEntity(bool use, int32_t placeId, const std::string& gemEntityId) override;

    size_t PendingCount() const { return gemMergeDic.size() + updatePalyerExtralInfoDic.size(); }

    void OnMergeGemSuccess(int32_t handle, const RmtUserData::MergeGemResult& result);
    void OnUseGemSuccess(int32_t handle, const RmtUserData::UpdatePlayerExtralInfoResult& result);
    void OnMergeGemError(int32_t handle, const Service::ServiceError& error);
    void OnUseGemError(int32_t handle, const Service::ServiceError& error);

private:
    bool Resolve();

    std::shared_ptr<GemModel> gemModel;
    std::shared_ptr<IModelProxy> modelProxy;
    std::shared_ptr<CommonModel> commonModel;
    std::map<int32_t, PostData::MergeGemData> gemMergeDic;
    std::map<int32_t, PostData::UpdatePlayerExtralInfo> updatePalyerExtralInfoDic;
};
