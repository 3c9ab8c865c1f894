#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>

#include "config/IBattleAttr.h"

// Modifiers that apply only against units of one branch. In a set's branch map the key is the authority:
// `branch` is only filled in for the stored form.
class BranchAttr : public IBattleAttr {
public:
    int32_t branch = 0;  // a UnitBranch
    int32_t atk = 0;
    float atkP = 0.0f;
    float dmgReductionP = 0.0f;
    float rndDmgRatio = 0.0f;
    float rndDmgRatioProb = 0.0f;

    // Combine the five values and leave `branch` alone.
    void Add(const BranchAttr* other);
    void Subtract(const BranchAttr* other);
    void Add(const IBattleAttr* other) override;
    void Subtract(const IBattleAttr* other) override;
    // Zeroes all six fields, `branch` included.
    void Clear() override;

    bool Equals(const BranchAttr* other) const { return Equals(this, other); }
    static bool Equals(const BranchAttr* a, const BranchAttr* b);
    friend bool operator==(const BranchAttr& a, const BranchAttr& b) { return Equals(&a, &b); }
};
BOOST_DESCRIBE_STRUCT(BranchAttr, (), (branch, atk, atkP, dmgReductionP, rndDmgRatio, rndDmgRatioProb))
