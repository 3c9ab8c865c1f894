#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>

#include "config/IBattleAttr.h"

// Special player modifiers (pick-ups, revivals, settlement bonus).
class SpecialAttr : public IBattleAttr {
public:
    float suctionRange = 0.0f;             // pick-up attraction range
    float revivalShieldDur = 0.0f;         // shield time after a revival
    float revivalShieldWarningDur = 0.0f;  // warning time before that shield ends
    float bsStarBonusP = 0.0f;             // share of the battle's stars added at settlement
    int32_t extraRevivalCount = 0;
    float extraRevivalHpP = 0.0f;  // HP share after an extra revival
    float usPowerRecoverP = 0.0f;  // extra share of ultimate-skill power gained from pick-ups

    void Add(const SpecialAttr* other);
    void Subtract(const SpecialAttr* other);
    void Add(const IBattleAttr* other) override;
    void Subtract(const IBattleAttr* other) override;
    void Clear() override;

    bool Equals(const SpecialAttr* other) const { return Equals(this, other); }
    static bool Equals(const SpecialAttr* a, const SpecialAttr* b);
    friend bool operator==(const SpecialAttr& a, const SpecialAttr& b) { return Equals(&a, &b); }
};
BOOST_DESCRIBE_STRUCT(SpecialAttr, (),
                      (suctionRange, revivalShieldDur, revivalShieldWarningDur, bsStarBonusP,
                       extraRevivalCount, extraRevivalHpP, usPowerRecoverP))

// Offline training modifiers carried by extra skills.
class TrainingAttr {
public:
    int32_t offlineRewardAdd = 0;
    float offlineRewardAddP = 0.0f;

    void Add(const TrainingAttr* other);
    void Clear();
};
BOOST_DESCRIBE_STRUCT(TrainingAttr, (), (offlineRewardAdd, offlineRewardAddP))
