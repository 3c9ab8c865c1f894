#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The 32 object layers and their names (project settings: the game names its own layers at start).
struct LayerMask {
    int32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int32_t v) : value(v) {}
    constexpr operator int32_t() const { return value; }

    static int32_t NameToLayer(std::string_view name);  // -1 when no layer has the name
    static std::string LayerToName(int32_t layer);      // "" when unnamed or out of range
    static int32_t GetMask(std::initializer_list<std::string_view> names);
    static void SetLayerName(int32_t layer, std::string name);
    static void ResetLayerNames();
};

}  // namespace engine
