-- The equipment suits on the player's side: what a worn suit adds, from a small table of its own by suit
-- id. A suit counts from three pieces (attack) and is full at five (presets and skills).
local EquipSuitModel = {
    used = {},
    bonus = {
        [1] = { atk = 40, hp = 300, presets = { [EmittingPartType.Main] = "suit1_main" },
                skills = { { id = 9101, trigger = SkillTrigger.BattleStart }, { id = 9102, trigger = SkillTrigger.Active } } },
    },
}

local function wornBonus(self, usedEquipData, pieces)
    if usedEquipData.suitCompCount < pieces then return nil end
    return self.bonus[usedEquipData.suitId]
end

function EquipSuitModel:GetUsedSuitCompCount(suitId) return self.used[suitId] or 0 end
-- The suit worn when it has at least suitCompCount pieces, else 0; remembers how many are worn.
function EquipSuitModel:GetUsedSuitId(usedEquipData, suitCompCount)
    self.used[usedEquipData.suitId] = usedEquipData.suitCompCount
    if usedEquipData.suitId > 0 and usedEquipData.suitCompCount >= suitCompCount then return usedEquipData.suitId end
    return 0
end
function EquipSuitModel:AddToUnitBattleAttr(usedEquipData, attr)
    local b = wornBonus(self, usedEquipData, 3)
    if b == nil then return end
    attr.atk = attr.atk + b.atk
    attr.hpMAX = attr.hpMAX + b.hp
end
function EquipSuitModel:OverrideUsedEmittingPresets(usedEquipData, coll)
    local b = wornBonus(self, usedEquipData, 5)
    if b == nil then return end
    for part, preset in pairs(b.presets) do coll:set_Item(part, preset) end
end
function EquipSuitModel:GetUsedExtraSkills(trigger, types, usedEquipData, coll)
    local b = wornBonus(self, usedEquipData, 5)
    if b == nil then return end
    for _, s in ipairs(b.skills) do
        if s.trigger == trigger then coll:Add(BattleExtraSkill({ id = s.id, trigger = s.trigger, battleSkillSet = types })) end
    end
end
function EquipSuitModel:HasFullSuit(suitId) return (self.used[suitId] or 0) >= 5 end
return EquipSuitModel
