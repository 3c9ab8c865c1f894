-- The compose window's rules of the grades, opened with nothing.
local W = require("views.EquipScriptWindow")
return W.Make("EquipUpgradeStageRuleView", function(view)
    CommonUtil.SetText(view, "Title", TextLocalization.GetLocalization("equip_grade_rule_title"))
    CommonUtil.SetText(view, "Content", TextLocalization.GetLocalization("equip_grade_rule_desc"))
end)
