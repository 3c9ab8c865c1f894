#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class CommonModel;
class FighterModel;
class BattleModel;
class EquipModel;
class GemModel;
class TalentModel;
class ProductModel;
class ModelData;
namespace QVConfig {
struct ItemBundle;
}
namespace PrstData {
class CorePrstData;
class FighterRecord;
class EquipPrstData;
class GemPrstData;
}  // namespace PrstData
namespace RmtUserData {
class ItemData;
struct CoreData;
struct UserEquipData;
struct UserGemData;
struct TalentData;
struct RunningData;
struct BattlingDataMinor;
class UserSettingDataMinor;
struct DailyMissionDataMinor;
struct DailyGiftInfo;
struct ChestInfo;
struct SevenDaysLoginInfo;
struct EquipComp;
struct GemComp;
struct FighterRcd;
struct ChestInfo;
struct ActivityInfo;
struct PrebattleInfo;
struct ActorData;
struct TowerData;
}  // namespace RmtUserData
namespace Veltrane::Data {
class OpenChestConfig;
}
class ActivityConfig;
class IActorModel;

// An element of a record list that is found by its id.
class IRecord {
public:
    virtual ~IRecord() = default;
    virtual int32_t GetId() const = 0;

protected:
    IRecord() = default;
    IRecord(const IRecord&) = default;
    IRecord& operator=(const IRecord&) = default;
};

