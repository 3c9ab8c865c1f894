-- The tug model of the box-transport mode: the gather information of a player and the mission tables the
-- box-transport scene shows. Every mission table answers its own questions (called with itself).
local Mission = {}
Mission.__index = Mission
function Mission:GetBoxDir() return self.dir end
function Mission:IsBoxMine() return self.mine end
function Mission:GetSpeed() return self.speed end
function Mission:GetTransportFirstFighterId() return self.transportFighterId end
function Mission:GetRobFirstFighterId() return self.robFighterId end

local function NewMission(m) return setmetatable(m, Mission) end

local TugModel = {
    myMissions = {
        NewMission { missionId = 101, posX = 2, posY = 250, endTime = 3725, transportPower = 1200, robPower = 0,
                     boxDef = { icon = "box_common", icon_bg = "box_bg_blue", icon_top = "box_top_mine", level = 1 },
                     dir = -1, mine = true, speed = 10, transportFighterId = 1, robFighterId = 0 },
        NewMission { missionId = 102, posX = 6, posY = 700, endTime = 600, transportPower = 900, robPower = 1500,
                     boxDef = { icon = "box_rare", icon_bg = "box_bg_gold", icon_top = "box_top_mine", level = 3 },
                     dir = 1, mine = true, speed = 8, transportFighterId = 1, robFighterId = 2 },
    },
    otherMissions = {
        NewMission { missionId = 201, posX = 4, posY = 500, endTime = 1800, transportPower = 2000, robPower = 0,
                     boxDef = { icon = "box_common", icon_bg = "box_bg_blue", icon_top = "box_top_other", level = 2 },
                     dir = 0, mine = false, speed = 0, transportFighterId = 2, robFighterId = 0 },
    },
}
function TugModel:GetTugInfo(gatherOwnerId, callback) if callback then callback(true) end end
function TugModel:GetMyMissions() return self.myMissions end
function TugModel:GetCurrOtherMissions() return self.otherMissions end
return TugModel
