#pragma once

// The records of the screens the start-up pop-up queue and the settlement queue open: the seven-day login,
// the fighter poster and rate-up offers, the stage-unlock notice, the level-up and stage-reward windows,
// the rate window and the activity tips. The hub's openers set the fields of the occasion and bind the rest.

#include <boost/describe/class.hpp>
#include <cstdint>
#include <functional>
#include <memory>

#include "config/OtherConfig.h"
#include "config/StageConfig.h"
#include "ui/framework/frame/ScreenInterfaces.h"

class IModelProxy;
class BaseConfig;
class SevenDaysLoginConfig;
namespace Veltrane::Data {
class EquipConfig;
}
namespace Veltrane::BattleCore {
class ChangeNavigationByEvent;
}

class SevenDaysLoginProperties : public Ombrel::UIFramework::WindowProperties {
public:
    std::shared_ptr<IModelProxy> userData;
    std::shared_ptr<SevenDaysLoginConfig> sevenDaysConfig;
    BOOST_DESCRIBE_CLASS(SevenDaysLoginProperties, (Ombrel::UIFramework::WindowProperties), (), (), ())
};

class FighterPosterVCProperties : public Ombrel::UIFramework::WindowProperties {
public:
    BOOST_DESCRIBE_CLASS(FighterPosterVCProperties, (Ombrel::UIFramework::WindowProperties), (), (), ())
};

// The notice of a newly opened stage (a panel).
class StageUnlockProperties : public Ombrel::UIFramework::PanelProperties {
public:
    StageConfig::ConfPtr st;
    BOOST_DESCRIBE_CLASS(StageUnlockProperties, (Ombrel::UIFramework::PanelProperties), (), (), ())
};

class PlayerUpgradeProperties : public Ombrel::UIFramework::WindowProperties {
public:
    int32_t oldPlayerLv = 0;
    int32_t newPlayerLv = 0;
    std::shared_ptr<BaseConfig> baseConfig;
    std::shared_ptr<IModelProxy> userData;
    std::function<OtherConfig::UserLevelPtr(int32_t)> GetUserLevelTemplate;
    BOOST_DESCRIBE_CLASS(PlayerUpgradeProperties, (Ombrel::UIFramework::WindowProperties),
                         (oldPlayerLv, newPlayerLv), (), ())
};

class StageRewardProperties : public Ombrel::UIFramework::WindowProperties {
public:
    std::shared_ptr<BaseConfig> baseConfig;
    std::shared_ptr<StageConfig> stageConfig;
    std::shared_ptr<IModelProxy> userData;
    std::function<bool(bool, bool)> changeNavigationBarState;
    // 0: opened from the level window; otherwise from the settlement.
    int32_t displayScene = 0;
    BOOST_DESCRIBE_CLASS(StageRewardProperties, (Ombrel::UIFramework::WindowProperties), (displayScene), (),
                         ())
};

class RateMeProperties : public Ombrel::UIFramework::WindowProperties {
public:
    std::shared_ptr<Veltrane::Data::EquipConfig> equipConfig;
    std::shared_ptr<BaseConfig> baseConfig;
    std::shared_ptr<IModelProxy> userData;
    BOOST_DESCRIBE_CLASS(RateMeProperties, (Ombrel::UIFramework::WindowProperties), (), (), ())
};

class ActivityTipsProperties : public Ombrel::UIFramework::WindowProperties {
public:
    Veltrane::BattleCore::ChangeNavigationByEvent* changeNavigationByEvent = nullptr;
    BOOST_DESCRIBE_CLASS(ActivityTipsProperties, (Ombrel::UIFramework::WindowProperties), (), (), ())
};
