#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/ItemBundle.h"
#include "data/PrstDataBase.h"
#include "data/PrstDataUtil.h"
#include "data/RmtUserData.h"
#include "data/TableRowForms.h"

// The persisted records besides the core, running and gem records: equipment, talents, stages, the login
// user, the unfinished battles, settings, results the server has not accepted yet, and a daily counter.
namespace PrstData {

// The equipment piece (by entity id) worn in a place.
class EquipUsedRecord : public IRecord {
public:
    int32_t placeID = 0;
    int32_t compEntityID = 0;

    EquipUsedRecord() = default;
    EquipUsedRecord(int32_t place, int32_t entity) : placeID(place), compEntityID(entity) {}
    int32_t GetId() const override { return placeID; }
    BOOST_DESCRIBE_CLASS(EquipUsedRecord, (), (placeID, compEntityID), (), ())
};

// The level of one talent attribute.
class AttrLevelRecord : public IRecord {
public:
    int32_t attrID = 0;
    int32_t level = 0;

    AttrLevelRecord() = default;
    AttrLevelRecord(int32_t attr, int32_t attrLevel) : attrID(attr), level(attrLevel) {}
    int32_t GetId() const override { return attrID; }
    BOOST_DESCRIBE_CLASS(AttrLevelRecord, (), (attrID, level), (), ())
};

// The progress of one stage. Its mode is not stored: the stage id tells it.
class StageRecord : public IRecord {
public:
    int32_t stageID = 0;
    bool isFinished = false;
    float enemyDestroyedHighest = 0.0f;
    float damagedLowest = 0.0f;
    int32_t waveHighest = 0;
    bool allPeopleRescued = false;
    int32_t topStarRating = 0;
    bool isSettled = false;

    int32_t GetId() const override { return stageID; }
    RowForms::StageMode stageMode() const { return StageUtil::GetStageMode(stageID); }
    BOOST_DESCRIBE_CLASS(StageRecord, (),
                         (stageID, isFinished, enemyDestroyedHighest, damagedLowest, waveHighest,
                          allPeopleRescued, topStarRating, isSettled),
                         (), ())
};

// Equipment collected in a battle: kind id, count, level and grade.
class BattlingEquipItemBundle : public IRecord, public QVConfig::IBundle {
public:
    int32_t compId = 0;
    int32_t itemCount = 0;
    int32_t lv = 0;
    int32_t gr = 0;

    BattlingEquipItemBundle() = default;
    BattlingEquipItemBundle(const BattlingEquipItemBundle&) = default;
    BattlingEquipItemBundle& operator=(const BattlingEquipItemBundle&) = default;

    int32_t GetId() const override { return compId; }
    int32_t GetCount() const override { return itemCount; }
    int32_t GetBundleType() const override {
        return static_cast<int32_t>(Veltrane::Data::SuperiorItemType::Equip);
    }
    BOOST_DESCRIBE_CLASS(BattlingEquipItemBundle, (), (compId, itemCount, lv, gr), (), ())
};

// Gems collected in a battle.
class GemBundle : public IRecord, public QVConfig::IBundle {
public:
    int32_t compId = 0;
    int32_t itemCount = 0;

    GemBundle() = default;
    GemBundle(const GemBundle&) = default;
    GemBundle& operator=(const GemBundle&) = default;

    int32_t GetId() const override { return compId; }
    int32_t GetCount() const override { return itemCount; }
    int32_t GetBundleType() const override {
        return static_cast<int32_t>(Veltrane::Data::SuperiorItemType::Gem);
    }
    BOOST_DESCRIBE_CLASS(GemBundle, (), (compId, itemCount), (), ())
};

// A gem (by unique id) set into a slot. Several can share an id, so the id-keyed operations do not serve
// it: its id is always 0.
class GemUsedRecord : public IRecord {
public:
    std::string uniqueId;
    int32_t slotId = 0;

