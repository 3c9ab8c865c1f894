#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "config/EquipData.h"
#include "config/ItemBundle.h"
#include "config/ItemDropBundle.h"
#include "config/StageData.h"
#include "config/UnitData.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"

// The typed notification events whose arguments are table records: wave rows, reward bundles and the
// equipment model's payloads. Like the general ones, each is the engine's event with a fixed argument list,
// held as a field by whoever raises it.
namespace Veltrane::BattleCore {

// Battle.
class BattleWaveEvent : public engine::Event<const StageData::WaveConf&> {};

// Lobby and services. The rewards, then the start and end of the reward animation's flight.
class FlyAnimEvent
    : public engine::Event<const std::vector<QVConfig::ItemDropBundle>&, engine::Vector3, engine::Vector3> {};
class ChestOpenedEvent : public engine::Event<int32_t, const std::vector<QVConfig::ItemDropBundle>&> {};
class OpenItemChestEvent : public engine::Event<int32_t, const std::vector<QVConfig::ItemBundle>&> {};
class CollectStageRewardEvent
    : public engine::Event<int32_t, const std::vector<QVConfig::ItemDropBundle>&, bool> {};
class OpenDailyGiftEvent : public engine::Event<int32_t, const std::vector<QVConfig::ItemBundle>&> {};
class DailyMissionRewardGeted : public engine::Event<int32_t, const std::vector<QVConfig::ItemBundle>&> {};
class ReceiveSevenDaysRewardEvent
    : public engine::Event<int32_t, bool, const std::vector<QVConfig::ItemDropBundle>&, bool> {};
class LuckyLotteryRewardEvent
    : public engine::Event<int32_t, int32_t, const std::vector<QVConfig::ItemBundle>&> {};
class StorePurchaseEvent : public engine::Event<int32_t, const std::vector<QVConfig::ItemDropBundle>&, bool> {
};
// What was gained, then what was spent.
class StorePurchaseWithConsumeEvent
    : public engine::Event<int32_t, const std::vector<QVConfig::ItemDropBundle>&,
                           const std::vector<QVConfig::ItemDropBundle>&, bool> {};

// Equipment.
class EquipChangeEvent : public engine::Event<const std::vector<QVConfig::EquipData::CompEntity>&> {};
class EquipComposeEvent : public engine::Event<const QVConfig::EquipData::ComposeData&> {};
class EquipDecomposeEvent : public engine::Event<const QVConfig::EquipData::DecomposeData&> {};
class EquipUpgradeGradeEvent : public engine::Event<const QVConfig::EquipData::UpgradeGradeData&> {};
class EquipQuickUpgradeGradeEvent : public engine::Event<const QVConfig::EquipData::QuickUpgradeGradeData&> {
};
class EquipRollbackGradeEvent : public engine::Event<const QVConfig::EquipData::RollbackGradeData&> {};
class ResetFighterEvent : public engine::Event<const UnitData::ResetFighterData&> {};
// Declared without a holder: the pieces in their places.
class BattleEquipEvent
    : public engine::Event<const std::map<QVConfig::EquipData::PlaceId, QVConfig::EquipData::CompEntity>&> {};

}  // namespace Veltrane::BattleCore
