#pragma once

#include <cstdint>
#include <vector>

#include "config/ConfigEvents.h"
#include "config/ItemBundle.h"
#include "data/DataEvents.h"
#include "engine/core/Event.h"
#include "foundation/NotificationEvents.h"

// The change and result events of the player data. A change event carries the OR of the bits of its
// flag class that changed (255: everything of that kind, what the login and the full sync pass); the
// data is stored before the event is raised, so a listener reads the new state from the models.

// The change bits. Classes of constants only; listeners test bits with AND.
struct CoreDataChangeFlag {
    static constexpr int32_t StageProcess = 1;
    static constexpr int32_t PlayerExp = 2;
    static constexpr int32_t PlayerLevel = 4;
    static constexpr int32_t StageReward = 8;
    static constexpr int32_t FighterLevel = 16;
    static constexpr int32_t FighterStar = 32;
    static constexpr int32_t NewFighter = 64;
    static constexpr int32_t FighterUsed = 128;
    static constexpr int32_t All = 255;
};
struct ItemChangeFlag {
    static constexpr int32_t Star = 1;
    static constexpr int32_t Diamond = 2;
    static constexpr int32_t Energy = 4;
    static constexpr int32_t EquipModules = 8;
    static constexpr int32_t FighterModules = 16;
    static constexpr int32_t ChestKey = 32;
    static constexpr int32_t ActorMaterial = 64;
    static constexpr int32_t All = 255;
};
struct EquipDataChangedFlag {
    static constexpr int32_t Owned = 1;
    static constexpr int32_t Used = 2;
    static constexpr int32_t CompLevel = 4;
    static constexpr int32_t Unused = 8;
    static constexpr int32_t All = 255;
};
struct GemDataChangedFlag {
    static constexpr int32_t Owned = 1;
    static constexpr int32_t Used = 2;
    static constexpr int32_t Merge = 4;
    static constexpr int32_t Unused = 8;
    static constexpr int32_t All = 255;
};
struct ActorDataChangeFlag {
    static constexpr int32_t NewActor = 1;
    static constexpr int32_t Level = 2;
    static constexpr int32_t Star = 4;
    static constexpr int32_t Used = 8;
    static constexpr int32_t All = 255;
};
struct RunningDataChangeFlag {
    static constexpr int32_t EnergyAutoRecoverTime = 1;
    static constexpr int32_t RemainFreeEnergyCount = 2;
    static constexpr int32_t dailyMissionData = 4;
    static constexpr int32_t All = 255;
};

// The kinds of granted rewards.
enum class RewardType : int32_t {
    PlayerUpgrade = 10001,
    ForRate = 99001,
    ForGuide = 99002,
    ForOpenedDiscord = 99003,
};

// The ways energy is obtained.
enum class EnergyAcquireWay : int32_t {
    AutoRecover = 1,
    Diamond = 2,
    RewardedVideo = 3,
};

namespace Veltrane::BattleCore {

class CoreDataEvent : public engine::Event<int32_t> {};
class EquipDataEvent : public engine::Event<int32_t> {};
// The talent skill id that changed; 0 means all talent data.
class TalentDataEvent : public engine::Event<int32_t> {};
class ItemDataEvent : public engine::Event<int32_t> {};
class RunningDataEvent : public engine::Event<int32_t> {};
class GemDataEvent : public engine::Event<int32_t> {};
class ActorDataEvent : public engine::Event<int32_t> {};
// The account status of an account-switch reply; -1 on a failed request.
class SwitchPlatformEvent : public engine::Event<int32_t> {};
// Whether the account was bound, and the reply's account status (-1 on a failed request).
class BindedPlatformEvent : public engine::Event<bool, int32_t> {};

// The reward kind, the items as granted and the upgrade data.
class CollectRewardEvent : public engine::Event<RewardType, const std::vector<QVConfig::ItemBundle>&,
                                                const std::vector<int32_t>&> {};
class GetEnergyEvent : public engine::Event<EnergyAcquireWay> {};

}  // namespace Veltrane::BattleCore

