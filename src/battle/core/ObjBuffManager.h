#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

// The buff manager of one battle object. For now it holds what the buffs themselves rely on: the counts
// of the special effects its live buffs exert, so that overlapping holders of one effect act once.
class ObjBuffManager {
public:
    // True when `name` goes from no holder to one.
    bool AddSpEffect(const std::string& name);
    // True when the last holder of `name` is gone; false when it was not held.
    bool RemoveSpEffect(const std::string& name);
    int32_t SpEffectCount(const std::string& name) const;
    // A reset forgets the counts too, so a pooled owner reused later is affected by the effect again.
    void ClearSpEffects() { spEffectCounts_.clear(); }

private:
    std::unordered_map<std::string, int32_t> spEffectCounts_;
};
