#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/EquipData.h"
#include "config/ItemBundle.h"
#include "config/StageData.h"
#include "data/RmtUserData.h"

// The resumable record of an unfinished battle as the battle keeps it: a plain copy of the fields of the
// persisted battling record (and of its endless form) that the battle reads and writes. The battle data
// fills it and hands it to the battle model's SetBattlingData, which maps it field for field onto the
// persisted record (the endless one for an endless record) and saves that.
struct BattlingRecord {
    static constexpr const char* kSavedKey = "battling_c";
    static constexpr const char* kInfSavedKey = "infbattling_c";

    // An equipment entry of the drop table.
    struct EquipItem {
        int32_t compId = 0;
        int32_t itemCount = 0;
        int32_t lv = 0;
        int32_t gr = 0;
        friend bool operator==(const EquipItem&, const EquipItem&) = default;
    };
    // A gem entry of the drop table.
    struct GemItem {
        int32_t compId = 0;
        int32_t itemCount = 0;
        friend bool operator==(const GemItem&, const GemItem&) = default;
    };
    // An equipped place of an endless battle.
    struct UsedEquip {
        int32_t placeID = 0;
        int32_t compEntityID = 0;
        friend bool operator==(const UsedEquip&, const UsedEquip&) = default;
    };

    // The key the record was made with; kInfSavedKey marks an endless record.
    std::string savedKey = kSavedKey;
    int32_t ver = 2;
    int32_t stageId = 0;
    int32_t waveIndex = -1;
    int32_t stageLevel = 1;
    int32_t revivalCount = 0;
    int64_t playerHP = 0;
    int64_t playerHPMax = 0;
    std::vector<QVConfig::ItemBundle> items;
    std::vector<EquipItem> equipItems;
    std::vector<GemItem> gemItems;
    std::vector<int32_t> usedSkills;
    std::vector<DropsumeConf> dropsumes;
    std::vector<int32_t> destroyBattleUnitIds;
    RmtUserData::PrebattleInfo prebattleInfo;
    // Endless records only.
    std::vector<QVConfig::EquipData::CompEntity> equipPool;
    std::vector<QVConfig::EquipData::CompEntity> entryEquipPool;
    std::vector<UsedEquip> usedEquips;

    BattlingRecord() = default;
    explicit BattlingRecord(std::string key) : savedKey(std::move(key)) {}

    bool IsValid() const { return stageId > 0; }
    bool IsInfinite() const { return savedKey == kInfSavedKey; }
};
