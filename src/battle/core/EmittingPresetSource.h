#pragma once

#include "data/EquipModelSeams.h"

// The hangar's view of the bullet-pattern presets: the attack frequency and factor of the preset asset at
// an address, loaded through the asset catalog like the battle loads it.
class EmittingPresetSource : public IEmittingPresetSource {
public:
    std::optional<EmittingPresetFigures> FindPreset(std::string_view address) const override;
};
