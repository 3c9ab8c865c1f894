/*
 * Applies a talent upgrade on the spot: raises the skill, takes the stars and tells the listeners.
 */
#include "data/TalentServiceLocal.h"

#include "config/ItemType.h"
#include "data/CommonModel.h"
#include "data/IModelProxy.h"
#include "data/LocalServiceModels.h"
#include "data/TalentModel.h"

std::shared_ptr<TalentService> TalentService::CreateLocalInstance() {
    return std::make_shared<TalentServiceLocal>();
}

void TalentServiceLocal::UpgradeTalentSkill(int32_t skillId, int32_t costStars) {
    const char* op = "TalentServiceLocal.UpgradeTalentSkill";
    auto talent = LocalServiceModel<TalentModel>(op);
    auto common = LocalServiceModel<CommonModel>(op);
    auto proxy = LocalServiceModel<IModelProxy>(op);
    // All three models are needed; checking first means a missing one leaves levels and stars
    // untouched.
    if (!talent || !common || !proxy) return;
    talent->UpgradeTalentSkillPrstData(skillId);
    // Each event follows its own data change, so listeners read new values; the upgraded event
    // waits until both are done.
    proxy->onTalentDataChanged().Invoke(skillId);
    common->ConsumeItem(static_cast<int32_t>(Veltrane::Data::ItemType::Star), costStars);
    proxy->onItemDataChanged().Invoke(ItemChangeFlag::Star);
    proxy->onTalentSkillUpgraded().Invoke(skillId);
}