    GemUsedRecord() = default;
    GemUsedRecord(std::string gem, int32_t slot) : uniqueId(std::move(gem)), slotId(slot) {}
    int32_t GetId() const override { return 0; }
    friend bool operator==(const GemUsedRecord& a, const GemUsedRecord& b) {
        return a.uniqueId == b.uniqueId && a.slotId == b.slotId;
    }
    BOOST_DESCRIBE_CLASS(GemUsedRecord, (), (uniqueId, slotId), (), ())
};

// "equip": the equipment owned and which piece is worn in which place.
class EquipPrstData : public PrstRecord<EquipPrstData> {
public:
    static constexpr int32_t kStoredVersion = 2;

    int32_t ver = 0;  // format version; a record stored before versions existed reads as 0
    std::vector<RowForms::CompEntity> ownedComps;
    std::vector<EquipUsedRecord> usedComps;

    explicit EquipPrstData(std::string savedKey) : PrstRecord(std::move(savedKey)) {}

    // Stamps the current format version, then saves.
    void Save() override;

    int32_t UsedCompRecordIndexOf(int32_t id) const { return PrstDataUtil::RecordIndexOf(usedComps, id); }
    std::optional<EquipUsedRecord> GetUsedCompRecord(int32_t id) const {
        return PrstDataUtil::GetRecord(usedComps, id);
    }
    void SetUsedCompRecord(const EquipUsedRecord& record) { PrstDataUtil::SetRecord(usedComps, record); }

    BOOST_DESCRIBE_CLASS(EquipPrstData, (), (ver, ownedComps, usedComps), (), ())
};

// "talent": talent upgrades made and the level of each talent attribute.
class TalentPrstData : public PrstRecord<TalentPrstData> {
public:
    int32_t upgradeCount = 0;
    std::vector<AttrLevelRecord> skillAttrLevels;

    explicit TalentPrstData(std::string savedKey) : PrstRecord(std::move(savedKey)) {}

    int32_t AttrLevelRecordIndexOf(int32_t id) const {
        return PrstDataUtil::RecordIndexOf(skillAttrLevels, id);
    }
    std::optional<AttrLevelRecord> GetAttrLevelRecord(int32_t id) const {
        return PrstDataUtil::GetRecord(skillAttrLevels, id);
    }
    void SetAttrLevelRecord(const AttrLevelRecord& record) {
        PrstDataUtil::SetRecord(skillAttrLevels, record);
    }

    BOOST_DESCRIBE_CLASS(TalentPrstData, (), (upgradeCount, skillAttrLevels), (), ())
};

// "stage": the stages selected on the level map, the progress of each stage played, and the pre-battle
// data kept for the guided first battle.
class StagePrstData : public PrstRecord<StagePrstData> {
public:
    int32_t selectedStageID = 0;
    int32_t selectedEliteStageID = 0;
    std::vector<StageRecord> records;
    RmtUserData::PrebattleInfo guidePrebattleInfo;

    explicit StagePrstData(std::string savedKey) : PrstRecord(std::move(savedKey)) {}

    int32_t StageRecordIndexOf(int32_t id) const { return PrstDataUtil::RecordIndexOf(records, id); }
    std::optional<StageRecord> GetStageRecord(int32_t id) const {
        return PrstDataUtil::GetRecord(records, id);
    }
    void SetStageRecord(const StageRecord& record) { PrstDataUtil::SetRecord(records, record); }

    BOOST_DESCRIBE_CLASS(StagePrstData, (),
                         (selectedStageID, selectedEliteStageID, records, guidePrebattleInfo), (), ())
};

// "userproperty": the player id that last logged in successfully on this device.
class UserPropertyPrstData : public PrstRecord<UserPropertyPrstData> {
public:
    std::string loginUserId;

    explicit UserPropertyPrstData(std::string savedKey) : PrstRecord(std::move(savedKey)) {}

    BOOST_DESCRIBE_CLASS(UserPropertyPrstData, (), (loginUserId), (), ())
};

// "battling": the unfinished battle, written while a battle runs so that it can be resumed after a
// restart. Made without a key it is a copy embedded in other data (the minor-data part) and cannot be
// read or saved alone.
class BattlingPrstData : public PrstRecord<BattlingPrstData> {
public:
    int32_t ver = 2;
    int32_t stageId = 0;  // 0: no unfinished battle
    int32_t waveIndex = -1;
    int32_t stageLevel = 1;
    int32_t revivalCount = 0;
    int64_t playerHP = 0;
    int64_t playerHPMax = 0;
    std::vector<QVConfig::ItemBundle> items;
    std::vector<BattlingEquipItemBundle> equipItems;
    std::vector<GemBundle> gemItems;
    std::vector<int32_t> usedSkills;
    std::vector<RowForms::DropsumeConf> dropsumes;
    std::vector<int32_t> destroyBattleUnitIds;
    RmtUserData::PrebattleInfo prebattleInfo;

