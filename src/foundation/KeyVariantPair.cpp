/*
 * Reads typed values from a keyed list: one shared linear scan finds the entry, then each getter
 * takes the field of its own type. The fields are independent, so a getter of another kind yields
 * whatever that field holds, usually its default.
 */
#include "foundation/KeyVariantPair.h"

// The result points into the caller's list, so it must not outlive that storage; the getters copy
// the value out.
const KeyVariantPair* KeyVariantPairExt::Find(std::span<const KeyVariantPair> list, std::string_view key) {
    for (const KeyVariantPair& pair : list)
        if (pair.key == key) return &pair;
    return nullptr;
}

int32_t KeyVariantPairExt::GetIntValue(std::span<const KeyVariantPair> list, std::string_view key) {
    const KeyVariantPair* pair = Find(list, key);
    return pair != nullptr ? pair->intVal : 0;
}

bool KeyVariantPairExt::GetBoolValue(std::span<const KeyVariantPair> list, std::string_view key) {
    const KeyVariantPair* pair = Find(list, key);
    return pair != nullptr && pair->boolVal;
}

float KeyVariantPairExt::GetFloatValue(std::span<const KeyVariantPair> list, std::string_view key) {
    const KeyVariantPair* pair = Find(list, key);
    return pair != nullptr ? pair->floatVal : 0.0f;
}

std::string KeyVariantPairExt::GetStringValue(std::span<const KeyVariantPair> list, std::string_view key) {
    const KeyVariantPair* pair = Find(list, key);
    return pair != nullptr ? pair->stringVal : std::string();
}

// An empty result means either a missing key or a stored empty array.
std::vector<int32_t> KeyVariantPairExt::GetIntArrayValue(std::span<const KeyVariantPair> list,
                                                         std::string_view key) {
    const KeyVariantPair* pair = Find(list, key);
    return pair != nullptr ? pair->intArrayVal : std::vector<int32_t>();
}
