-- The script windows: which screen ids the scripts show themselves.
ViewManager = { luaWindows = { VIEW_DISPATCH = true, VIEW_TOWER = true, VIEW_PIGGY_BANK = true,
    VIEW_COLLECT_IDLE_REWARD = true, VIEW_DIALOG = true, TitanChallengeResultView = true,
    SampleLuaWindow = true }, prepared = {} }
function ViewManager.Init() ViewManager.inited = true end
function ViewManager.IsLuaWindow(id) return ViewManager.luaWindows[id] == true end
function ViewManager.PrepareView(id) table.insert(ViewManager.prepared, id) end