// The id-keyed list operations shared by every record. The lists keep their stored order: the first
// element with an id is the one found, and a new id goes to the end. None of them saves; the caller saves
// the record that owns the list.
class PrstDataUtil {
public:
    template <std::derived_from<IRecord> T>
    static int32_t RecordIndexOf(const std::vector<T>& list, int32_t id) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].GetId() == id) return static_cast<int32_t>(i);
        return -1;
    }

    // Value records: a copy of the element, or no value.
    template <std::derived_from<IRecord> T>
    static std::optional<T> GetRecord(const std::vector<T>& list, int32_t id) {
        const int32_t index = RecordIndexOf(list, id);
        if (index < 0) return std::nullopt;
        return list[static_cast<size_t>(index)];
    }

    // Replaces the element with the record's id, or appends the record.
    template <std::derived_from<IRecord> T>
    static void SetRecord(std::vector<T>& list, const T& record) {
        const int32_t index = RecordIndexOf(list, record.GetId());
        if (index < 0)
            list.push_back(record);
        else
            list[static_cast<size_t>(index)] = record;
    }

    // Class records: the element itself (valid until the list next changes), or null.
    template <std::derived_from<IRecord> T>
    static T* GetClassRecord(std::vector<T>& list, int32_t id) {
        const int32_t index = RecordIndexOf(list, id);
        return index < 0 ? nullptr : &list[static_cast<size_t>(index)];
    }
    template <std::derived_from<IRecord> T>
    static const T* GetClassRecord(const std::vector<T>& list, int32_t id) {
        const int32_t index = RecordIndexOf(list, id);
        return index < 0 ? nullptr : &list[static_cast<size_t>(index)];
    }

    template <std::derived_from<IRecord> T>
    static void SetClassRecord(std::vector<T>& list, const T& record) {
        SetRecord(list, record);
    }

    // The model data hub that the syncs writing hub-held fields use; the start-up sets it once it has
    // built the hub and the model proxy.
    static void SetModelData(std::shared_ptr<ModelData> modelData);
    // The hub set there; null before the start-up set it.
    static std::shared_ptr<ModelData> GetModelData();

    // Writing the server's records into the models (and through them into the stored records). The
    // replacing syncs make the server's list the local one; the merging ones add or take the server's
    // amounts. With syncMinorData false the device-owned choices keep their local values.
    static void SyncCoreData(const RmtUserData::CoreData& airCoreData, CommonModel& commonModel,
                             FighterModel& fighterModel, BattleModel& battleModel, bool syncMinorData);
    static void SyncItemData(const RmtUserData::ItemData& airItemData, CommonModel& commonModel);
    static void SyncItemDataFromItemBundles(std::span<const QVConfig::ItemBundle> itemBundles,
                                            CommonModel& commonModel);
    static void SyncEquipData(const std::vector<RmtUserData::EquipComp>& equipComps, EquipModel& equipModel);
    static void SyncEquipData(const RmtUserData::UserEquipData& airEquipData, EquipModel& equipModel,
                              bool syncMinorData);
    // Absent gems leave the owned ones alone; a list, even an empty one, replaces them.
    static void SyncGemData(const std::optional<std::vector<RmtUserData::GemComp>>& gemComps,
                            GemModel& gemModel);
    static void SyncGemData(const RmtUserData::UserGemData& airGemData, GemModel& gemModel);
    static void SyncFighterData(const std::vector<RmtUserData::FighterRcd>& fighterRecords,
                                FighterModel& fighterModel, bool isAdd);
    // The stored fighter record of the server's one.
    static PrstData::FighterRecord ToFighterRecord(const RmtUserData::FighterRcd& rcd);
    static void SyncTalentData(const RmtUserData::TalentData& airTalentData, TalentModel& talentModel);
    static void SyncRunningData(const RmtUserData::RunningData& airRunningData, CommonModel& commonModel,
                                bool syncMinorData);
    static void SyncBattlingData(const RmtUserData::BattlingDataMinor& airBattlingData,
                                 BattleModel& battleModel, bool syncMinorData);
    static void SyncUserSettingData(const RmtUserData::UserSettingDataMinor& airUserSettingData,
                                    bool syncMinorData);
    static void SyncDailyGiftInfos(const std::vector<RmtUserData::DailyGiftInfo>& infos,
                                   ProductModel& productModel);
    static void SyncSevenDaysLoginInfo(const RmtUserData::SevenDaysLoginInfo& info);
    // The chest records become the server's draws (a chest the table lacks counts a daily count of 0);
    // the product model takes the featured fighters; the running record is saved once.
    static void SyncChestInfos(const std::vector<RmtUserData::ChestInfo>& infos,
                               const Veltrane::Data::OpenChestConfig& chestConfig,
                               ProductModel& productModel);
    static void SyncLuckyLotteryInfos(const std::vector<RmtUserData::ChestInfo>& infos,
                                      const Veltrane::Data::OpenChestConfig& chestConfig,
                                      ProductModel& productModel);
    // The activity records become the server's; the chosen level of every first activity survives.
    static void SyncActivityInfos(const std::vector<RmtUserData::ActivityInfo>& infos,
                                  const ActivityConfig& activityConfig);
    static void SetGuidePrebattleInfo(const RmtUserData::PrebattleInfo& prebattleInfo,
                                      BattleModel& battleModel);
    // The script side's own data: the pilots go to the pilot model the caller holds, the tower to the
    // table registered as "TowerModel". Without a script host both are skipped with a log line.
    static void SyncActorData(const RmtUserData::ActorData& airActorData, bool syncMinorData,
                              const std::shared_ptr<IActorModel>& luaActorModel);
    static void SyncTowerRecord(const RmtUserData::TowerData& airTowerData);
    // A server day other than today clears the local missions for the new day instead.
    static void SyncDailyMissionData(const RmtUserData::DailyMissionDataMinor& airDailyMissionDataMinor,
                                     CommonModel& commonModel, bool syncMinorData);

    static void AddItemData(const RmtUserData::ItemData& airItemData, CommonModel& commonModel);
    static void AddItemDataToLocal(const RmtUserData::ItemData& airItemData, CommonModel& commonModel);
    static void ConsumeItemData(const RmtUserData::ItemData& airItemData, CommonModel& commonModel);
    static void ConsumePiece(int32_t pieceType, int32_t id, int32_t count, CommonModel& commonModel);
    static void AddPieceCount(int32_t pieceType, int32_t id, int32_t count, CommonModel& commonModel);
    static void AddEquipData(const std::vector<RmtUserData::EquipComp>& equipComps, EquipModel& equipModel);
    static void AddGemData(const std::vector<RmtUserData::GemComp>& gemComps, GemModel& gemModel);
    static void AddFighterData(const std::vector<RmtUserData::FighterRcd>& fighterRecords,
                               FighterModel& fighterModel);

    // The comparisons of the local records with a fresh copy from the server after a failed request.
    static bool VerifyItem(const PrstData::CorePrstData& corePrstData,
                           const QVConfig::ItemBundle& itemBundle);
    static bool VerifyItems(const PrstData::CorePrstData& corePrstData,
                            std::span<const QVConfig::ItemBundle> itemBundles);
    static bool VerifyEquips(const PrstData::EquipPrstData& equipPrstData,
                             const RmtUserData::UserEquipData& userEquipData);
    static bool VerifyFighters(const PrstData::CorePrstData& corePrstData,
                               const RmtUserData::CoreData& airCoreData);
    static bool VerifyGems(const PrstData::GemPrstData& gemPrstData,
                           const RmtUserData::UserGemData& airGemData);

    // Energy recovered while the game was closed, from the clock.
    static void CalcOfflineEnergy(CommonModel& commonModel);
    // The stars earned offline over offlineTime seconds at the player's level and offline-reward talent.
    static int32_t GetOfflineRewardByCustomTime(int32_t offlineTime, const TalentModel& talentModel,
                                                const CommonModel& commonModel);
    // Credits the offline time (capped) and its stars to the common model once more than five minutes
    // have passed since the last refresh.
    static void CalcOfflineReward(CommonModel& commonModel, const TalentModel& talentModel);
};
