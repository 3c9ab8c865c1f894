/*
 * Flag reads and writes both go through Params(), so even a lookup creates the map; a cell copied
 * before its first flag access therefore ends up with a map of its own, not a shared one.
 */
#include "config/ItemViewInfo.h"

namespace QVConfig {

ItemViewInfo::CustomParams& ItemViewInfo::Params() {
    if (!customParamDic) customParamDic = std::make_shared<CustomParams>();
    return *customParamDic;
}

int32_t ItemViewInfo::GetCustomParam(std::string_view name) {
    CustomParams& params = Params();
    auto it = params.find(std::string(name));
    return it == params.end() ? -1 : it->second;
}

void ItemViewInfo::SetCustomParam(std::string_view name, int32_t value) {
    Params().insert_or_assign(std::string(name), value);
}

void ItemViewInfo::SetAllSymbolParamFalse() {
    SetCustomParam(CustomParam_Upgradeable, 0);
    SetCustomParam(CustomParam_Composed, 0);
    SetCustomParam(CustomParam_StarUpgradable, 0);
}

}  // namespace QVConfig
