/*
 * Turns item types into server keys by a map lookup on the cast number, and passes keys to
 * ItemUtil for the reverse.
 */
#include "data/ItemKeys.h"

#include "config/ItemUtil.h"

using Veltrane::Data::ItemUtil;

std::optional<std::string_view> ItemKeys::TypeToKey(int32_t itemType) {
    const auto& keys = ItemUtil::typeKeyMap();
    auto it = keys.find(static_cast<Veltrane::Data::ItemType>(itemType));
    if (it == keys.end()) return std::nullopt;
    return std::string_view(it->second);
}

int32_t ItemKeys::KeyToType(std::string_view key) { return ItemUtil::KeyToIntType(key); }
