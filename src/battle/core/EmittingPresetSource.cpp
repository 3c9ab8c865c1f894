/*
 * Looks a preset up through the asset catalog and computes its figures on each call; an address
 * that loads no preset gives nullopt.
 */
#include "battle/core/EmittingPresetSource.h"

#include "battle/core/EmittingSystem.h"
#include "engine/assets/AssetCatalog.h"

std::optional<EmittingPresetFigures> EmittingPresetSource::FindPreset(std::string_view address) const {
    const auto* preset = engine::AssetCatalog::LoadAsset<EmittingSystemPreset>(address);
    if (preset == nullptr) return std::nullopt;
    return EmittingPresetFigures{preset->bulletNumPerSec(), preset->m_atkAddition};
}
