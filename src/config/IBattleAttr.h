#pragma once

#include <cstdint>

// The keys under which every source keeps its attribute sets in a collector.
enum class AttrSource : int32_t {
    Inherent = 1,
    EntityLevel = 2,
    Talent = 3,
    Fighter = 4,
    Equip = 5,
    Gem = 6,
    Actor = 7,
    Suit = 8,
    BattleBuff = 9,
    ActiveSkill = 10,
    Recalculated = 11,
    Inherited = 12,
    Stage = 13,
    BattlingSkill = 14,
    BattlingLevel = 15,
    Wave = 101,
    LandPlace = 102,
    Batch = 103,
    VirusNode = 104,
    BatchLoop = 105,
    CleanItems = 106,
    Debug = 999,
};

// The kind of unit a modifier applies against.
enum class UnitBranch : int32_t {
    Default = 0,
    Air = 1,
    Land = 2,
    FinalBoss = 3,
    Boss = 4,
    All = 99,
};

// What collectors and the dictionary merges know of a set. A set only combines with a set of its own
// kind: an absent argument or one of another kind leaves the receiver as it was.
class IBattleAttr {
public:
    virtual ~IBattleAttr() = default;
    virtual void Add(const IBattleAttr* other) = 0;
    virtual void Subtract(const IBattleAttr* other) = 0;
    virtual void Clear() = 0;

protected:
    IBattleAttr() = default;
    IBattleAttr(const IBattleAttr&) = default;
    IBattleAttr& operator=(const IBattleAttr&) = default;
};
