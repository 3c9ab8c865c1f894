#pragma once

// The properties records of the battle screens: the battle window, its pause menu, the revival offer, the
// settlement, the in-battle equipment detail, and the panels of the skill-card rewards and the endless
// mode. The screen binder fills most fields from the stage controller and its battle data while a battle
// is set up (ViewConst::Bind, ViewConst::BindForPanel); the openers add the values of the occasion.

#include <boost/describe/class.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/core/BattleSeams.h"
#include "battle/core/BattleUnitEvents.h"
#include "config/ConfigEvents.h"
#include "config/EquipData.h"
#include "config/ItemDropBundle.h"
#include "config/OtherConfig.h"
#include "config/StageData.h"
#include "foundation/NotificationEvents.h"
#include "stage/IBattleSkillSelector.h"
#include "ui/framework/frame/ScreenInterfaces.h"
#include "ui/framework/frame/UIUtil.h"
#include "ui/framework/frame/ViewConst.h"

class IModelProxy;
class BattleStarShopConfig;
class BattleConfig;
struct UltimateSkillData;
struct InternalSkillData;
namespace engine {
class Camera;
class Canvas;
}  // namespace engine
namespace Veltrane::Data {
class BattleData;
class EquipConfig;
}  // namespace Veltrane::Data

namespace battleviews {
using SkillPtr = IBattleSkillSelector::SkillPtr;
using SkillDic = IBattleSkillSelector::SkillDic;
using CompEntity = QVConfig::EquipData::CompEntity;
using BattleDataPtr = std::shared_ptr<Veltrane::Data::BattleData>;
// The player's switches as the settings and the pause menu read and store them.
using GetSwitch = std::function<bool()>;
using SetSwitch = std::function<void(bool)>;
}  // namespace battleviews

// The battle window.
class BattleVCProperties : public Ombrel::UIFramework::WindowProperties {
public:
    int32_t setCount = 0;
    // The highest wave of the stage's record; 0 without a record.
    int32_t userTopWave = 0;
    // Opens the pause menu with a freshly bound record.
    std::function<void()> menuEvent;
    std::function<void(float, float)> shakeCameraAction;
    std::function<void()> enterBattleAction;
    Veltrane::BattleCore::IntEvent* battleState = nullptr;
    Veltrane::BattleCore::BoolEvent* runawayState = nullptr;
    Veltrane::BattleCore::BattleWaveEvent* waveInfo = nullptr;
    Veltrane::BattleCore::BattleUnitEvent* showInfo = nullptr;
    BattleEvents::HPChangedEvent* hpInfo = nullptr;
    BattleEvents::DamageDodgedEvent* damageDodgedInfo = nullptr;
    BattleEvents::FuryTimeEvent* onFuryTimeChanged = nullptr;
    std::function<void(UltimateSkillData*)> releaseUltimateSkillAction;
    std::function<void(InternalSkillData*)> releaseActiveSkillAction;
    IBattleManager* battleManager = nullptr;
    battleviews::BattleDataPtr battleData;
    engine::Camera* worldCamera = nullptr;
    engine::Camera* uiCamera = nullptr;
    engine::Canvas* uiCanvas = nullptr;
    std::shared_ptr<IModelProxy> userDataProxy;

    BOOST_DESCRIBE_CLASS(BattleVCProperties, (Ombrel::UIFramework::WindowProperties), (setCount, userTopWave),
                         (), ())
};

// The pause menu.
class BattleMenuProperties : public Ombrel::UIFramework::WindowProperties {
public:
    std::function<void(bool)> setPause;
    // The battling skills taken so far.
    std::function<std::vector<battleviews::SkillPtr>()> getReward;
    battleviews::GetSwitch getMusic;
    battleviews::SetSwitch setMusic;
    battleviews::GetSwitch getSound;
    battleviews::SetSwitch setSound;
    battleviews::GetSwitch getShake;
    battleviews::SetSwitch setShake;
    battleviews::GetSwitch getShowDmg;
    battleviews::SetSwitch setShowDmg;
    // Gives the battle up.
    std::function<bool()> exit;
    StageData::StageType stageType = StageData::StageType::Normal;
    std::function<void(std::vector<battleviews::CompEntity>&)> getEquipData;

    BOOST_DESCRIBE_CLASS(BattleMenuProperties, (Ombrel::UIFramework::WindowProperties), (), (), ())
};

// The victory and the failure settlement.
class BattleSettleProperties : public Ombrel::UIFramework::WindowProperties {
public:
    std::shared_ptr<IModelProxy> userData;
    battleviews::BattleDataPtr battleData;
    // Extra rewards listed beside the battle's drops; none for a failure.
    std::optional<std::vector<QVConfig::ItemDropBundle>> stageRewardItems;
    std::vector<UICommon::BattleSettleItem> settleItems;
    std::function<OtherConfig::UserLevelPtr(int32_t)> GetUserLevelTemplate;
    std::function<void()> returnAction;
    std::function<void()> restartAction;
    StageData::StageType stageType = StageData::StageType::Normal;

