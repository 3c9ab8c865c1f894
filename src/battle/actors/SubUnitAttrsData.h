#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "config/BattleAttr.h"
#include "config/EmitAttr.h"
#include "config/SpecialAttr.h"

class BattleUnit;
class IPetController;

namespace Veltrane::Data {

// The attribute sets of a sub-unit (a pet controller or a unit that fights for another): its own under
// source Inherent and the parent's combined sets under source Inherited, rebuilt on request in place.
class SubUnitAttrsData {
public:
    BattleAttr inherentBattleAttr;
    EmitAttr inherentEmitAttr;
    SpecialAttr inherentSpecialAttr;
    BattleAttr inheritedBattleAttr;
    EmitAttr inheritedEmitAttr;
    SpecialAttr inheritedSpecialAttr;
    std::map<int32_t, BattleAttr> esBattleAttrDic;
    std::map<int32_t, EmitAttr> esEmitAttrDic;

    void Init(IPetController* owner, BattleUnit* parentUnit, bool inheritESAttrs);
    void Init(BattleUnit* owner, BattleUnit* parentUnit, bool inheritESAttrs);
    void SetBattleAttr(int32_t source, std::span<const BattleAttr* const> attrs);
    void SetEmitAttr(int32_t source, std::span<const EmitAttr* const> attrs);
    void SetSpecialAttr(int32_t source, std::span<const SpecialAttr* const> attrs);
    void SetInheritedESAttrs();
    void SetBattleBuffs(const std::vector<int32_t>& buffIds);
    void Clear();

    BattleUnit* parentUnit() const { return parentUnit_; }

private:
    void Bind(BattleUnit* parentUnit, bool inheritESAttrs);

    IPetController* petOwner_ = nullptr;
    BattleUnit* unitOwner_ = nullptr;
    BattleUnit* parentUnit_ = nullptr;
};

}  // namespace Veltrane::Data
