#pragma once

// The stage reward window: a horizontal track of milestone rewards, each earned by reaching a wave of a
// stage. The player collects them in order, once each, optionally doubled by a rewarded video; the track
// moves on only after the server confirmed a collection, and a reopening starts again from the player's
// next reward. Opened through the pop-up queue from the level window ("StageRewardView") and from the
// settlement ("BattleStageRewardView"), both the same controller.

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <vector>

#include "config/ItemDropBundle.h"
#include "config/StageConfig.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/framework/frame/PopupProperties.h"
#include "ui/framework/frame/ScreenController.h"
#include "ui/framework/list/UIListItemViewBase.h"
#include "ui/framework/list/UIListView.h"

// One milestone of the track; the first and last entries are empty ends that show nothing.
class StageRewardItemView : public Kestrum::UI::UIListItemViewBase {
    ENGINE_COMPONENT_DECLARED(StageRewardItemView)
public:
    engine::Ptr<engine::GameObject> m_Box;
    engine::Ptr<engine::GameObject> m_StageBox;
    engine::Ptr<engine::Text> m_WaveText;
    engine::Ptr<engine::Text> m_StageText;
    engine::Ptr<engine::GameObject> m_SelectedBg;
    engine::Ptr<engine::Transform> m_ItemParent;
    engine::Vector3 unSelectedScale{0.8f, 0.8f, 1.0f};

    void OnCommitData(const Kestrum::UI::ListItemPtr& item) override;
    void OnItemSelect() override;
    void OnItemDeselect() override;

private:
    BOOST_DESCRIBE_CLASS(StageRewardItemView, (Kestrum::UI::UIListItemViewBase),
                         (m_Box, m_StageBox, m_WaveText, m_StageText, m_SelectedBg, m_ItemParent,
                          unSelectedScale),
                         (), ())
};

class StageRewardVC : public Ombrel::UIFramework::AWindowControllerT<StageRewardProperties> {
    ENGINE_COMPONENT_DECLARED(StageRewardVC)
public:
    engine::Ptr<Kestrum::UI::UIListView> m_ListView;
    engine::Ptr<engine::Button> m_BackBtn;
    engine::Ptr<engine::Button> m_GetBtn;
    engine::Ptr<engine::Button> m_GetBtn2;
    engine::Ptr<engine::Button> m_DoubleBtn;
    engine::Ptr<engine::GameObject> m_BtnBox;
    engine::Ptr<engine::GameObject> m_GetGroup;
    engine::Ptr<engine::GameObject> m_GetDoubleGroup;
    engine::Ptr<engine::Text> m_AchieveText;
    engine::Ptr<engine::Text> m_TipsText;
    engine::Ptr<engine::Transform> m_RewardRoot;
    engine::Ptr<engine::GameObject> m_RewardCellTemplate;

    // The list position of the reward shown, equal to its id.
    int32_t curSelectItemIndex = 0;
    StageConfig::StageRewardPtr curStageRewardTemp;
    int32_t stageIndex = 0;  // 1-based
    int32_t waveIndex = 0;   // 1-based
    float scrolledValue = 0.0f;
    std::vector<QVConfig::ItemDropBundle> rewardList;

    // Every reward collected: the position is past the last reward row.
    bool AllCollected() const;
    // Whether the reward shown can be collected now (its wave reached).
    bool collectable() const { return collectable_; }
    // The normalised scroll position that centres entry i in the viewport.
    engine::Vector2 CentrePosition(int32_t index) const;

    void OnBackBtnClick();
    void OnGetBtnClick();
    void OnDoubleBtnClick();
    void OnStageRewardCollected(int32_t nextId, const std::vector<QVConfig::ItemDropBundle>& bundles,
                                bool byRv);

protected:
    void OnPropertiesSet() override;
    void WhileHiding() override;
    void OnDestroy() override;

private:
    void ShowMilestone();
    void ShowRewards();
    void MoveToNext();
    void Listen(bool on);
    void SetButtonsInteractable(bool on);

    bool collectable_ = false;
    bool listInited_ = false;
    engine::TweenPtr scrollTween_;

    BOOST_DESCRIBE_CLASS(StageRewardVC, (Ombrel::UIFramework::AWindowControllerT<StageRewardProperties>),
                         (m_ListView, m_BackBtn, m_GetBtn, m_GetBtn2, m_DoubleBtn, m_BtnBox, m_GetGroup,
                          m_GetDoubleGroup, m_AchieveText, m_TipsText, m_RewardRoot, m_RewardCellTemplate),
                         (), ())
};
