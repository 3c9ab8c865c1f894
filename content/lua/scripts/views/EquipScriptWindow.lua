-- What the equipment screens' small script windows share: each shows the table it was opened with (texts
-- and item cells) and closes on its buttons; a confirm action runs only from the confirm button, and each
-- showing replaces the buttons' handlers.
local EquipScriptWindow = {}

local function Frame() return Veltrane.UIManager.main():GetFrame() end

function EquipScriptWindow.Log(name, text) QVLua.LuaDebugger.LogError("[" .. name .. "] " .. text) end

-- A host callable arrives as userdata: it is called through pcall, so a bad one is a line, not a stop.
function EquipScriptWindow.Action(name, action)
    if action == nil then return nil end
    return function()
        local ok, e = pcall(action)
        if not ok then EquipScriptWindow.Log(name, tostring(e)) end
    end
end

-- A button that closes the window, then runs the action (when there is one).
function EquipScriptWindow.Button(view, path, id, action)
    CommonUtil.AddButtonClick(view, path, function()
        Frame():CloseWindow(id)
        if action ~= nil then action() end
    end)
end

-- One item cell per entry: item view infos as they are, drop bundles through the item tables (an item the
-- tables cannot draw keeps an empty cell).
function EquipScriptWindow.ShowCells(view, module, list, fromBundles)
    list = list or {}
    UIUtil.DisplayItems(CommonUtil.GetTransform(view, "Cells"), CommonUtil.GetGameObject(view, "CellTemplate"), #list)
    CommonUtil.SetActive(view, "Cells", #list > 0)
    module.cells = {}
    for i, entry in ipairs(list) do
        local cell = BaseItemCell.new(CommonUtil.GetChildAt(view, "Cells", i - 1), nil, true)
        local info = entry
        if fromBundles then
            local ok, made = pcall(ItemUtil.ToItemViewInfo, { itemType = entry.itemType, itemCount = entry.itemCount })
            info = ok and made or nil
        end
        if cell ~= nil and info ~= nil then cell:RefreshWithItemVI(info) end
        module.cells[i] = cell
    end
end

-- A module for a window id: `show(view, id, data)` runs on every showing of each new window object.
function EquipScriptWindow.Make(name, show)
    local module = { cells = {} }
    function module.Prepare(id)
        local view = Frame():BindLuaView(id, module)
        if view == nil then
            EquipScriptWindow.Log(name, id .. " is no script window")
            return
        end
        view.LuaOnPropertiesSet = function()
            EquipScriptWindow.Button(view, "CloseButton", id, nil)
            show(view, id, view:GetData(), module)
        end
    end
    return module
end

return EquipScriptWindow
