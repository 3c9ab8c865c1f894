#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One named value of a skill definition, in whichever field fits its kind.
struct KeyVariantPair {
    std::string key;
    int32_t intVal = 0;
    float floatVal = 0.0f;
    bool boolVal = false;
    std::string stringVal;
    std::vector<int32_t> intArrayVal;
};
BOOST_DESCRIBE_STRUCT(KeyVariantPair, (), (key, intVal, floatVal, boolVal, stringVal, intArrayVal))

// Lookups by key: the first pair with the key wins; without one, the kind's default.
class KeyVariantPairExt {
public:
    static int32_t GetIntValue(std::span<const KeyVariantPair> list, std::string_view key);
    static bool GetBoolValue(std::span<const KeyVariantPair> list, std::string_view key);
    static float GetFloatValue(std::span<const KeyVariantPair> list, std::string_view key);
    static std::string GetStringValue(std::span<const KeyVariantPair> list, std::string_view key);
    static std::vector<int32_t> GetIntArrayValue(std::span<const KeyVariantPair> list, std::string_view key);

private:
    static const KeyVariantPair* Find(std::span<const KeyVariantPair> list, std::string_view key);
};
