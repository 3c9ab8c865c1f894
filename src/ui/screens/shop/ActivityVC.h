#pragma once

// The activity hall: a fixed set of entries, each bound to an activity group of the activity table, with
// its name, free attempts left, entry cost or attempts to buy, reward preview, opening or closing
// count-down and, for a group of several activities, a difficulty drop-down. Its buttons hand the chosen
// activity to the activity controller (enter, sweep, reward preview). Two more cells open the scripts'
// dispatch and tower windows. Also here: the activity tips pop-up, which only closes, and the row of the
// scripts' ranking window.

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/ActivityConfig.h"
#include "config/TextLocalizationResolvers.h"
#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/PopupProperties.h"
#include "ui/framework/frame/ScreenController.h"
#include "ui/framework/list/UIListItemViewBase.h"
#include "ui/framework/list/UIListView.h"
#include "ui/framework/widgets/ButtonPlus.h"
#include "ui/framework/widgets/SmallWidgets.h"

class BattleModel;
class CombatPowerModel;

// One entry's controls. The texts marked optional, the reward container, the recommended power and the
// sweep button may be absent.
class ActivityItemView : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(ActivityItemView)
public:
    int32_t id = 0;  // the activity group of the entry
    engine::Ptr<engine::GameObject> cont;
    engine::Ptr<engine::Text> nameText;
    engine::Ptr<engine::Text> descText;
    engine::Ptr<engine::Text> closeTimeText;
    engine::Ptr<engine::Text> openTimeText;
    engine::Ptr<engine::Text> remainCountText;    // optional
    engine::Ptr<engine::Text> rewardTitleText;    // optional
    engine::Ptr<engine::Text> purchaseCountText;  // optional
    engine::Ptr<engine::Text> enterText;
    engine::Ptr<engine::Text> enterConsumeText;
    engine::Ptr<engine::Text> diffTitleText;
    engine::Ptr<engine::Text> diffDescText;
    engine::Ptr<engine::GameObject> enterConsumeGroup;
    engine::Ptr<engine::GameObject> redPoint;
    engine::Ptr<engine::Transform> unopenCont;
    engine::Ptr<engine::Transform> rewardCont;  // optional
    engine::Ptr<engine::Transform> diffLevelDdAnchor;
    engine::Ptr<RecommendPowerView> recommendPowerView;  // optional
    engine::Ptr<ButtonPlus> enterButton;
    engine::Ptr<ButtonPlus> rewardPreviewButton;
    engine::Ptr<ButtonPlus> diffLevelBtn;
    engine::Ptr<ButtonPlus> sweepButton;  // optional
    engine::Ptr<engine::Image> sweepIcon;
    engine::Ptr<engine::Text> sweepText;

    BOOST_DESCRIBE_CLASS(ActivityItemView, (engine::MonoBehaviour),
                         (id, cont, nameText, descText, closeTimeText, openTimeText, remainCountText,
                          rewardTitleText, purchaseCountText, enterText, enterConsumeText, diffTitleText,
                          diffDescText, enterConsumeGroup, redPoint, unopenCont, rewardCont,
                          diffLevelDdAnchor, recommendPowerView, enterButton, rewardPreviewButton,
                          diffLevelBtn, sweepButton, sweepIcon, sweepText),
                         (), ())
};

// A difficulty of the drop-down: the item's caption and content are language keys, its tag the activity.
class ActivityDiffLevelItemView : public Kestrum::UI::UIListItemViewBase {
    ENGINE_COMPONENT_DECLARED(ActivityDiffLevelItemView)
public:
    engine::Ptr<engine::Text> m_TitleText;
    engine::Ptr<engine::Text> m_DescText;
    engine::Ptr<engine::GameObject> m_highlightImage;
    engine::Color m_LockedColor{0.5f, 0.5f, 0.5f, 0.5f};

    void OnCommitData(const Kestrum::UI::ListItemPtr& item) override;
    void OnItemSelect() override;
    void OnItemDeselect() override;
    // A locked difficulty shows in its locked colour, not faded.
    float NoninteractableAlpha() const override { return 1.0f; }

protected:
    void Awake() override;

private:
    engine::Color titleColor_{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color descColor_{1.0f, 1.0f, 1.0f, 1.0f};

    BOOST_DESCRIBE_CLASS(ActivityDiffLevelItemView, (Kestrum::UI::UIListItemViewBase),
                         (m_TitleText, m_DescText, m_highlightImage, m_LockedColor), (), ())
};

// A row of the scripts' ranking window.
class RankListItemView : public Kestrum::UI::UIListItemViewBase {
    ENGINE_COMPONENT_DECLARED(RankListItemView)
public:
    struct CustomData {
        std::string id;
        int32_t lv = 0;
        int64_t power = 0;
        int32_t rank = 0;
        int32_t headId = 0;
    };

