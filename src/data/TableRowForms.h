#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>

// The stored forms of three table-side types that the player records carry. The equipment and stage
// tables own the full types (an equipment entity with its definition, the stage modes of the stage ids);
// the records only ever keep these fields, so they are all the records need. When the tables bring their
// types with the same stored fields, these become aliases of them and no stored text changes.
namespace RowForms {

// An owned equipment piece as the records keep it: entity id, equipment kind, level and grade.
struct CompEntity {
    int32_t id = 0;
    int32_t compId = 0;
    int32_t lv = 0;
    int32_t gr = 0;

    friend bool operator==(const CompEntity&, const CompEntity&) = default;
};
BOOST_DESCRIBE_STRUCT(CompEntity, (), (id, compId, lv, gr))

// A drop id with the count already handed out in a battle.
struct DropsumeConf {
    int32_t dropId = 0;
    int32_t count = 0;

    friend bool operator==(const DropsumeConf&, const DropsumeConf&) = default;
};
BOOST_DESCRIBE_STRUCT(DropsumeConf, (), (dropId, count))

// The stage modes; stored as their numbers.
enum class StageMode : int32_t {
    Unknown = 0,
    Normal = 1,
    Hidden = 2,
    Elite = 3,
    Tower = 7,
    Infinite = 8,
    Daily = 9,
};

}  // namespace RowForms
