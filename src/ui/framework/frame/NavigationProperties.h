#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <functional>
#include <memory>

#include "config/TalentConfig.h"
#include "engine/core/OrderedMap.h"
#include "foundation/NotificationEvents.h"
#include "ui/framework/frame/ScreenInterfaces.h"

class IModelProxy;
class IActorModel;
// Defined with the bar, whose tab type it carries; the bar's header includes this one.
namespace Veltrane::BattleCore {
class ChangeNavigationByEvent;
}

// What the navigation bar is shown with: the player's data, the hub's button and tab actions and the
// events through which the hub updates the bar while it stays shown.
class NavigationProperties : public Ombrel::UIFramework::PanelProperties {
public:
    std::shared_ptr<IModelProxy> usrData;
    std::shared_ptr<IActorModel> actorModel;
    std::function<void()> starPlusBtnAction;
    std::function<void()> diamondPlusBtnAction;
    std::function<void()> energyPlusBtnAction;
    // The tab index.
    std::function<void(int32_t)> tabValueChangedAction;
    // The seconds until the next energy point.
    Veltrane::BattleCore::EnergyEvent* onEnergyRcvrTimeUpdate = nullptr;
    // (info bar visible, tab row visible).
    Veltrane::BattleCore::NavigateViewStateEvent* onViewStateChanged = nullptr;
    // A mask of badge flags.
    Veltrane::BattleCore::ViewBadgeStateEvent* onViewBadgeStateChanged = nullptr;
    engine::OrderedMap<int32_t, TalentConfig::DefPtr> talentDefDic;
    std::function<void()> settingBtnAction;
    std::function<void()> mailBtnAction;
    Veltrane::BattleCore::CheckGuide* checkGuide = nullptr;
    Veltrane::BattleCore::ChangeNavigationByEvent* changeNavigationByEvent = nullptr;

    BOOST_DESCRIBE_CLASS(NavigationProperties, (Ombrel::UIFramework::PanelProperties), (), (), ())
};
