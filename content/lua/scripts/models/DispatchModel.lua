local DispatchModel = { sortedEntityList = {} }

local Mission = {}
Mission.__index = Mission
function Mission:IsInprogress() return self.endTime > os.time() end

-- The sample has no dispatch window to send fighters out from: from the first login on, two of them are
-- out on missions, ending two hours and five and a half hours after it.
local function SampleMissions(now)
    return {
        setmetatable({ id = 1, endTime = now + 2 * 3600 }, Mission),
        setmetatable({ id = 2, endTime = now + 5 * 3600 + 1800 }, Mission),
    }
end

function DispatchModel:RefreshData(data)
    self.lastData = data
    if #self.sortedEntityList == 0 then self.sortedEntityList = SampleMissions(os.time()) end
end
function DispatchModel:ShowRedDot()
    for _, e in ipairs(self.sortedEntityList) do if not e:IsInprogress() then return true end end
    return false
end
return DispatchModel
