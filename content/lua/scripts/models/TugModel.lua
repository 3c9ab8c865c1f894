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
    -- One box of the player's own, carried from the start of lane 1 to its end and delivered there.
    myMissions = {
        NewMission { missionId = 1, posX = 1, posY = 0, endTime = 5, transportPower = 1200, robPower = 0,
                     boxDef = { icon = "box_common", icon_bg = "box_bg_blue", icon_top = "box_top_mine", level = 1 },
                     dir = 1, mine = true, speed = 200, transportFighterId = 1, robFighterId = 0 },
    },
    otherMissions = {
        NewMission { missionId = 201, posX = 4, posY = 500, endTime = 1800, transportPower = 2000, robPower = 0,
                     boxDef = { icon = "box_common", icon_bg = "box_bg_blue", icon_top = "box_top_other", level = 2 },
                     dir = 0, mine = false, speed = 0, transportFighterId = 2, robFighterId = 0 },
    },
}
-- The sample keeps its gather information here: no server is asked.
function TugModel:GetTugInfo(gatherOwnerId, callback)
    self.ownerId = gatherOwnerId
    if callback then callback(true) end
end
-- A delivered box of the player's own is a finished transport (transport type 1) for the analytics; the
-- sample has no robber, so the robbing side is all zero.
local function ReportTransportFinished(m)
    local analytics = Veltrane and Veltrane.Data and Veltrane.Data.AnalyticsProxy
    if not analytics then return end
    analytics.TrackTugMissionFinish(1, 1, m.boxDef.level, math.floor(m.costTime + 0.5), 1, m.transportPower, 1,
                                    0, m.robPower, 0)
end

-- Carries the player's moving boxes on by `seconds`; a box that reaches the end of its lane stops there
-- and is delivered. Answers the missions delivered by this step.
function TugModel:Advance(seconds)
    local delivered = {}
    for _, m in ipairs(self.myMissions) do
        if m.dir == 1 and m.speed > 0 then
            m.posY = math.min(1000, m.posY + m.speed * seconds)
            m.endTime = math.max(0, m.endTime - seconds)
            m.costTime = (m.costTime or 0) + seconds
            if m.posY >= 1000 then
                m.dir, m.speed, m.delivered = 0, 0, true
                table.insert(delivered, m)
                ReportTransportFinished(m)
            end
        end
    end
    return delivered
end
function TugModel:AllDelivered()
    for _, m in ipairs(self.myMissions) do
        if not m.delivered then return false end
    end
    return true
end
function TugModel:GetMyMissions() return self.myMissions end
function TugModel:GetCurrOtherMissions() return self.otherMissions end
return TugModel
