-- The suit window of the equipment screens, opened with a table holding "suitId": the suit's name.
local W = require("views.EquipScriptWindow")
return W.Make("EquipSuitShowView", function(view, id, p)
    if type(p) ~= "table" or p.suitId == nil then
        W.Log("EquipSuitShowView", "opened without its suit id")
        return
    end
    CommonUtil.SetText(view, "Title", TextLocalization.GetLocalization("suit_name_" .. tostring(p.suitId)))
    CommonUtil.SetText(view, "Content", tostring(p.suitId))
end)
