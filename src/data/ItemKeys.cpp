#include "data/ItemKeys.h"

#include <array>
#include <utility>

namespace {

struct KeyOfType {
    int32_t type;
    std::string_view key;
};

// In the order the item utilities fill their map, so a scan finds the same type first.
constexpr std::array<KeyOfType, 55> kKeys = {{
    {36, "item_exp"},
    {1, "item_star"},
    {4, "item_battle_star"},
    {2, "item_energy"},
    {5, "item_reward"},
    {6, "item_player_exp"},
    {7, "item_equipment"},
    {8, "item_main_module"},
    {9, "item_assist_module"},
    {10, "item_missile_module"},
    {11, "item_armor_module"},
    {12, "item_UVA_module"},
    {13, "item_recover_hp"},
    {14, "item_diamond"},
    {15, "item_us_module"},
    {16, "item_us_power"},
    {19, "item_fighter_module"},
    {20, "item_fighter_star_module"},
    {101, "item_fighter_piece1"},
    {102, "item_fighter_piece2"},
    {103, "item_fighter_piece3"},
    {104, "item_fighter_piece4"},
    {105, "item_fighter_piece5"},
    {106, "item_fighter_piece6"},
    {107, "item_fighter_piece7"},
    {108, "item_fighter_piece8"},
    {109, "item_fighter_piece9"},
    {110, "item_fighter_piece10"},
    {111, "item_fighter_piece11"},
    {112, "item_fighter_piece12"},
    {113, "item_fighter_piece13"},
    {114, "item_fighter_piece14"},
    {115, "item_fighter_piece15"},
    {116, "item_fighter_piece16"},
    {117, "item_fighter_piece17"},
    {118, "item_fighter_piece18"},
    {119, "item_fighter_piece19"},
    {120, "item_fighter_piece20"},
    {121, "item_fighter_piece21"},
    {1101, "item_fighter_piece101"},
    {22, "item_chest_key_1"},
    {23, "item_chest_key_2"},
    {24, "item_chest_key_3"},
    {25, "item_chest_key_4"},
    {27, "item_chest_key_5"},
    {29, "item_actor_exp_card1"},
    {30, "item_actor_exp_card2"},
    {31, "item_actor_exp_card3"},
    {32, "item_actor_exp_card4"},
    {33, "item_actor_exp_card5"},
    {34, "item_actor_star_material"},
    {38, "item_random_fighter_piece"},
    {46, "item_titan_shop_score"},
    {47, "item_tug_nano"},
    {48, "item_tug_fuel"},
}};

}  // namespace

std::optional<std::string_view> ItemKeys::TypeToKey(int32_t itemType) {
    for (const KeyOfType& entry : kKeys)
        if (entry.type == itemType) return entry.key;
    return std::nullopt;
}

int32_t ItemKeys::KeyToType(std::string_view key) {
    for (const KeyOfType& entry : kKeys)
        if (entry.key == key) return entry.type;
    return 0;
}