    // The wave reached (the current wave's number); 0 without battle data.
    int32_t waveCount() const;

    BOOST_DESCRIBE_CLASS(BattleSettleProperties, (Ombrel::UIFramework::WindowProperties), (), (), ())
};

// The revival offer.
class BattleRevivalProperties : public Ombrel::UIFramework::WindowProperties {
public:
    std::function<bool()> ShowGameOverView;
    std::function<bool(float)> FreeRevivalPlayer;
    std::function<bool()> DiamondRevivalPlayer;
    // Set: the extra (free) revival is offered; unset: the diamond and video revivals.
    int32_t flag = 0;
    float revivalHpPct = 0.0f;

    BOOST_DESCRIBE_CLASS(BattleRevivalProperties, (Ombrel::UIFramework::WindowProperties),
                         (flag, revivalHpPct), (), ())
};

// The equipment detail opened from the pause menu.
class BattleEquipDetailProperties : public Ombrel::UIFramework::WindowProperties {
public:
    std::shared_ptr<IModelProxy> userData;
    std::shared_ptr<Veltrane::Data::EquipConfig> equipConfig;
    std::shared_ptr<BattleConfig> skillConfig;
    battleviews::CompEntity compEntity;

    BOOST_DESCRIBE_CLASS(BattleEquipDetailProperties, (Ombrel::UIFramework::WindowProperties), (), (), ())
};

// The skill-card reward panels (plain, surprise and multiple choice).
class BattleRewardProperties : public Ombrel::UIFramework::PanelProperties {
public:
    battleviews::BattleDataPtr battleData;
    std::function<void(int32_t, int32_t, battleviews::SkillDic&)> selectBattleSkills;
    std::function<void(int32_t, int32_t, const std::vector<int32_t>&, battleviews::SkillDic&)>
        selectBattleSkillsByExcludes;
    int32_t currWave = 0;
    std::function<bool(int32_t, battleviews::SkillPtr)> selectedReward;
    std::function<void(const battleviews::SkillDic&, const std::string&)> selectedMultiReward;
    int32_t currStageIndex = 0;
    // The battle level at the time it is read.
    ViewConst::ViewDataIntDelegate LEVEL;
    RewardSource source{};

    BOOST_DESCRIBE_CLASS(BattleRewardProperties, (Ombrel::UIFramework::PanelProperties),
                         (currWave, currStageIndex), (), ())
};

// The doubled-card offer.
class BattleRewardMoreProperties : public Ombrel::UIFramework::PanelProperties {
public:
    int32_t doubleCardId = 0;
    battleviews::SkillPtr DoubleSkill;
    std::function<void(int32_t, battleviews::SkillPtr)> doubleReward;
    std::function<void()> SkipDoubleReward;

    BOOST_DESCRIBE_CLASS(BattleRewardMoreProperties, (Ombrel::UIFramework::PanelProperties), (doubleCardId),
                         (), ())
};

// The endless mode's equipment pick.
class InfiniteBattleRewardProperties : public Ombrel::UIFramework::PanelProperties {
public:
    std::function<void(const battleviews::CompEntity&)> confirmSelectEquip;
    std::function<void(std::vector<battleviews::CompEntity>&)> getRandomEquips;

    BOOST_DESCRIBE_CLASS(InfiniteBattleRewardProperties, (Ombrel::UIFramework::PanelProperties), (), (), ())
};

// The endless mode's shop.
class InfiniteBattleShopProperties : public Ombrel::UIFramework::PanelProperties {
public:
    std::function<void(int32_t, int32_t, battleviews::SkillDic&)> SelectBattleSkills;
    std::function<void(std::vector<battleviews::CompEntity>&)> GetUpgradeableEquipEntities;
    std::function<void(const battleviews::CompEntity&, bool)> UpgradeEquipEntity;
    std::function<void(int32_t, std::vector<battleviews::CompEntity>&)> SelectEquipEntities;
    std::function<void(const battleviews::CompEntity&, bool)> UseEquipEntity;
    battleviews::BattleDataPtr battleData;
    std::function<void()> FinishBattleShop;
    std::shared_ptr<BattleStarShopConfig> battleShopConfig;
    std::shared_ptr<IModelProxy> userDataProxy;

    BOOST_DESCRIBE_CLASS(InfiniteBattleShopProperties, (Ombrel::UIFramework::PanelProperties), (), (), ())
};
