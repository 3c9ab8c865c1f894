#pragma once

// The level-up window: queued by the settlement when the player's level rose. It grants the diamonds of
// every level gained and refills energy to the limit, the diamonds doubled by a rewarded video from the
// level where doubling is offered; the energy refill is never doubled and not shown among the rewards.
// The grant goes through the model proxy, which applies it at once and reports it; the window then closes
// and shows the rewards.

#include <boost/describe/class.hpp>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "config/ItemBundle.h"
#include "data/ModelEvents.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/framework/frame/PopupProperties.h"
#include "ui/framework/frame/ScreenController.h"

class PlayerLvUpVC : public Ombrel::UIFramework::AWindowControllerT<PlayerUpgradeProperties> {
    ENGINE_COMPONENT_DECLARED(PlayerLvUpVC)
public:
    engine::Ptr<engine::Transform> m_ItemRoot;
    engine::Ptr<engine::GameObject> m_ItemTemplate;
    engine::Ptr<engine::Text> m_LevelText;
    engine::Ptr<engine::Text> m_TitleText;
    engine::Ptr<engine::GameObject> m_SingleGetBox;
    engine::Ptr<engine::Button> m_OneGetBtn;
    engine::Ptr<engine::GameObject> m_DoubleGetBox;
    engine::Ptr<engine::Button> m_GetBtn;
    engine::Ptr<engine::Button> m_DoubleBtn;

    // Item type to count; only diamonds are filled.
    std::map<int32_t, int32_t> itemDic;
    int32_t recoverEnergy = 0;

    // The diamonds of the levels from oldLv + 1 to newLv; a level without a template adds nothing.
    static int32_t DiamondsFor(int32_t oldLv, int32_t newLv,
                               const std::function<OtherConfig::UserLevelPtr(int32_t)>& levelTemplate);
    // The items a claim asks for: the diamonds, then the energy refill when there is one.
    std::vector<QVConfig::ItemBundle> ClaimItems() const;

    void ToGetReward(bool byRv);
    void OnGetBtnClick() { ToGetReward(false); }
    void OnDoubleBtnClick();
    void OnRewardCollected(RewardType type, const std::vector<QVConfig::ItemBundle>& items,
                           const std::vector<int32_t>& upgradeData);

protected:
    void OnPropertiesSet() override;
    void OnDestroy() override;

private:
    void SetButtonsInteractable(bool on);
    void Listen(bool on);

    std::shared_ptr<IModelProxy> listened_;

    BOOST_DESCRIBE_CLASS(PlayerLvUpVC, (Ombrel::UIFramework::AWindowControllerT<PlayerUpgradeProperties>),
                         (m_ItemRoot, m_ItemTemplate, m_LevelText, m_TitleText, m_SingleGetBox, m_OneGetBtn,
                          m_DoubleGetBox, m_GetBtn, m_DoubleBtn),
                         (), ())
};
