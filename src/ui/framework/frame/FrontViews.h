#pragma once

#include <any>
#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigEvents.h"
#include "config/ItemDropBundle.h"
#include "config/ItemViewInfo.h"
#include "foundation/NotificationEvents.h"
#include "foundation/ProgressCollection.h"
#include "ui/framework/frame/ScreenInterfaces.h"

// The screen ids of the panels and windows the UI front opens, and the property records it opens them
// with. The panels and windows themselves come from their templates under "UIPrefabs/Views/".
struct ViewConst {
    static constexpr std::string_view VIEW_TIPSTEXT = "TipsTextView";
    static constexpr std::string_view VIEW_COMBAT_POWER_CHANGE = "CombatPowerChangeView";
    static constexpr std::string_view VIEW_FLY_ANIM = "FlyAnimPanelView";
    static constexpr std::string_view VIEW_WAITNETRESPONS = "WaitNetRespons";
    static constexpr std::string_view VIEW_LOADING = "LoadingView";
    static constexpr std::string_view BATTLE_SCENE_LOADING_VIEW = "BattleSceneLoading";
    static constexpr std::string_view VIEW_DIALOG = "DialogView";
    static constexpr std::string_view VIEW_GETREWARD = "GetRewardView";
};

// The running battle's state record of the stage flow; the UI front only passes it on.
class BattleData;

// The three tip events of the UI front, for the tips panel to listen to.
class TipsTextProperties : public Ombrel::UIFramework::PanelProperties {
public:
    Veltrane::BattleCore::StringEvent* ShowTipsAction = nullptr;
    Veltrane::BattleCore::StringFormatEvent* ShowTipsActionByArgs = nullptr;
    Veltrane::BattleCore::StringEvent* ShowTipsContentAction = nullptr;
    BOOST_DESCRIBE_CLASS(TipsTextProperties, (Ombrel::UIFramework::PanelProperties), (), (), ())
};

class CombatPowerChangeProperties : public Ombrel::UIFramework::PanelProperties {
public:
    Veltrane::BattleCore::CombatPowerChangeEvent* OnCombatPowerChange = nullptr;
    BOOST_DESCRIBE_CLASS(CombatPowerChangeProperties, (Ombrel::UIFramework::PanelProperties), (), (), ())
};

class FlyAnimPanelViewProperties : public Ombrel::UIFramework::PanelProperties {
public:
    Veltrane::BattleCore::FlyAnimEvent* OnFlyAnim = nullptr;
    BOOST_DESCRIBE_CLASS(FlyAnimPanelViewProperties, (Ombrel::UIFramework::PanelProperties), (), (), ())
};

class WaitNetResponsProperties : public Ombrel::UIFramework::PanelProperties {
public:
    BOOST_DESCRIBE_CLASS(WaitNetResponsProperties, (Ombrel::UIFramework::PanelProperties), (), (), ())
};

enum class LoadingCloseType : int32_t { CanNotClose = 0, CloseImmediately = 1, WaitTimeClose = 2 };
BOOST_DESCRIBE_ENUM(LoadingCloseType, CanNotClose, CloseImmediately, WaitTimeClose)

class LoadingProperties : public Ombrel::UIFramework::PanelProperties {
public:
    LoadingCloseType m_CloseType = LoadingCloseType::CanNotClose;
    std::function<void()> m_CloseAction;
    std::function<void()> m_CloseLoadingPage;
    BOOST_DESCRIBE_CLASS(LoadingProperties, (Ombrel::UIFramework::PanelProperties), (m_CloseType), (), ())
};

class BattleSceneLoadingProperties : public Ombrel::UIFramework::PanelProperties {
public:
    std::shared_ptr<BattleData> battleData;
    Common::IProgressCollection* progressCollection = nullptr;
    std::function<void()> onAnimationComplete;
    BOOST_DESCRIBE_CLASS(BattleSceneLoadingProperties, (Ombrel::UIFramework::PanelProperties), (), (), ())
};

enum class GetRewardSource : int32_t {
    Unknown = 0,
    DailyMissionComplete = 1,
    LuckLottery = 2,
    SevenDayLogin = 3
};
BOOST_DESCRIBE_ENUM(GetRewardSource, Unknown, DailyMissionComplete, LuckLottery, SevenDayLogin)

class GetRewardProperties : public Ombrel::UIFramework::WindowProperties {
public:
    std::vector<QVConfig::ItemDropBundle> itemDropBundles;
    GetRewardSource getRewardSource = GetRewardSource::Unknown;
    std::function<void()> closeCallback;
    std::vector<QVConfig::ItemBundle> itemBundles;
    std::vector<QVConfig::ItemViewInfo> itemViewInfos;
    BOOST_DESCRIBE_CLASS(GetRewardProperties, (Ombrel::UIFramework::WindowProperties), (getRewardSource), (),
                         ())
};

// What the script dialog window is opened with.
struct DialogViewParamDef {
    std::string content;
    std::string title;
    std::string confirmBtnText;
    std::string confirmBtnUpperText;
    std::string cancelBtnText;
    std::function<void()> confirmCallback;
    std::function<void()> cancelCallback;
    bool needCancel = false;
    std::vector<QVConfig::ItemViewInfo> cellList;
};
