-- A transfer's result, opened with a table holding "itemViewInfos": each changed part before and after.
local W = require("views.EquipScriptWindow")
return W.Make("EquipChangeResultView", function(view, id, p, module)
    if type(p) ~= "table" then
        W.Log("EquipChangeResultView", "opened without its table")
        return
    end
    CommonUtil.SetText(view, "Title", TextLocalization.GetLocalization("equip_transfer_tab"))
    W.ShowCells(view, module, p.itemViewInfos, false)
end)
