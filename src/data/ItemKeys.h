#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The game server's item keys ("item_diamond") by item type, as the server records use them: the item
// utilities' key table, asked without throwing, since a reply may name anything.
class ItemKeys {
public:
    // The key of an item type; none for the types that have no key (such as gems and equipment modules).
    static std::optional<std::string_view> TypeToKey(int32_t itemType);
    // The item type of a key, compared exactly; 0 (None) when no type has that key.
    static int32_t KeyToType(std::string_view key);
};
