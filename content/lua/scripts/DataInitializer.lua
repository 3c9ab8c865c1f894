-- The scripts' side of the table load: keeps the key and the texts it needs, answers the equipment suits
-- from its own suit table "equip_suit_script" (scrambled like the game's tables).
local rapidjson = require "rapidjson"

DataInitializer = {}
local suitText, key

function DataInitializer.Init(dk, texts)
    key = dk
    suitText = texts["equip_suit_script"]
end

local EquipSuitConfig = { suits = {}, byFighter = {}, byComp = {} }

local function toSuit(row)
    return UnitData.EquipSuitDef({ id = row.id, nameKey = row.nameKey, descKey = row.descKey, iconRes = row.iconRes,
        compFighter = row.compFighter, compMainGun = row.compMainGun, compAssistantGun = row.compAssistantGun,
        compMissile = row.compMissile, compArmor = row.compArmor, suit3 = row.suit3, suit5 = row.suit5 })
end

function DataInitializer.SetConfigTables()
    local rows = {}
    if suitText ~= nil then
        local plain = CodingUtil.CharXorDecrypt(suitText, key) or suitText
        local doc, err = rapidjson.decode(plain)
        if doc == nil then error("equip_suit_script: " .. err) end
        rows = doc.array
    end
    for _, row in ipairs(rows) do
        EquipSuitConfig.suits[row.id] = row
        for _, f in ipairs(row.fighters) do EquipSuitConfig.byFighter[f] = row end
        for _, c in ipairs(row.comps) do EquipSuitConfig.byComp[c] = row end
    end
    GameContext.Register("EquipSuitConfig", EquipSuitConfig)
end

function DataInitializer.InitLocalPrstData()
    DataStorage:AddPart("lua_titan", { state = TitanChallengeDataDefs.STATE.CLOSE })
end

function EquipSuitConfig:GetSuit(id) local r = self.suits[id]; return r and toSuit(r) end
function EquipSuitConfig:GetBelongedSuitByFighter(fighterId) local r = self.byFighter[fighterId]; return r and toSuit(r) end
function EquipSuitConfig:GetBelongedSuitByEquipComp(compId) local r = self.byComp[compId]; return r and toSuit(r) end
function EquipSuitConfig:GetBelongedSuit(fighterId, equipIds, suitCount)
    local r = self.byFighter[fighterId]
    if r == nil then return 0 end
    local n = 1
    for _, id in ipairs(equipIds) do if self.byComp[id] == r then n = n + 1 end end
    if n >= suitCount then return r.id end
    return 0
end
