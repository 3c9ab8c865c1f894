/*
 * Sends merge and slot requests to the game server and applies them to the gem model only when a
 * positive result comes back. Each request's record waits in a map under the handle that Send
 * returned, and the answer is matched to it by that handle. The merged gem is generated before
 * sending, so the gem added on success has the same unique id the server was told.
 */
#include "data/GemServiceRmt.h"

#include "data/CommonModel.h"
#include "data/DataSeams.h"
#include "data/GemModel.h"
#include "data/IModelProxy.h"
#include "data/ModelEvents.h"
#include "data/PostDataExt.h"
#include "data/RmtRequest.h"
#include "engine/core/Debug.h"

namespace {
constexpr const char* kGemSystemType = "3";
constexpr size_t kMergeNeedsCount = 3;
}  // namespace

// Held by a shared pointer because the sending methods call shared_from_this, which throws on an
// object no shared pointer owns.
std::shared_ptr<GemService> GemService::CreateInstance() { return std::make_shared<GemServiceRmt>(); }

GemServiceRmt::GemServiceRmt(std::shared_ptr<GemModel> gem, std::shared_ptr<IModelProxy> proxy,
                             std::shared_ptr<CommonModel> common)
    : gemModel(std::move(gem)), modelProxy(std::move(proxy)), commonModel(std::move(common)) {}

bool GemServiceRmt::Resolve() {
    // Looks up just the models not yet set and keeps what it finds; if one of the three is still
    // absent, the caller stops.
    if (!gemModel) gemModel = FindSeam<GemModel>();
    if (!modelProxy) modelProxy = FindSeam<IModelProxy>();
    if (!commonModel) commonModel = FindSeam<CommonModel>();
    if (gemModel && modelProxy && commonModel) return true;
    engine::Debug::LogError("A gem request or answer found no gem model.");
    return false;
}

void GemServiceRmt::MergeGems(const std::vector<GemData::GemEntity>& gemEntities) {
    if (gemEntities.size() < kMergeNeedsCount || !Resolve()) return;
    const GemData::GemEntity& first = gemEntities.front();
    // The first gem decides type and rating: level 4 asks for level 5, and an empty result above
    // the top rating ends the merge before anything is sent.
    std::optional<GemData::GemEntity> made = gemModel->GenerateGemEntity(first.type, first.level + 1);
    if (!made) {
        engine::Debug::LogWarning("Gems of type " + std::to_string(first.type) + " at rating " +
                                  std::to_string(first.level) + " have no next rating; no merge sent.");
        return;
    }
    PostData::MergeGemData record;
    record.opType = std::string(PostData::OP_GEM_MERGE);
    for (size_t i = 0; i < kMergeNeedsCount; ++i) record.gemIds.push_back(gemEntities[i].uniqueId);
    record.newGem.uuid = made->uniqueId;
    record.newGem.slotId = 0;
    record.newGem.type = made->type;
    record.newGem.level = made->level;
    record.spendGemsEntities = gemEntities;
    record.newGemEntity = *made;
    const int32_t handle =
        RmtRequest::Send(shared_from_this(), PostDataExt::Build(record), &GemServiceRmt::OnMergeGemSuccess,
                         &GemServiceRmt::OnMergeGemError);
    gemMergeDic[handle] = std::move(record);
}

void GemServiceRmt::UseGemEntity(bool use, int32_t placeId, const std::string& gemEntityId) {
    PostData::UpdatePlayerExtralInfo record;
    record.opType = std::string(PostData::OP_UPDATE_PLAYER_EXTRAL_INFO);
    record.info.systemType = kGemSystemType;
    record.info.uuid = gemEntityId;
    // 1 places the gem and 2 takes it out; OnUseGemSuccess reads the same coding back from the
    // answer.
    record.info.useType = use ? 1 : 2;
    record.info.slotId = placeId;
    record.info.entityId = 0;
    record.info.powerNum = 0;
    const int32_t handle = RmtRequest::Send(shared_from_this(), PostDataExt::Build(record),
                                            &GemServiceRmt::OnUseGemSuccess, &GemServiceRmt::OnUseGemError);
    updatePalyerExtralInfoDic[handle] = std::move(record);
}

void GemServiceRmt::OnMergeGemSuccess(int32_t handle, const RmtUserData::MergeGemResult& result) {
    const auto pending = RmtRequest::TakePending(gemMergeDic, handle);
    if (!pending || !Resolve()) return;
    // A refused merge keeps the three gems.
    if (result.result <= 0) {
        engine::Debug::LogWarning("The server refused a gem merge; the gems are kept.");
        return;
    }
    // Both list changes come before the events, so a listener that reads the model finds the new
    // gem in and the spent ones gone.
    gemModel->AquireGems({pending->newGemEntity});
    gemModel->DestroyOwnedGemEntities(pending->spendGemsEntities);
    modelProxy->onGemDataChanged().Invoke(GemDataChangedFlag::All);
    modelProxy->onGemMergeEnd().Invoke(pending->newGemEntity);
}

void GemServiceRmt::OnUseGemSuccess(int32_t handle, const RmtUserData::UpdatePlayerExtralInfoResult& result) {
    // Dropped before the result is checked, so a refused request leaves no pending record either.
    updatePalyerExtralInfoDic.erase(handle);
    if (result.result <= 0 || !Resolve()) return;
    // Slot and direction are taken from the server's reply, not from the record of the request.
    gemModel->S2CUseGemEntity(result.info.systemType, result.info.useType == 1, result.info.slotId);
}

void GemServiceRmt::OnMergeGemError(int32_t handle, const Service::ServiceError& error) {
    ProcessCommonRequestError(gemMergeDic, handle, error);
}
void GemServiceRmt::OnUseGemError(int32_t handle, const Service::ServiceError& error) {
    ProcessCommonRequestError(updatePalyerExtralInfoDic, handle, error);
}
