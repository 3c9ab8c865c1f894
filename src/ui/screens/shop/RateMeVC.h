#pragma once

// The rate-the-game prompt: a first box asks whether the player likes the game, a second shows the reward
// for a rating; rating opens the store's review page, grants the reward once on trust and remembers that
// the player rated.

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <vector>

#include "config/ItemDropBundle.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/frame/PopupProperties.h"
#include "ui/framework/frame/ScreenController.h"

class EquipModel;

class RateMeVC : public Ombrel::UIFramework::AWindowControllerT<RateMeProperties> {
    ENGINE_COMPONENT_DECLARED(RateMeVC)
public:
    engine::Ptr<engine::GameObject> m_FirstBox;
    engine::Ptr<engine::Button> m_YesBtn1, m_CancelBtn;
    engine::Ptr<engine::GameObject> m_SecondBox;
    engine::Ptr<engine::Image> m_RewardIcon;
    engine::Ptr<engine::Text> m_RewardCountText;
    engine::Ptr<engine::Button> m_YesBtn2, m_CloseBtn;

    void OnCloseBtnClick();
    void OnYesBtn1Click();
    void OnYesBtn2Click();

    const std::vector<QVConfig::ItemDropBundle>& rewards() const { return m_ItemDropBundles; }

protected:
    void OnPropertiesSet() override;

private:
    void CollectReward();

    std::shared_ptr<EquipModel> equipModel;
    int32_t m_RewardId = 0;
    std::vector<QVConfig::ItemDropBundle> m_ItemDropBundles;

    BOOST_DESCRIBE_CLASS(RateMeVC, (Ombrel::UIFramework::AWindowControllerT<RateMeProperties>),
                         (m_FirstBox, m_YesBtn1, m_CancelBtn, m_SecondBox, m_RewardIcon, m_RewardCountText,
                          m_YesBtn2, m_CloseBtn),
                         (), ())
};
