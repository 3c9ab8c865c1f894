-- The script windows: which screen ids the scripts show themselves.
ViewManager = { luaWindows = { VIEW_DISPATCH = true, VIEW_TOWER = true, VIEW_PIGGY_BANK = true,
    VIEW_COLLECT_IDLE_REWARD = true, VIEW_DIALOG = true, TitanChallengeResultView = true,
    SampleLuaWindow = true, GatherCenterMainView = true }, prepared = {} }
-- The script windows whose script module is loaded when the frame first makes them.
local luaViews = { GatherCenterMainView = "views.GatherCenterMainView" }
function ViewManager.Init() ViewManager.inited = true end
function ViewManager.IsLuaWindow(id) return ViewManager.luaWindows[id] == true end
function ViewManager.PrepareView(id)
    table.insert(ViewManager.prepared, id)
    local module = luaViews[id]
    if module == nil then return end
    require(module)
end
