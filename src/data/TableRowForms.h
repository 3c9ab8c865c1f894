#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>

#include "config/EquipData.h"
#include "config/StageData.h"
#include "config/StageUtil.h"

// The table-side types that the player records carry, under the names the records use.
namespace RowForms {

// An owned equipment piece as the records keep it. It is the equipment table's entity, so the models
// resolve its definition and suit in place and hand it on as one; but a record stores only the entity
// id, the equipment kind, the level and the grade. The table's own description also names the view
// flags and battle state the scripts read, and those must never reach the player's saved text.
struct CompEntity : QVConfig::EquipData::CompEntity {
    using Entity = QVConfig::EquipData::CompEntity;

    CompEntity() = default;
    CompEntity(int32_t entityId, int32_t entityCompId, int32_t level, int32_t grade) {
        id = entityId;
        compId = entityCompId;
        lv = level;
        gr = grade;
    }
    // Implicit on purpose: any entity the models built can be put into a record.
    CompEntity(const Entity& entity) : Entity(entity) {}  // NOLINT(google-explicit-constructor)
    CompEntity(const CompEntity&) = default;
    CompEntity& operator=(const CompEntity&) = default;

    // Two pieces are the same stored piece when what is stored of them agrees.
    friend bool operator==(const CompEntity& a, const CompEntity& b) {
        return a.id == b.id && a.compId == b.compId && a.lv == b.lv && a.gr == b.gr;
    }
};
BOOST_DESCRIBE_STRUCT(CompEntity, (), (id, compId, lv, gr))

// A drop id with the count already handed out in a battle: the stage table's row as it is.
using DropsumeConf = ::DropsumeConf;

// The stage modes; stored as their numbers.
using StageMode = ::StageMode;

}  // namespace RowForms
