#pragma once

#include "data/DomainServices.h"

// The talent service of the offline set: the upgrade is applied on the device, paid in stars.
class TalentServiceLocal : public TalentService {
public:
    void UpgradeTalentSkill(int32_t skillId, int32_t costStars) override;
};
