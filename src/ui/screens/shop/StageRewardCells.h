#pragma once

// The three small reward cells of the reward previews, list item views whose templates choose them: a
// reward row's face by its table icon (RewardConfItemView), a face with its name and equipment grade stars
// (PreviewRewardConf) and a gained reward with "+" and its rating stars (RewardViewItemInfo).

#include <boost/describe/class.hpp>
#include <optional>

#include "config/ItemDropBundle.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/list/UIListItemViewBase.h"

// Data: an ItemDropBundle. An item shows its row's icon from the battling atlas and its count, equipment
// its part's icon and its count, a fighter its icon and 1; any other kind leaves the cell as it was.
class RewardConfItemView : public Kestrum::UI::UIListItemViewBase {
    ENGINE_COMPONENT_DECLARED(RewardConfItemView)
public:
    engine::Ptr<engine::Image> m_Icon;
    engine::Ptr<engine::Text> m_CountText;

    void OnCommitData(const Kestrum::UI::ListItemPtr& item) override;

private:
    BOOST_DESCRIBE_CLASS(RewardConfItemView, (Kestrum::UI::UIListItemViewBase), (m_Icon, m_CountText), (), ())
};

// Data: an ItemDropBundle, shown by its item face: icon, "x" count, localised name and, for equipment,
// its grade in stars.
class PreviewRewardConf : public Kestrum::UI::UIListItemViewBase {
    ENGINE_COMPONENT_DECLARED(PreviewRewardConf)
public:
    engine::Ptr<engine::Image> m_Icon;
    engine::Ptr<engine::Text> m_CountText;
    engine::Ptr<engine::Text> m_NameText;
    engine::Ptr<engine::Transform> m_StarGroup;
    engine::Ptr<engine::Image> m_StarTemplate;

    void OnCommitData(const Kestrum::UI::ListItemPtr& item) override;

private:
    BOOST_DESCRIBE_CLASS(PreviewRewardConf, (Kestrum::UI::UIListItemViewBase),
                         (m_Icon, m_CountText, m_NameText, m_StarGroup, m_StarTemplate), (), ())
};

// Data: an ItemDropBundle when the list item's int tag is 1, else an ItemBundle taken as a drop bundle;
// shown by its item face with "+" and the count, and its rating in stars when it has one.
class RewardViewItemInfo : public Kestrum::UI::UIListItemViewBase {
    ENGINE_COMPONENT_DECLARED(RewardViewItemInfo)
public:
    engine::Ptr<engine::Image> m_Icon;
    engine::Ptr<engine::Text> m_CountText;
    engine::Ptr<engine::Transform> m_StarGroup;
    engine::Ptr<engine::Image> m_StarTemplate;

    // The bundle an item carries by its tag; none for anything else.
    static std::optional<QVConfig::ItemDropBundle> BundleOf(const Kestrum::UI::ListItem& item);

    void OnCommitData(const Kestrum::UI::ListItemPtr& item) override;

private:
    BOOST_DESCRIBE_CLASS(RewardViewItemInfo, (Kestrum::UI::UIListItemViewBase),
                         (m_Icon, m_CountText, m_StarGroup, m_StarTemplate), (), ())
};
