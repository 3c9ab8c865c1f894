/*
 * Runs the two-step rating prompt and claims its reward. OnPropertiesSet resets to the first box
 * and turns the configured drop group into m_ItemDropBundles. The first yes button shows the count
 * of the first bundle and swaps the boxes; the second opens the review page, calls CollectReward
 * and closes. Both cancel and close just leave, without marking the player as rated.
 */
#include "ui/screens/shop/RateMeVC.h"

#include <string>

#include "config/BaseConfig.h"
#include "config/GameConst.h"
#include "data/EquipModel.h"
#include "data/IModelProxy.h"
#include "data/ModelEvents.h"
#include "engine/core/Debug.h"
#include "foundation/GameContext.h"
#include "platform/PlatformController.h"
#include "ui/screens/shop/SystemScreenClose.h"

namespace {

template <auto Method>
void Rebind(engine::Button* button, RateMeVC* vc) {
    if (button == nullptr) return;
    // Removes only this window's own handler before adding it, so repeated shows leave one copy
    // and listeners of others survive.
    button->onClick().RemoveListener<Method>(vc);
    button->onClick().AddListener<Method>(vc);
}

void SetActive(engine::GameObject* go, bool on) {
    if (go != nullptr) go->SetActive(on);
}

}  // namespace

void RateMeVC::OnPropertiesSet() {
    if (!equipModel) equipModel = GameContext::TryRetrieve<EquipModel>();
    SetActive(m_FirstBox.get(), true);
    SetActive(m_SecondBox.get(), false);
    Rebind<&RateMeVC::OnCloseBtnClick>(m_CloseBtn.get(), this);
    Rebind<&RateMeVC::OnCloseBtnClick>(m_CancelBtn.get(), this);
    Rebind<&RateMeVC::OnYesBtn1Click>(m_YesBtn1.get(), this);
    Rebind<&RateMeVC::OnYesBtn2Click>(m_YesBtn2.get(), this);
    m_RewardId = GameConst::SCORE_REWARD_ITEM_ID;
    // Emptied on every show, or the drops would pile up with each opening.
    m_ItemDropBundles.clear();
    const std::shared_ptr<BaseConfig>& base = Properties()->baseConfig;
    // No rating group configured (id 0): the prompt offers no reward.
    const BaseConfig::ItemDropGroupPtr group =
        base && m_RewardId > 0 ? base->GetItemDropGroup(m_RewardId) : nullptr;
    if (group && group->DropID) {
        for (const int32_t dropId : *group->DropID) {
            const auto it = base->itemDropDic.find(dropId);
            // Drop ids missing from the table are skipped, so the list may be shorter than the
            // group, or empty.
            if (it == base->itemDropDic.end() || !it->second) continue;
            QVConfig::ItemDropBundle bundle;
            bundle.itemId = it->second->itemId;
            // The count is the lower bound, not a roll: a drop of 2 to 5 always gives 2. The box
            // and the claim therefore agree.
            bundle.itemCount = it->second->countMin;
            bundle.equipId = it->second->equipId;
            m_ItemDropBundles.push_back(bundle);
        }
    }
}

void RateMeVC::OnCloseBtnClick() { systemscreens::CloseThroughFrame(*this); }

void RateMeVC::OnYesBtn1Click() {
    // Without a reward in the rating group the box shows no count.
    if (m_RewardCountText)
        m_RewardCountText->SetText(m_ItemDropBundles.empty() ? std::string()
                                                              : std::to_string(m_ItemDropBundles.front().itemCount));
    SetActive(m_SecondBox.get(), true);
    SetActive(m_FirstBox.get(), false);
}

void RateMeVC::OnYesBtn2Click() {
    Tarvolin::PlatformContorller::PlatformController::Inst().OpenWriteReviewPage();
    CollectReward();
    systemscreens::CloseThroughFrame(*this);
}

void RateMeVC::CollectReward() {
    // This copy keeps the properties alive while the proxy reference below points into them.
    const std::shared_ptr<RateMeProperties> p = Properties();
    const std::shared_ptr<IModelProxy>& proxy = p->userData;
    if (!proxy) return;
    if (!m_ItemDropBundles.empty()) {
        // Only the first bundle is granted, the same one whose count OnYesBtn1Click showed.
        const QVConfig::ItemDropBundle& reward = m_ItemDropBundles.front();
        std::vector<QVConfig::ItemBundle> items;
        std::vector<QVConfig::EquipData::CompEntity> equipComps;
        // Equipment is built as an entity by the equipment model, while a plain item needs its
        // type from the item table, since the bundles above carry only ids. If either lookup
        // fails, a warning is logged and nothing is claimed.
        if (reward.isEquip()) {
            if (equipModel)
                equipComps.push_back(equipModel->GenerateEquipEntity(reward.equipId, 1, 1));
            else
                engine::Debug::LogWarning("RateMeView: no equipment model to make the rating reward with");
        } else if (const BaseConfig::ItemDefPtr def = p->baseConfig ? p->baseConfig->GetItemDef(reward.itemId) : nullptr) {
            items.emplace_back(def->type, reward.itemCount);
        } else {
            engine::Debug::LogWarning("RateMeView: the rating reward names item " + std::to_string(reward.itemId) +
                                      ", which the item table lacks");
        }
        if (!items.empty() || !equipComps.empty())
            proxy->CollectReward(RewardType::ForRate, false, items, equipComps, {});
    }
    // Reached with or without a reward, so a missing drop group does not stop the rating from
    // being remembered.
    proxy->SetIsRated(true);
}

ENGINE_COMPONENT_DEFINE(RateMeVC)