// The 51 events of the model proxy, in the order of its properties: (type, property).
#define ARCLANE_MODEL_PROXY_EVENTS(X)                                  \
    X(CoreDataEvent, onCoreDataChanged)                                \
    X(EquipDataEvent, onEquipDataChanged)                              \
    X(TalentDataEvent, onTalentDataChanged)                            \
    X(ItemDataEvent, onItemDataChanged)                                \
    X(RunningDataEvent, onRunningDataChanged)                          \
    X(GemDataEvent, onGemDataChanged)                                  \
    X(ActorDataEvent, onActorDataChanged)                              \
    X(ServiceEvent, onLoginResponsed)                                  \
    X(ServiceEvent, onRefreshOfflineRewardResponded)                   \
    X(IntEvent, onEquipUpgraded)                                       \
    X(EquipComposeEvent, onEquipComposed)                              \
    X(EquipDecomposeEvent, onEquipDecomposed)                          \
    X(EquipUpgradeGradeEvent, onEquipUpgradeGrade)                     \
    X(EquipRollbackGradeEvent, onEquipRollbackGrade)                   \
    X(EquipPreRollbackGradeEvent, onEquipPreRollbackGrade)             \
    X(EquipQuickUpgradeGradeEvent, onEquipQuickUpgradeGrade)           \
    X(EquipChangeEvent, onEquipChange)                                 \
    X(IntEvent, onFighterLevelUpgraded)                                \
    X(IntEvent, onFighterStarUpgraded)                                 \
    X(IntEvent, onTalentSkillUpgraded)                                 \
    X(CollectStageRewardEvent, onStageRewardCollected)                 \
    X(CollectOfflineRewardEvent, onOfflineRewardCollected)             \
    X(CollectRewardEvent, onRewardCollected)                           \
    X(GetEnergyEvent, onEnergyGot)                                     \
    X(ChestInfoEvent, onChestInfosChanged)                             \
    X(OpenEquipChestEvent, onEquipChestOpened)                         \
    X(OpenItemChestEvent, onItemChestOpened)                           \
    X(ChestOpenedEvent, onFighterChestOpened)                          \
    X(ChestOpenedEvent, onMixChestOpened)                              \
    X(DailyGiftInfoEvent, onDailyGiftInfosChanged)                     \
    X(OpenDailyGiftEvent, onDailyGiftOpened)                           \
    X(BattleEnterEvent, onEnterBattleResponded)                        \
    X(ActivityInfoEvent, onActivityInfosChanged)                       \
    X(PurchaseActivityCountEvent, onActivityCountPurchased)            \
    X(ActivityEnterEvent, onActivityEntered)                           \
    X(StorePurchaseEvent, onStorePurchaseFinish)                       \
    X(StorePurchaseWithConsumeEvent, onStorePurchaseWithConsumeFinish) \
    X(StorePurchaseWithConsumeEvent, onBattingStorePurchaseFinish)     \
    X(UserDataVerifyNotCorrectEvent, onUserDataVerifyNotCorrect)       \
    X(SubmitFeedbackEvent, onSubmitFeedbackFinish)                     \
    X(ReceiveSevenDaysRewardEvent, onReceiveSevenDaysRewardEvent)      \
    X(LuckyLotteryInfoEvent, onLuckyLotteryInfosChanged)               \
    X(LuckyLotteryRewardEvent, onLuckyLotteryRewardEvent)              \
    X(DailyMissionRewardGeted, onDailyMissionRewardGeted)              \
    X(ChestOpenedEvent, onGemChestOpened)                              \
    X(RefreshDailyMissionInfo, refreshDailyMissionInfo)                \
    X(GemMergeEndEvent, onGemMergeEnd)                                 \
    X(ResetFighterEvent, onResetFighterEvent)                          \
    X(RankListReceived, onRankListReceived)                            \
    X(BindedPlatformEvent, onBindedPlatformEvent)                      \
    X(SwitchPlatformEvent, onSwitchPlatformEvent)
