#pragma once

#include "data/DomainServices.h"

// The gem service of the offline set: merging is applied on the device; placing a gem needs nothing
// more than the gem model already did.
class GemServiceLocal : public GemService {
public:
    void MergeGems(const std::vector<GemData::GemEntity>& gemEntities) override;
};
