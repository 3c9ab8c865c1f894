/*
 * Sends a talent upgrade to the server and applies it locally only once a positive answer arrives.
 * Each request waits in updTalentDic under its handle, which is how the reply finds the skill it
 * was for.
 */
#include "data/TalentServiceRmt.h"

#include <string>

#include "data/CommonModel.h"
#include "data/DataSeams.h"
#include "data/IModelProxy.h"
#include "data/ModelEvents.h"
#include "data/PostDataExt.h"
#include "data/RmtRequest.h"
#include "data/TalentModel.h"
#include "engine/core/Debug.h"
#include "net/RemoteService.h"

TalentServiceRmt::TalentServiceRmt(std::shared_ptr<TalentModel> talent, std::shared_ptr<IModelProxy> proxy,
                                   std::shared_ptr<CommonModel> common)
    : talentModel(std::move(talent)), modelProxy(std::move(proxy)), commonModel(std::move(common)) {}

// Fills only the gaps, so models given to the constructor win. Running before each request, it
// also picks up models registered later.
void TalentServiceRmt::Resolve() {
    if (!talentModel) talentModel = FindSeam<TalentModel>();
    if (!modelProxy) modelProxy = FindSeam<IModelProxy>();
    if (!commonModel) commonModel = FindSeam<CommonModel>();
}

// The price is ignored here, since the reply brings the final balance.
void TalentServiceRmt::UpgradeTalentSkill(int32_t skillId, int32_t /*costStars*/) {
    Resolve();
    PostData::UpgradeTalentSkill record;
    record.opType = std::string(PostData::OP_UPGRADE_TALENT_SKILL);
    record.upgrade_skill_id = skillId;
    const std::string body = PostDataExt::Build(record);
    // A service replaced before the answer comes hears nothing of it.
    std::weak_ptr<TalentServiceRmt> self = weak_from_this();
    const int32_t handle = RemoteService::RequestEnqueue<RmtUserData::UpgradeTalentSkillResult>(
        body,
        [self](int32_t h, const RmtUserData::UpgradeTalentSkillResult& r) {
            if (auto service = self.lock()) service->OnUpgradeSucceeded(h, r);
        },
        [self](int32_t h, const Service::ServiceError& e) {
            if (auto service = self.lock()) service->OnUpgradeFailed(h, e);
        },
        true);
    // The reply handler ignores a handle it can't find here, so the entry has to be in place
    // before the answer is processed.
    updTalentDic[handle] = record;
    RemoteService::SetFlag(handle, RmtRequest::kStateChangingFlag);
}

void TalentServiceRmt::OnUpgradeSucceeded(int32_t handle,
                                          const RmtUserData::UpgradeTalentSkillResult& result) {
    const auto pending = updTalentDic.find(handle);
    if (pending == updTalentDic.end()) return;
    // The id is copied out first, because erase invalidates the iterator. With the entry gone, a
    // second reply for the same handle changes nothing.
    const int32_t skillId = pending->second.upgrade_skill_id;
    updTalentDic.erase(pending);
    if (result.upgraded_result <= 0) {
        engine::Debug::LogWarning("The server did not raise talent skill " + std::to_string(skillId) + ".");
        return;
    }
    // Resolve may have found no model, so the pointers are tested before the first change.
    if (!talentModel || !commonModel || !modelProxy) {
        engine::Debug::LogError("A talent upgrade came back with no talent model to take it.");
        return;
    }
    talentModel->UpgradeTalentSkillPrstData(skillId);
    modelProxy->onTalentDataChanged().Invoke(skillId);
    // Sets the server's balance instead of subtracting a price, so a local count that had drifted
    // is corrected as well.
    commonModel->SetStarCount(result.remaining_stars);
    modelProxy->onItemDataChanged().Invoke(ItemChangeFlag::Star);
    modelProxy->onTalentSkillUpgraded().Invoke(skillId);
}

void TalentServiceRmt::OnUpgradeFailed(int32_t handle, const Service::ServiceError& error) {
    ProcessCommonRequestError(updTalentDic, handle, error);
}
