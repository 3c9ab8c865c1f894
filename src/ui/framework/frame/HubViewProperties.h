#pragma once

// The properties records of the hub's windows and panels: the level window, the navigation tabs' windows,
// the reward, energy and attempt windows, settings, the resume prompt, the gem windows, the console and
// the exit panel; the start-up pop-ups' records are in PopupProperties.h. ViewConst::Bind fills the fields
// of the records it knows from the model proxy, the configuration tables and the game controller; the
// hub's openers set the values of the occasion.

#include <boost/describe/class.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/ActivityConfig.h"
#include "config/ConfigEvents.h"
#include "config/EquipData.h"
#include "config/ItemBundle.h"
#include "config/ItemDef.h"
#include "config/ItemDropBundle.h"
#include "config/ItemViewInfo.h"
#include "config/OtherConfig.h"
#include "config/TalentConfig.h"
#include "data/RmtUserData.h"
#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"
#include "foundation/NotificationEvents.h"
#include "stage/LevelSelectProperties.h"
#include "ui/framework/frame/FrontViews.h"
#include "ui/framework/frame/PopupProperties.h"
#include "ui/framework/frame/ScreenInterfaces.h"

class IModelProxy;
class BaseConfig;
class StageConfig;
class DailyGiftConfig;
class SevenDaysLoginConfig;
class GemModel;
namespace GemData {
class GemEntity;
class GemGroupEntity;
}  // namespace GemData
namespace Veltrane::Data {
class EquipConfig;
class OpenChestConfig;
class OpenChestChanceConfig;
class StoreConfig;
class PurchaseConfig;
class DailyMissionConfig;
}  // namespace Veltrane::Data

namespace hubviews {
using GetSwitch = std::function<bool()>;
using SetSwitch = std::function<void(bool)>;
// (info bar visible, navigation tabs visible) -> true.
using ChangeNavigationBarState = std::function<bool(bool, bool)>;
using ShowRewardWindow = std::function<void(const std::vector<QVConfig::ItemDropBundle>&, GetRewardSource)>;
}  // namespace hubviews

// The level window. It carries the level record the stage also makes (the stage opens the level window
// at the end of the guide stage), so one binding serves both.
class LevelSelectWindowProperties : public Ombrel::UIFramework::WindowProperties,
                                    public LevelSelectProperties {
public:
    LevelSelectWindowProperties() = default;
    explicit LevelSelectWindowProperties(const LevelSelectProperties& fields)
        : LevelSelectProperties(fields) {}

    BOOST_DESCRIBE_CLASS(LevelSelectWindowProperties, (Ombrel::UIFramework::WindowProperties), (), (), ())
};

class TalentProperties : public Ombrel::UIFramework::WindowProperties {
public:
    std::shared_ptr<IModelProxy> userData;
    // The talent table's own maps.
    const engine::OrderedMap<int32_t, TalentConfig::SkillPtr>* talentSkillDic = nullptr;
    const engine::OrderedMap<int32_t, TalentConfig::DefPtr>* talentDefDic = nullptr;

    BOOST_DESCRIBE_CLASS(TalentProperties, (Ombrel::UIFramework::WindowProperties), (), (), ())
};

class ShopViewProperties : public Ombrel::UIFramework::WindowProperties {
public:
    std::shared_ptr<IModelProxy> userData;
    std::shared_ptr<Veltrane::Data::OpenChestConfig> openChestConfig;
    std::shared_ptr<Veltrane::Data::StoreConfig> storeConfig;
    std::shared_ptr<BaseConfig> baseConfig;
    std::shared_ptr<Veltrane::Data::PurchaseConfig> purchaseConfig;

    BOOST_DESCRIBE_CLASS(ShopViewProperties, (Ombrel::UIFramework::WindowProperties), (), (), ())
};

// The hangar window (nothing bound).
class FighterViewProperties : public Ombrel::UIFramework::WindowProperties {
public:
    BOOST_DESCRIBE_CLASS(FighterViewProperties, (Ombrel::UIFramework::WindowProperties), (), (), ())
};

