#pragma once

#include "data/DomainServices.h"

// The fighter service of the offline set: level and star upgrades and the reset are paid and applied on
// the device; choosing the fighter in use needs nothing more than the fighter model already did.
class FighterServiceLocal : public FighterService {
public:
    void UpgradeFighterLevel(int32_t fighterId, bool isUpMaxLv,
                             const std::vector<QVConfig::ItemBundle>& consumeItems) override;
    void UpgradeFighterStar(int32_t fighterId,
                            const std::vector<QVConfig::ItemBundle>& consumeItems) override;
    void ResetFighter(const UnitData::FighterEntity& fighterEntity) override;
};
