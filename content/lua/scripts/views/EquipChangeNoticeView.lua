-- The transfer tab's notice of what a transfer does, opened with nothing.
local W = require("views.EquipScriptWindow")
return W.Make("EquipChangeNoticeView", function(view)
    CommonUtil.SetText(view, "Title", TextLocalization.GetLocalization("equip_transfer_tab"))
    CommonUtil.SetText(view, "Content", TextLocalization.GetLocalization("equip_transfer_notice"))
end)
