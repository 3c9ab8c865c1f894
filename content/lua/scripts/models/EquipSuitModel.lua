local EquipSuitModel = { used = {} }
function EquipSuitModel:GetUsedSuitCompCount(suitId) return self.used[suitId] or 0 end
function EquipSuitModel:GetUsedSuitId(usedEquipData, suitCompCount) return 0, suitCompCount end
function EquipSuitModel:AddToUnitBattleAttr(usedEquipData, attr) end
function EquipSuitModel:OverrideUsedEmittingPresets(usedEquipData, coll) end
function EquipSuitModel:GetUsedExtraSkills(trigger, types, usedEquipData, coll) end
function EquipSuitModel:HasFullSuit(suitId) return (self.used[suitId] or 0) >= 5 end
return EquipSuitModel
