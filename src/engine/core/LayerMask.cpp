/*
 * Keeps one process-wide table of 32 layer names and turns names into layer numbers or bit masks.
 * The table starts from defaults() on first use and is reset through ResetLayerNames, which the
 * RunScope entry also calls.
 */
#include "engine/core/LayerMask.h"

#include <array>

#include "engine/core/RunScope.h"

namespace engine {
namespace {
std::array<std::string, 32> defaults() {
    std::array<std::string, 32> n{};
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
}
std::array<std::string, 32>& names() {
    static std::array<std::string, 32> n = defaults();
    return n;
}
const RunScope::Entry namesEntry(
    "LayerMask", [] { LayerMask::ResetLayerNames(); }, [] { return names() != defaults(); });
}  // namespace

int32_t LayerMask::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    auto& n = names();
    // When two layers share a name, the lower number wins.
    for (int32_t i = 0; i < 32; ++i)
        if (n[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int32_t layer) {
    if (layer < 0 || layer >= 32) return {};
    return names()[layer];
}

int32_t LayerMask::GetMask(std::initializer_list<std::string_view> list) {
    uint32_t mask = 0;
    for (auto name : list) {
        int32_t layer = NameToLayer(name);
        // Unknown names add no bit: "Water" and "UI" with the default names give 16 | 32 = 48.
        if (layer >= 0) mask |= 1u << layer;
    }
    return static_cast<int32_t>(mask);
}

void LayerMask::SetLayerName(int32_t layer, std::string name) {
    if (layer < 0 || layer >= 32) return;
    names()[layer] = std::move(name);
}

void LayerMask::ResetLayerNames() { names() = defaults(); }

}  // namespace engine
