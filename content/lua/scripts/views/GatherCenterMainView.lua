-- The gather centre's main window over the box-transport scene. While the player's gather centre is shown
-- (from the tug model's answer on entering the mode), once a hub second it carries the player's boxes on by
-- the model's rules and has the scene show them where they now are; when every box is delivered it leaves
-- the mode for the hub. `report` keeps what was delivered, each with its lane and the hub seconds it took.
local TugModel = require "models.TugModel"

GatherCenterMainView = { seconds = 0, report = {} }

local function Shown() return TugModel.ownerId ~= nil end

function GatherCenterMainView.OnTick()
    if not Shown() then return end
    GatherCenterMainView.seconds = GatherCenterMainView.seconds + 1
    for _, m in ipairs(TugModel:Advance(1)) do
        table.insert(GatherCenterMainView.report,
                     { missionId = m.missionId, lane = m.posX, seconds = GatherCenterMainView.seconds })
    end
    TugController.Instance():RefreshTugBox(TugModel.ownerId)
    if TugModel:AllDelivered() then
        TugModel.ownerId = nil
        GameController.Instance():ExitTugScene()
    end
end

-- What was delivered, a line per box ("box 1 delivered on lane 1 in 5 s"), for the host's log.
function GatherCenterMainView.Describe()
    local lines = {}
    for _, d in ipairs(GatherCenterMainView.report) do
        table.insert(lines, string.format("box %d delivered on lane %d in %d s", d.missionId, d.lane, d.seconds))
    end
    return table.concat(lines, "\n")
end

MessageDispatcher.AddListener1(QVMessage.Common.OnTick, function() GatherCenterMainView.OnTick() end)

return GatherCenterMainView