// The activity hall. The activity controller's fields stay unset until one registers.
class ActivityViewProperties : public Ombrel::UIFramework::WindowProperties {
public:
    std::shared_ptr<IModelProxy> userData;
    std::shared_ptr<ActivityConfig> activityConfig;
    std::shared_ptr<StageConfig> stageConfig;
    // The current UTC second, on every second tick.
    Veltrane::BattleCore::ActivityCDEvent* onActivityCDUpdate = nullptr;
    // (activity id, sweep).
    std::function<void(int32_t, bool)> enterButtonClickAction;
    std::function<void(int32_t)> rewardPreviewButtonClickAction;
    hubviews::ChangeNavigationBarState changeNavigationBarState;

    BOOST_DESCRIBE_CLASS(ActivityViewProperties, (Ombrel::UIFramework::WindowProperties), (), (), ())
};

class SettingProperties : public Ombrel::UIFramework::WindowProperties {
public:
    hubviews::GetSwitch getMusic;
    hubviews::SetSwitch setMusic;
    hubviews::GetSwitch getSound;
    hubviews::SetSwitch setSound;
    hubviews::GetSwitch getShake;
    hubviews::SetSwitch setShake;
    hubviews::SetSwitch setShowDmg;
    hubviews::GetSwitch getShowDmg;
    std::function<std::string()> getLanguage;
    std::function<void(const std::string&)> setLanguage;
    // Opens the developer console.
    std::function<void()> backdoorOpenAction;
    std::vector<std::string> languageIds;
    std::vector<std::string> languageNames;
    std::string currLanguage;
    engine::Event<>* onChangeLanguage = nullptr;

    BOOST_DESCRIBE_CLASS(SettingProperties, (Ombrel::UIFramework::WindowProperties), (currLanguage), (), ())
};

class DailyGiftProperties : public Ombrel::UIFramework::WindowProperties {
public:
    std::shared_ptr<DailyGiftConfig> dailyGiftConfig;
    std::shared_ptr<IModelProxy> userData;

    BOOST_DESCRIBE_CLASS(DailyGiftProperties, (Ombrel::UIFramework::WindowProperties), (), (), ())
};

class UserFeedbackViewProperties : public Ombrel::UIFramework::WindowProperties {
public:
    std::shared_ptr<IModelProxy> userDataProxy;

    BOOST_DESCRIBE_CLASS(UserFeedbackViewProperties, (Ombrel::UIFramework::WindowProperties), (), (), ())
};

class LuckyLotteryProperties : public Ombrel::UIFramework::WindowProperties {
public:
    std::shared_ptr<IModelProxy> userData;
    std::shared_ptr<BaseConfig> baseConfig;
    std::shared_ptr<Veltrane::Data::OpenChestConfig> openChestConfig;
    std::shared_ptr<Veltrane::Data::OpenChestChanceConfig> openChestChanceConfig;
    hubviews::ChangeNavigationBarState changeNavigationBarState;
    hubviews::ShowRewardWindow ShowRewardWindow;

    BOOST_DESCRIBE_CLASS(LuckyLotteryProperties, (Ombrel::UIFramework::WindowProperties), (), (), ())
};

class DailyMissionProperties : public Ombrel::UIFramework::WindowProperties {
public:
    std::shared_ptr<Veltrane::Data::DailyMissionConfig> dailyMissionConfig;
    std::shared_ptr<IModelProxy> userData;
    Veltrane::BattleCore::DailyMissionRewardGeted* onDailyMissionRewardGeted = nullptr;
    hubviews::ChangeNavigationBarState changeNavigationBarState;
    hubviews::ShowRewardWindow ShowRewardWindow;

    BOOST_DESCRIBE_CLASS(DailyMissionProperties, (Ombrel::UIFramework::WindowProperties), (), (), ())
};

