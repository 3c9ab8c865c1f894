#pragma once

#include "data/DomainServices.h"

// The equipment service of the offline set: composing and decomposing are applied on the device; the
// other operations need the server and do nothing here.
class EquipServiceLocal : public EquipService {
public:
    void ComposeEquipComp(const std::vector<int32_t>& compEntityIds) override;
    void DecomposeEquipComp(const std::vector<int32_t>& compEntityIds) override;
};
