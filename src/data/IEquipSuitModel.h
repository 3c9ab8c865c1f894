#pragma once

// The equipment suits' player side, kept by the scripts. Registered at start-up; nothing in the compiled
// game calls it yet.
class IEquipSuitModel {
public:
    virtual ~IEquipSuitModel() = default;
};