// The energy purchase window.
class BuyEnergyProperties : public Ombrel::UIFramework::WindowProperties {
public:
    std::shared_ptr<IModelProxy> userData;
    std::function<void()> getFreeEnergyFunc;
    std::function<void()> diamondEnergyFunc;
    // The seconds until the next energy point, on every second tick.
    Veltrane::BattleCore::EnergyEvent* onEnergyRcvrTimeUpdate = nullptr;
    std::function<int32_t()> GetEnergyRcvrRemaining;

    BOOST_DESCRIBE_CLASS(BuyEnergyProperties, (Ombrel::UIFramework::WindowProperties), (), (), ())
};

// The activity attempt purchase window.
class BuyActivityCountProperties : public Ombrel::UIFramework::WindowProperties {
public:
    std::shared_ptr<IModelProxy> userData;
    ActivityConfig::DefPtr activityDef;
    std::function<void(int32_t)> buyActivityFunc;

    BOOST_DESCRIBE_CLASS(BuyActivityCountProperties, (Ombrel::UIFramework::WindowProperties), (), (), ())
};

// The endless mode's milestone reward preview, opened from the activity hall (nothing bound).
class InfiniteRewardPreviewProperties : public Ombrel::UIFramework::WindowProperties {
public:
    std::shared_ptr<StageConfig> stageConfig;

    BOOST_DESCRIBE_CLASS(InfiniteRewardPreviewProperties, (Ombrel::UIFramework::WindowProperties), (), (), ())
};

// The equipment compose window (nothing bound).
class EquipComposeProperties : public Ombrel::UIFramework::WindowProperties {
public:
    BOOST_DESCRIBE_CLASS(EquipComposeProperties, (Ombrel::UIFramework::WindowProperties), (), (), ())
};

class FighterDetailProperties : public Ombrel::UIFramework::WindowProperties {
public:
    int32_t fighterId = 0;
    // The fighter's default (unowned) state without the upgrade parts; false from the fighters tab.
    bool isSuitPreview = false;

    BOOST_DESCRIBE_CLASS(FighterDetailProperties, (Ombrel::UIFramework::WindowProperties),
                         (fighterId, isSuitPreview), (), ())
};

// The read-only fighter window of a fighter's default state, opened by the scripts.
class FighterDetailPreviewProperties : public Ombrel::UIFramework::WindowProperties {
public:
    int32_t fighterId = 0;

    BOOST_DESCRIBE_CLASS(FighterDetailPreviewProperties, (Ombrel::UIFramework::WindowProperties), (fighterId), (),
                         ())
};

// The fighter show window: the fighter whose show setting plays, and whether the player's fighter shows
// in its transformed form (false from the fighters tab).
class FighterShowProperties : public Ombrel::UIFramework::WindowProperties {
public:
    int32_t fighterId = 0;
    bool useTransform = false;

    BOOST_DESCRIBE_CLASS(FighterShowProperties, (Ombrel::UIFramework::WindowProperties),
                         (fighterId, useTransform), (), ())
};

// The window that shows an owned fighter turned into pieces before the rewards.
class FigterToPiecesVCProperties : public Ombrel::UIFramework::WindowProperties {
public:
    QVConfig::ItemViewInfo fighterItemVI;
    QVConfig::ItemViewInfo pieceItemVI;
    std::function<void()> onClickCloseBtn;

    BOOST_DESCRIBE_CLASS(FigterToPiecesVCProperties, (Ombrel::UIFramework::WindowProperties), (), (), ())
};

// The equipment detail window: the owned part shown (or, in preview, a suit part by definition id) and
// the equipment panel's two requests: let the player choose a place for the part, scroll its list up.
class EquipDetailProperties : public Ombrel::UIFramework::WindowProperties {
public:
    int32_t compEntityId = 0;
    bool isSuitPreview = false;
    int32_t previewSuitCompId = 0;
    std::function<void(const QVConfig::EquipData::CompEntity&)> WaitChangeEquip;
    std::function<void()> ScrollToTop;

    BOOST_DESCRIBE_CLASS(EquipDetailProperties, (Ombrel::UIFramework::WindowProperties),
                         (compEntityId, isSuitPreview, previewSuitCompId), (), ())
};

