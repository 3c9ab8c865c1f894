#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "foundation/ServiceError.h"

// The typed notification events: each is the engine's event with a fixed argument list and nothing of its
// own, held as a field by whoever raises it. Handlers run synchronously in the order they were added.
// Events whose argument types belong to higher layers are declared next to those types: table records in
// config/ConfigEvents.h, player and server records in data/DataEvents.h, the player-data change events with
// the reward-type and energy events in data/ModelEvents.h, and the battle-unit and navigation events with
// the battle and screen code that owns their types.
namespace Veltrane::BattleCore {

// General purpose.
class IntEvent : public engine::Event<int32_t> {};
class BoolEvent : public engine::Event<bool> {};
class StringEvent : public engine::Event<const std::string&> {};
// A language key and its format arguments.
class StringFormatEvent : public engine::Event<const std::string&, const std::vector<std::any>&> {};

// Battle.
class BattleIntEvent : public engine::Event<int32_t, int32_t> {};
class BattleEnterEvent : public engine::Event<int32_t, bool> {};
class UltimatePowerEvent : public engine::Event<float> {};
class PlayerAircraftExpEvent : public engine::Event<int32_t, int32_t, int32_t, bool> {};

// Lobby, services and screens.
class ViewBadgeStateEvent : public engine::Event<int32_t> {};
// Whether the info part and the navigation part are visible.
class NavigateViewStateEvent : public engine::Event<bool, bool> {};
// Start value and increase.
class CombatPowerChangeEvent : public engine::Event<int32_t, int32_t> {};
// Position and rotation of the guide's pointer.
class ShowGuideEvent : public engine::Event<engine::Vector3, engine::Vector3> {};
class CheckGuide : public engine::Event<> {};
class EnergyEvent : public engine::Event<int32_t> {};
class ActivityCDEvent : public engine::Event<int32_t> {};
class DailyGiftCDEvent : public engine::Event<int32_t> {};
class UserDataVerifyNotCorrectEvent : public engine::Event<> {};
class ServiceEvent : public engine::Event<int32_t, bool, const Service::ServiceError&> {};
class ActivityEnterEvent : public engine::Event<int32_t, int32_t, bool> {};
class ActivityInfoEvent : public engine::Event<> {};
class PurchaseActivityCountEvent : public engine::Event<int32_t> {};
class ChestInfoEvent : public engine::Event<> {};
class OpenEquipChestEvent : public engine::Event<int32_t, const std::vector<int32_t>&> {};
class CollectOfflineRewardEvent : public engine::Event<bool> {};
class DailyGiftInfoEvent : public engine::Event<> {};
class RefreshDailyMissionInfo : public engine::Event<> {};
class LuckyLotteryInfoEvent : public engine::Event<> {};
class SubmitFeedbackEvent : public engine::Event<bool> {};
class EquipPreRollbackGradeEvent : public engine::Event<const std::vector<int32_t>&> {};

// Declared without a holder.
class ChestCDEvent : public engine::Event<int32_t> {};
class DailyMissionPointGeted : public engine::Event<int32_t> {};
class DailyMissionRemainTimeEvent : public engine::Event<> {};
class LuckyLotteryCDEvent : public engine::Event<int32_t> {};
class StoreAdsCardDurationEvent : public engine::Event<int32_t> {};

// The badge (red dot) groups carried by ViewBadgeStateEvent.
struct ViewBadgeFlag {
    static constexpr int32_t EquipUpgrade = 1;
    static constexpr int32_t EquipCompose = 2;
    static constexpr int32_t TalentSkillUpgrade = 4;
    static constexpr int32_t StageAchieve = 8;
    static constexpr int32_t DailyGift = 16;
    static constexpr int32_t ShopFreeChest = 32;
    static constexpr int32_t Activity = 64;
    static constexpr int32_t LuckyLottery = 128;
    static constexpr int32_t DailyMission = 256;
    static constexpr int32_t Fighter = 512;
    static constexpr int32_t Gem = 1024;
    static constexpr int32_t Actor = 2048;
    // The eight lowest groups only; the later ones were never added to it.
    static constexpr int32_t All = 255;
};

}  // namespace Veltrane::BattleCore
