#pragma once

// The daily missions window: the day's missions with their progress; a finished mission's points are
// collected with its button. The points fill a bar of 100 along which reward boxes sit; a box whose
// threshold is reached opens once a day through the scripts' chest opening, and its rewards are shown
// when the chest's answer comes. Both claims wait for a server-verified clock. A countdown shows the time
// to the reset at local midnight.

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/DailyMissionConfig.h"
#include "config/ItemBundle.h"
#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/math/AnimationCurve.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/TransArg.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/ScreenController.h"
#include "ui/framework/list/UIListItemViewBase.h"
#include "ui/framework/list/UIListView.h"
#include "ui/screens/common/CoinFlyingAnim.h"

// One mission row.
class DailyMissionItemView : public Kestrum::UI::UIListItemViewBase {
    ENGINE_COMPONENT_DECLARED(DailyMissionItemView)
public:
    struct CustomData {
        Veltrane::Data::DailyMissionConfig::MissionPtr def;
        int32_t completeCount = 0;
        bool isAlreadyGet = false;
    };
    using DataPtr = std::shared_ptr<CustomData>;

    engine::Ptr<engine::Text> m_PointText;
    engine::Ptr<engine::Text> m_NameText;
    engine::Ptr<engine::Slider> m_ProgressSlider;
    engine::Ptr<engine::Button> m_GetBtn;
    engine::Ptr<engine::GameObject> m_CantGet;
    engine::Ptr<engine::GameObject> m_AlreadyGet;

    void OnCommitData(const Kestrum::UI::ListItemPtr& item) override;
    void OnDataPropertyChanged(const std::string& key, const std::any& newValue,
                               const std::any& oldValue) override;
    void OnGetBtnClick();

private:
    void Display();
    DataPtr Row() const;

    bool bound_ = false;

    BOOST_DESCRIBE_CLASS(DailyMissionItemView, (Kestrum::UI::UIListItemViewBase),
                         (m_PointText, m_NameText, m_ProgressSlider, m_GetBtn, m_CantGet, m_AlreadyGet), (),
                         ())
};

// One reward box along the points bar.
class DailyMissionBoxView : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(DailyMissionBoxView)
public:
    engine::Ptr<engine::Button> btn;
    engine::Ptr<engine::Image> boxIcon;
    engine::Ptr<engine::Text> countText;
    engine::Ptr<engine::GameObject> eff;  // optional

    Veltrane::Data::DailyMissionConfig::RewardPtr def;
    engine::TweenPtr tweener;  // the shake, made on first need

    BOOST_DESCRIBE_CLASS(DailyMissionBoxView, (engine::MonoBehaviour), (btn, boxIcon, countText, eff), (), ())
};

class DailyMissionVC : public Ombrel::UIFramework::AWindowControllerT<DailyMissionProperties> {
    ENGINE_COMPONENT_DECLARED(DailyMissionVC)
public:
    engine::Ptr<engine::Button> m_CloseBtn;
    engine::Ptr<Kestrum::UI::UIListView> m_ListView;
    engine::Ptr<engine::Text> m_RemainResetTimeText;
    engine::Ptr<engine::Text> m_MissionPointText;
    engine::Ptr<engine::Slider> m_MissionPointProgress;
    std::shared_ptr<engine::Sprite> m_ClosedBoxSprite;
    std::shared_ptr<engine::Sprite> m_OpenedBoxSprite;
    std::shared_ptr<engine::Sprite> m_LastClosedBoxSprite;
    std::shared_ptr<engine::Sprite> m_LastOpenedBoxSprite;
    engine::AnimationCurve m_ShakeCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Ptr<CoinFlyingAnim> flyingAnim;
    engine::Ptr<engine::Transform> fromTrans;
    engine::Ptr<engine::Transform> toTrans;
    engine::Ptr<engine::GameObject> m_TipsWindowObj;
    engine::Ptr<engine::Text> m_TipsTitleText;
    engine::Ptr<Kestrum::UI::UIListView> m_RewardPreviewListView;
    engine::Ptr<engine::Button> m_TipsWindowCloseBtn;
    // One per box, paired with the box table's keys in order.
    std::vector<engine::Ptr<DailyMissionBoxView>> missionRewardItemViews;
    int32_t quantity = 10;
    float duration = 0.6f;
    float blastDuration = 0.1f;
    float interval = 0.01f;

    int32_t m_CurMissionPoint = 0;
    int32_t m_TotalMissionPoint = 100;
    engine::DateTime m_Tomorrow;
    std::vector<DailyMissionItemView::DataPtr> sortNoGetedList;
    std::vector<DailyMissionItemView::DataPtr> sortGetedList;

    // A box can be opened by its records: not opened today and its chest has opens left.
    bool OpenableByState(const DailyMissionBoxView& box);
    // "hh:mm" to the next midnight, the hours not capped at a day.
    static std::string RemainText(engine::TimeSpan span);
    // The local date after `now` at 00:00:00.
    static engine::DateTime NextMidnight(engine::DateTime now);

    void CloseWindow();
    void OnBoxClick(DailyMissionBoxView* box);
    void OnMissionPointGeted(TransArg missionId);
    void OnTick(TransArg utcSec);
    void OnDayChanged(int32_t days);
    void OnDailyMissionRewardGeted(int32_t chestId, const std::vector<QVConfig::ItemBundle>& bundles);
    void RefreshBoxes();
    void HideTips();

protected:
    void AddListeners() override;
    void OnPropertiesSet() override;
    void WhileHiding() override;
    void OnDestroy() override;

private:
    void BuildMissionList();
    void WriteCountDown();
    void Listen(bool on);
    void Subscribe();
    void Unsubscribe();
    engine::Routine RewardRoutine(int32_t chestId, std::vector<QVConfig::ItemBundle> bundles);

    bool listInited_ = false;
    bool previewInited_ = false;
    std::shared_ptr<IModelProxy> subscribed_;
    Veltrane::BattleCore::DailyMissionRewardGeted* rewardEvent_ = nullptr;
    engine::Event<int32_t>* dayEvent_ = nullptr;

    BOOST_DESCRIBE_CLASS(DailyMissionVC, (Ombrel::UIFramework::AWindowControllerT<DailyMissionProperties>),
                         (m_CloseBtn, m_ListView, m_RemainResetTimeText, m_MissionPointText,
                          m_MissionPointProgress, m_ClosedBoxSprite, m_OpenedBoxSprite, m_LastClosedBoxSprite,
                          m_LastOpenedBoxSprite, m_ShakeCurve, flyingAnim, fromTrans, toTrans,
                          m_TipsWindowObj, m_TipsTitleText, m_RewardPreviewListView, m_TipsWindowCloseBtn,
                          missionRewardItemViews, quantity, duration, blastDuration, interval),
                         (), ())
};
