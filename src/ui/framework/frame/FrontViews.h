#pragma once

#include <any>
#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/ConfigEvents.h"
#include "config/ItemDropBundle.h"
#include "config/ItemViewInfo.h"
#include "engine/core/Event.h"
#include "foundation/NotificationEvents.h"
#include "foundation/ProgressCollection.h"
#include "ui/framework/frame/ScreenInterfaces.h"
#include "ui/framework/frame/ViewConst.h"

// The property records of the UI front's and the common screens. The screens themselves come from their
// templates under "UIPrefabs/Views/". The records of the permanent panels point at events their owner keeps
// (the UI front, the guide): the owner raises them later instead of opening the panel again.

// The running battle's state record of the stage flow; the UI front only passes it on.
namespace Veltrane::Data {
class BattleData;
}
using BattleData = Veltrane::Data::BattleData;

// The three tip events of the UI front, for the tips panel to listen to: a language key, a key with its
// format arguments, ready text.
class TipsTextProperties : public Ombrel::UIFramework::PanelProperties {
public:
    Veltrane::BattleCore::StringEvent* ShowTipsAction = nullptr;
    Veltrane::BattleCore::StringFormatEvent* ShowTipsActionByArgs = nullptr;
    Veltrane::BattleCore::StringEvent* ShowTipsContentAction = nullptr;
    BOOST_DESCRIBE_CLASS(TipsTextProperties, (Ombrel::UIFramework::PanelProperties), (), (), ())
};

// Start value and increase.
class CombatPowerChangeProperties : public Ombrel::UIFramework::PanelProperties {
public:
    Veltrane::BattleCore::CombatPowerChangeEvent* OnCombatPowerChange = nullptr;
    BOOST_DESCRIBE_CLASS(CombatPowerChangeProperties, (Ombrel::UIFramework::PanelProperties), (), (), ())
};

// The guide's pointer: where to point (world position, Euler angles), and hide it.
class GuideProperties : public Ombrel::UIFramework::PanelProperties {
public:
    Veltrane::BattleCore::ShowGuideEvent* ShowGuide = nullptr;
    engine::Event<>* HideGuide = nullptr;
    BOOST_DESCRIBE_CLASS(GuideProperties, (Ombrel::UIFramework::PanelProperties), (), (), ())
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
    // The opener's.
    std::function<void()> m_CloseAction;
    // Hides the loading panel; without it the close button does nothing.
    std::function<void()> m_CloseLoadingPage;
    BOOST_DESCRIBE_CLASS(LoadingProperties, (Ombrel::UIFramework::PanelProperties), (m_CloseType), (), ())
};

class BattleSceneLoadingProperties : public Ombrel::UIFramework::PanelProperties {
public:
    std::shared_ptr<Veltrane::Data::BattleData> battleData;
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
// The scripts' dialog reads the record by its field names.
BOOST_DESCRIBE_STRUCT(DialogViewParamDef, (),
                      (content, title, confirmBtnText, confirmBtnUpperText, cancelBtnText, confirmCallback,
                       cancelCallback, needCancel, cellList))

// The confirmation dialog opened as a native window, with optional reward cells.
class DialogViewProperties : public Ombrel::UIFramework::WindowProperties {
public:
    std::string title;
    std::string content;
    std::function<void()> confirmCallback;
    std::function<void()> cancelCallback;
    bool needCancel = false;
    std::vector<QVConfig::ItemDropBundle> cellList;
    BOOST_DESCRIBE_CLASS(DialogViewProperties, (Ombrel::UIFramework::WindowProperties),
                         (title, content, needCancel), (), ())
};

class ConfirmationPopupProperties : public Ombrel::UIFramework::WindowProperties {
public:
    std::string Title, Message, ConfirmButtonText, CancelButtonText;
    std::function<void()> CancelAction;
    std::function<void()> ConfirmAction;
    ConfirmationPopupProperties() = default;
    ConfirmationPopupProperties(std::string title, std::string message, std::string confirmText,
                                std::function<void()> confirm, std::string cancelText,
                                std::function<void()> cancel)
        : Title(std::move(title)),
          Message(std::move(message)),
          ConfirmButtonText(std::move(confirmText)),
          CancelButtonText(std::move(cancelText)),
          CancelAction(std::move(cancel)),
          ConfirmAction(std::move(confirm)) {}
    BOOST_DESCRIBE_CLASS(ConfirmationPopupProperties, (Ombrel::UIFramework::WindowProperties), (), (), ())
};
