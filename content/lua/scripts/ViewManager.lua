-- The script windows: the screen ids the scripts show themselves. The frame asks by screen id, so the
-- list holds ids ("TowerView"), never the constants' names.
local ids = {
    "PurchaseIdleRewardView", "PiggyBankView", "RankingListView", "DispatchView", "TowerView",
    "EquipSuitShowView", "EquipUpgradeStageRuleView", "EquipChangeNoticeView", "EquipChangeResultView",
    "QuickUpgradeGradeResultView", "ResetDialogView", "DialogView", "CostDiamondCheckView",
    "BattleParkourSelectView", "BattleParkourDoneView", "TitanChallengeResultView", "UserProfileView",
    "MailView", "SampleLuaWindow", "GatherCenterMainView",
}
ViewManager = { luaWindows = {}, prepared = {} }
for _, id in ipairs(ids) do ViewManager.luaWindows[id] = true end
-- The script windows whose script module is loaded when the frame first makes them; a module with a
-- Prepare takes each new window object of its id.
local luaViews = { GatherCenterMainView = "views.GatherCenterMainView", DialogView = "views.DialogView",
                   ResetDialogView = "views.ResetDialogView" }
luaViews.QuickUpgradeGradeResultView = "views.QuickUpgradeGradeResultView"
function ViewManager.Init() ViewManager.inited = true end
function ViewManager.IsLuaWindow(id) return ViewManager.luaWindows[id] == true end
function ViewManager.PrepareView(id)
    table.insert(ViewManager.prepared, id)
    local module = luaViews[id]
    if module == nil then return end
    local view = require(module)
    if type(view) == "table" and type(view.Prepare) == "function" then view.Prepare(id) end
end
luaViews.EquipSuitShowView = "views.EquipSuitShowView"
luaViews.EquipUpgradeStageRuleView = "views.EquipUpgradeStageRuleView"
luaViews.EquipChangeNoticeView = "views.EquipChangeNoticeView"
luaViews.EquipChangeResultView = "views.EquipChangeResultView"
luaViews.CostDiamondCheckView = "views.CostDiamondCheckView"
