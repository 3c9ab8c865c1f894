#pragma once

#include <cstdint>

// The equipment suits' player side, kept by the scripts. Registered at start-up; the suit widget of the
// hangar asks it how many pieces of a suit are in use.
class IEquipSuitModel {
public:
    virtual ~IEquipSuitModel() = default;
    // The suit's pieces in use (the fighter and the equipment parts); 0 while the scripts keep none.
    virtual int32_t GetUsedSuitCompCount(int32_t /*suitId*/) { return 0; }
};