// The module detail window: the upgrade module as the equipment panel listed it.
class ModuleDetailProperties : public Ombrel::UIFramework::WindowProperties {
public:
    QVConfig::ItemViewInfo itemViewInfo;
    std::shared_ptr<const QVConfig::ItemDef> itemDef;
    std::shared_ptr<IModelProxy> userData;

    BOOST_DESCRIBE_CLASS(ModuleDetailProperties, (Ombrel::UIFramework::WindowProperties), (), (), ())
};

class GemGroupProperties : public Ombrel::UIFramework::WindowProperties {
public:
    std::shared_ptr<GemData::GemGroupEntity> groupEntity;
    std::shared_ptr<GemModel> gemModel;

    BOOST_DESCRIBE_CLASS(GemGroupProperties, (Ombrel::UIFramework::WindowProperties), (), (), ())
};

class GemDetailProperties : public Ombrel::UIFramework::WindowProperties {
public:
    std::shared_ptr<GemData::GemEntity> gemEntity;
    std::shared_ptr<GemData::GemGroupEntity> gemGroupEntity;
    std::shared_ptr<IModelProxy> userData;

    BOOST_DESCRIBE_CLASS(GemDetailProperties, (Ombrel::UIFramework::WindowProperties), (), (), ())
};

class GemMergeProperties : public Ombrel::UIFramework::WindowProperties {
public:
    std::shared_ptr<GemModel> gemModel;
    std::shared_ptr<IModelProxy> userDataProxy;

    BOOST_DESCRIBE_CLASS(GemMergeProperties, (Ombrel::UIFramework::WindowProperties), (), (), ())
};

// The developer console: runs one command line, true when it ran.
class BackdoorProperties : public Ombrel::UIFramework::WindowProperties {
public:
    std::function<bool(const std::string&)> executeCmdFunc;

    BOOST_DESCRIBE_CLASS(BackdoorProperties, (Ombrel::UIFramework::WindowProperties), (), (), ())
};

// The information window of the console: a title, the text and the player id.
class InfoProperties : public Ombrel::UIFramework::WindowProperties {
public:
    std::string tile;
    std::string message;
    std::string playerId;

    BOOST_DESCRIBE_CLASS(InfoProperties, (Ombrel::UIFramework::WindowProperties), (tile, message, playerId),
                         (), ())
};

// The exit panel; with isForce the account is logged in elsewhere and there is no way back.
class ExitGameProperties : public Ombrel::UIFramework::PanelProperties {
public:
    std::function<void()> ExitGame;
    bool isForce = false;

    BOOST_DESCRIBE_CLASS(ExitGameProperties, (Ombrel::UIFramework::PanelProperties), (isForce), (), ())
};

// The offer to resume an interrupted battle.
class ContinueBattleProperties : public Ombrel::UIFramework::WindowProperties {
public:
    std::function<void()> ContinueBattle;
    std::shared_ptr<IModelProxy> userData;

    BOOST_DESCRIBE_CLASS(ContinueBattleProperties, (Ombrel::UIFramework::WindowProperties), (), (), ())
};

// The quick grade upgrade's proposals, one per triple of equal parts, as the compose window grouped them.
class QuickUpgradeGradeProperties : public Ombrel::UIFramework::WindowProperties {
public:
    std::vector<RmtUserData::QuickEquipGradeUpgrade> quickUpgradeDataArray;

    BOOST_DESCRIBE_CLASS(QuickUpgradeGradeProperties, (Ombrel::UIFramework::WindowProperties), (), (), ())
};

// The native result window of a quick grade upgrade: the upgraded parts to list.
class QuickUpgradeGradeResultProperties : public Ombrel::UIFramework::WindowProperties {
public:
    std::vector<QVConfig::ItemViewInfo> itemViewInfoList;

    BOOST_DESCRIBE_CLASS(QuickUpgradeGradeResultProperties, (Ombrel::UIFramework::WindowProperties), (), (),
                         ())
};