    engine::Ptr<engine::GameObject> m_Top3BG;
    engine::Ptr<engine::GameObject> m_OtherBG;
    engine::Ptr<engine::Image> m_RankImg;
    engine::Ptr<engine::Text> m_RankText;
    engine::Ptr<engine::Image> m_HeadImg;
    engine::Ptr<engine::Text> m_IDText;
    engine::Ptr<engine::Text> m_LvText;
    engine::Ptr<engine::Text> m_PowerText;
    // Ranks 1 to 3, then the one sprite of every other rank; names in the battle atlas.
    std::vector<std::string> m_RankSprite;

    void OnCommitData(const Kestrum::UI::ListItemPtr& item) override;
    // Row `index` (from 0) with its data.
    void Display(int32_t index, const CustomData& data);

    BOOST_DESCRIBE_CLASS(RankListItemView, (Kestrum::UI::UIListItemViewBase),
                         (m_Top3BG, m_OtherBG, m_RankImg, m_RankText, m_HeadImg, m_IDText, m_LvText,
                          m_PowerText, m_RankSprite),
                         (), ())
};

class ActivityVC : public Ombrel::UIFramework::AWindowControllerT<ActivityViewProperties> {
    ENGINE_COMPONENT_DECLARED(ActivityVC)
public:
    static constexpr engine::Vector2 kEnterSizeWithoutSweep{365.0f, 110.0f};

    std::vector<engine::Ptr<ActivityItemView>> m_ItemViews;
    engine::Ptr<engine::Canvas> m_DiffLevelDropdown;
    engine::Ptr<Kestrum::UI::UIListView> m_DiffLevelListView;
    engine::Ptr<engine::GameObject> m_RewardItemPrefab;
    engine::Ptr<engine::Button> CloseBtn;
    // The spent enter button's look; the buttons' shared grey when the template sets none.
    std::shared_ptr<engine::Material> grayMat;
    engine::Ptr<engine::GameObject> dispatchEntryCell;
    engine::Ptr<engine::GameObject> towerEntryCell;

    engine::Canvas* rootCanvas = nullptr;
    engine::Button* blockerButton = nullptr;
    int32_t dropdownGroupId = 0;
    int32_t dropdownFirstActivId = 0;

    // Free attempts left and bought attempts of an activity's record (none counts as no entries).
    struct Counts {
        int32_t freeLeft = 0;
        int32_t bought = 0;
    };
    static Counts CountsOf(const ActivityData::Def& first, IModelProxy* proxy);
    // A count-down's three fields: whole hours (days folded in, not capped), minutes and seconds, each
    // padded to two digits; a span already run out shows zeros.
    static LocalizationArgs CountDownArgs(engine::TimeSpan left);

    void RefreshAllItems();
    void RefreshCountDowns();
    void RefreshEntryCells();
    void OnActivityCDUpdate(int32_t utcSec);
    void OnActivityInfosChanged();

    void OnEnterClick(int32_t groupId);
    void OnSweepClick(int32_t groupId);
    void OnRewardPreviewClick(int32_t groupId);
    void OnDiffLevelClick(int32_t groupId);
    // Closes the open drop-down; with a change, selects `activityId` in the drop-down's group.
    void CloseDropdown(bool changed, int32_t activityId);
    void CloseWindow();
    bool dropdownOpen() const { return blockerButton != nullptr; }

protected:
    void AddListeners() override;
    void RemoveListeners() override;
    void OnPropertiesSet() override;

private:
    void RefreshItem(ActivityItemView& view);
    void RefreshCountDown(ActivityItemView& view);
    void DisplayDifficulty(ActivityItemView& view, const ActivityData::Def& selected);
    void OnDropdownItemClick(const Kestrum::UI::ListItemPtr& item);
    bool IsUnlocked(const ActivityData::Def& def) const;
    ActivityConfig::GroupPtr GroupOf(int32_t groupId);
    ActivityItemView* EntryOf(int32_t groupId) const;
    void Subscribe(bool on);

    std::shared_ptr<BattleModel> battleModel;
    std::shared_ptr<CombatPowerModel> powerModel;
    std::shared_ptr<IModelProxy> listenedProxy_;
    Veltrane::BattleCore::ActivityCDEvent* listenedCD_ = nullptr;
    bool buttonsBound_ = false;
    bool listInited_ = false;

    BOOST_DESCRIBE_CLASS(ActivityVC, (Ombrel::UIFramework::AWindowControllerT<ActivityViewProperties>),
                         (m_ItemViews, m_DiffLevelDropdown, m_DiffLevelListView, m_RewardItemPrefab, CloseBtn,
                          grayMat, dispatchEntryCell, towerEntryCell),
                         (), ())
};

// The activity tips pop-up: its close and go buttons both close it.
class ActivityTipsVC : public Ombrel::UIFramework::AWindowControllerT<ActivityTipsProperties> {
    ENGINE_COMPONENT_DECLARED(ActivityTipsVC)
public:
    engine::Ptr<engine::Button> closeBtn;
    engine::Ptr<engine::Button> goBtn;

    void CloseWindow();

protected:
    void OnPropertiesSet() override;

private:
    bool bound_ = false;

    BOOST_DESCRIBE_CLASS(ActivityTipsVC, (Ombrel::UIFramework::AWindowControllerT<ActivityTipsProperties>),
                         (closeBtn, goBtn), (), ())
};