    BattlingPrstData() = default;
    explicit BattlingPrstData(std::string savedKey) : PrstRecord(std::move(savedKey)) {}

    virtual bool IsValid() const { return stageId > 0; }
    // Forgets the battle's progress; the collected equipment and gems and the handed-out drops stay, as
    // does the version. Does not save.
    virtual void Clear();

    BOOST_DESCRIBE_CLASS(BattlingPrstData, (),
                         (ver, stageId, waveIndex, stageLevel, revivalCount, playerHP, playerHPMax, items,
                          equipItems, gemItems, usedSkills, dropsumes, destroyBattleUnitIds, prebattleInfo),
                         (), ())
};

// "infbattling": the unfinished endless-mode battle, with its equipment pools and the equipment worn.
class InfBattlingPrstData : public PrstRecord<InfBattlingPrstData, BattlingPrstData> {
public:
    std::vector<RowForms::CompEntity> equipPool;
    std::vector<RowForms::CompEntity> entryEquipPool;
    std::vector<EquipUsedRecord> usedEquips;

    InfBattlingPrstData() = default;
    explicit InfBattlingPrstData(std::string savedKey) : PrstRecord(std::move(savedKey)) {}

    void Clear() override;

    BOOST_DESCRIBE_CLASS(InfBattlingPrstData, (BattlingPrstData), (equipPool, entryEquipPool, usedEquips), (),
                         ())
};

// "usersetting": music, sound, shake and damage numbers.
class UserSettingPrstData : public PrstRecord<UserSettingPrstData> {
public:
    bool musicOn = true;
    bool soundOn = true;
    bool shakeOn = true;
    bool showDmgOn = false;

    // Without a key: the settings embedded in the minor-data part.
    UserSettingPrstData() = default;
    explicit UserSettingPrstData(std::string savedKey) : PrstRecord(std::move(savedKey)) {}

    BOOST_DESCRIBE_CLASS(UserSettingPrstData, (), (musicOn, soundOn, shakeOn, showDmgOn), (), ())
};

// "offline": battle results and costs the server has not accepted yet, kept to be sent again.
class OfflinePrstData : public PrstRecord<OfflinePrstData> {
public:
    std::vector<RmtUserData::BattleSettleStageInfo> battleStages;
    std::vector<QVConfig::ItemBundle> unclearedConsumeItems;
    std::vector<QVConfig::ItemBundle> unclearedPlayerUpdReward;
    std::vector<int32_t> unclearedPlayerUpdData;  // the player levels the rewards belong to

    explicit OfflinePrstData(std::string savedKey) : PrstRecord(std::move(savedKey)) {
        unclearedPlayerUpdData.reserve(2);
    }

    // Nothing left to report; the level numbers alone do not count.
    bool IsCleared() const {
        return unclearedConsumeItems.empty() && unclearedPlayerUpdReward.empty() && battleStages.empty();
    }
    // Empties all four lists; does not save.
    void Clear();

    BOOST_DESCRIBE_CLASS(OfflinePrstData, (),
                         (battleStages, unclearedConsumeItems, unclearedPlayerUpdReward,
                          unclearedPlayerUpdData),
                         (), ())
};

// "trackuser": rewarded videos shown today.
class TrackUserPrstData : public PrstRecord<TrackUserPrstData> {
public:
    int32_t showRewardAdCountOneDay = 0;

    TrackUserPrstData() = default;
    explicit TrackUserPrstData(std::string savedKey) : PrstRecord(std::move(savedKey)) {}

    BOOST_DESCRIBE_CLASS(TrackUserPrstData, (), (showRewardAdCountOneDay), (), ())
};

}  // namespace PrstData
