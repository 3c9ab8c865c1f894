#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>

// Armour kinds; a set can carry several at once.
enum class ArmorType : int32_t {
    None = 0,
    ForceField = 1,
    ElectricField = 2,
    Shock = 4,
    Satellite = 8,
};

constexpr ArmorType operator|(ArmorType a, ArmorType b) {
    return static_cast<ArmorType>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr ArmorType operator&(ArmorType a, ArmorType b) {
    return static_cast<ArmorType>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr ArmorType operator~(ArmorType a) { return static_cast<ArmorType>(~static_cast<int32_t>(a)); }

// The armour values of one unit set.
class ArmorAttr {
public:
    ArmorType types = ArmorType::None;
    float forceDodgeProb = 0.0f;  // added to the dodge chance while the force field is on
    float elecApsRate = 0.0f;  // electric field: share of the guns' firing rate given to the armour as attack
    float shockAtkRate = 0.0f;  // shock armour: attack as a share of the player's HP max
    int32_t satBulletCount = 0;
    float satRotSpeed = 0.0f;
    float satSize = 0.0f;
    float satBulletRenewCd = 0.0f;

    void Add(const ArmorAttr* other);
    // Removing a set switches its kinds off in the total. Toggling them instead would switch a kind on
    // when two sets that both had it are removed in turn.
    void Subtract(const ArmorAttr* other);
    void Clear();
    // Every bit of `t` is on; None is therefore always contained.
    bool ContainsType(ArmorType t) const;

    bool Equals(const ArmorAttr* other) const { return Equals(this, other); }
    static bool Equals(const ArmorAttr* a, const ArmorAttr* b);
    friend bool operator==(const ArmorAttr& a, const ArmorAttr& b) { return Equals(&a, &b); }
};
BOOST_DESCRIBE_STRUCT(ArmorAttr, (),
                      (types, forceDodgeProb, elecApsRate, shockAtkRate, satBulletCount, satRotSpeed, satSize,
                       satBulletRenewCd))
