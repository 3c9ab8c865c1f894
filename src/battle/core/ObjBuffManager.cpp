#include "battle/core/ObjBuffManager.h"

bool ObjBuffManager::AddSpEffect(const std::string& name) {
    return ++spEffectCounts_[name] == 1;
}

bool ObjBuffManager::RemoveSpEffect(const std::string& name) {
    auto it = spEffectCounts_.find(name);
    if (it == spEffectCounts_.end()) return false;
    if (--it->second > 0) return false;
    spEffectCounts_.erase(it);
    return true;
}

int32_t ObjBuffManager::SpEffectCount(const std::string& name) const {
    auto it = spEffectCounts_.find(name);
    return it == spEffectCounts_.end() ? 0 : it->second;
}
