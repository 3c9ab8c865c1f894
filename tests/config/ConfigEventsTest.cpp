/*
 * Checks at compile time, with no test that runs, that event types carry the expected argument
 * lists. Each static_assert hands kEventOf an event and its argument types, so a changed argument
 * type or count stops the build of the tests, and the handlers have to be changed together with
 * the line here.
 */
#include <cstdint>
#include <map>
#include <vector>

#include "config/ConfigEvents.h"
#include "support/EventArgs.h"

// Each event's argument list, pinned: a handler written against it must go on compiling.
namespace Veltrane::BattleCore {
namespace {

using testsupport::kEventOf;

static_assert(kEventOf<BattleWaveEvent, const StageData::WaveConf&>);
static_assert(
    kEventOf<FlyAnimEvent, const std::vector<QVConfig::ItemDropBundle>&, engine::Vector3, engine::Vector3>);
// Lists of ItemDropBundle and of ItemBundle are different types: this event takes the first and
// OpenItemChestEvent the second, so a handler written for one does not fit the other.
static_assert(kEventOf<ChestOpenedEvent, int32_t, const std::vector<QVConfig::ItemDropBundle>&>);
static_assert(kEventOf<OpenItemChestEvent, int32_t, const std::vector<QVConfig::ItemBundle>&>);
static_assert(kEventOf<CollectStageRewardEvent, int32_t, const std::vector<QVConfig::ItemDropBundle>&, bool>);
static_assert(kEventOf<OpenDailyGiftEvent, int32_t, const std::vector<QVConfig::ItemBundle>&>);
static_assert(kEventOf<DailyMissionRewardGeted, int32_t, const std::vector<QVConfig::ItemBundle>&>);
static_assert(
    kEventOf<ReceiveSevenDaysRewardEvent, int32_t, bool, const std::vector<QVConfig::ItemDropBundle>&, bool>);
static_assert(kEventOf<LuckyLotteryRewardEvent, int32_t, int32_t, const std::vector<QVConfig::ItemBundle>&>);
static_assert(kEventOf<StorePurchaseEvent, int32_t, const std::vector<QVConfig::ItemDropBundle>&, bool>);
// Both lists have the same type, so this line pins that there are two, not which of them comes
// first.
static_assert(kEventOf<StorePurchaseWithConsumeEvent, int32_t, const std::vector<QVConfig::ItemDropBundle>&,
                       const std::vector<QVConfig::ItemDropBundle>&, bool>);
static_assert(kEventOf<EquipChangeEvent, const std::vector<QVConfig::EquipData::CompEntity>&>);
static_assert(kEventOf<EquipComposeEvent, const QVConfig::EquipData::ComposeData&>);
static_assert(kEventOf<EquipDecomposeEvent, const QVConfig::EquipData::DecomposeData&>);
static_assert(kEventOf<EquipUpgradeGradeEvent, const QVConfig::EquipData::UpgradeGradeData&>);
static_assert(kEventOf<EquipQuickUpgradeGradeEvent, const QVConfig::EquipData::QuickUpgradeGradeData&>);
static_assert(kEventOf<EquipRollbackGradeEvent, const QVConfig::EquipData::RollbackGradeData&>);
static_assert(kEventOf<ResetFighterEvent, const UnitData::ResetFighterData&>);
static_assert(kEventOf<BattleEquipEvent,
                       const std::map<QVConfig::EquipData::PlaceId, QVConfig::EquipData::CompEntity>&>);

}  // namespace
}  // namespace Veltrane::BattleCore
