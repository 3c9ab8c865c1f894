#pragma once

// The endless mode's milestone preview, opened from the activity hall: a scrolling list of the rewards
// given at wave milestones, one row per milestone with its rewards' faces and counts.

#include <boost/describe/class.hpp>
#include <cstdint>
#include <vector>

#include "config/ItemDropBundle.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/ScreenController.h"
#include "ui/framework/list/UIListItemViewBase.h"
#include "ui/framework/list/UIListView.h"

// One milestone row: its wave and a copy of the reward template per reward (image as the template's
// second child, text as its third).
class InfiniteRewardPreviewItemView : public Kestrum::UI::UIListItemViewBase {
    ENGINE_COMPONENT_DECLARED(InfiniteRewardPreviewItemView)
public:
    engine::Ptr<engine::Text> m_LevelText;
    engine::Ptr<engine::Transform> m_RewardGroup;
    engine::Ptr<engine::GameObject> m_RewardItem;

    std::vector<engine::Ptr<engine::GameObject>> m_RewardItemObjs;

    void OnCommitData(const Kestrum::UI::ListItemPtr& item) override;

    // The count a reward shows: items and equipment their own, a fighter always one.
    static int32_t ShownCount(const QVConfig::ItemDropBundle& reward);

private:
    void ShowReward(const QVConfig::ItemDropBundle& reward);

    BOOST_DESCRIBE_CLASS(InfiniteRewardPreviewItemView, (Kestrum::UI::UIListItemViewBase),
                         (m_LevelText, m_RewardGroup, m_RewardItem), (), ())
};

class InfiniteRewardPreviewView : public Ombrel::UIFramework::AWindowControllerT<InfiniteRewardPreviewProperties> {
    ENGINE_COMPONENT_DECLARED(InfiniteRewardPreviewView)
public:
    engine::Ptr<engine::Button> m_SureBtn;
    engine::Ptr<Kestrum::UI::UIListView> m_List;

    void CloseWindow();

protected:
    void OnPropertiesSet() override;

private:
    bool listInited_ = false;

    BOOST_DESCRIBE_CLASS(InfiniteRewardPreviewView,
                         (Ombrel::UIFramework::AWindowControllerT<InfiniteRewardPreviewProperties>),
                         (m_SureBtn, m_List), (), ())
};
