-- The confirmation of a diamond payment, opened with a CostDiamondParameter: the price, the kind of check
-- and the action to run. Confirm closes the window and runs the action; cancel and close only close it.
local W = require("views.EquipScriptWindow")
return W.Make("CostDiamondCheckView", function(view, id, p)
    if p == nil then
        W.Log("CostDiamondCheckView", "opened without its CostDiamondParameter")
        return
    end
    CommonUtil.SetText(view, "Title", TextLocalization.GetLocalization("tips_title"))
    CommonUtil.SetText(view, "Content", "x" .. tostring(p.costDiamondNum or 0))
    W.Button(view, "ConfirmButton", id, W.Action("CostDiamondCheckView", p.CostDiamondCallback))
    W.Button(view, "CancelButton", id, nil)
end)
