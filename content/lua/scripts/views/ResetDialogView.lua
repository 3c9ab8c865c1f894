-- The fighter reset dialog, opened by the game controller with a table: "titleKey" and "descKey" (language
-- keys), "itemDropBundles" (what the reset gives back, shown as item cells), "resetConsumeItems" (the
-- reset's cost) and "ConfirmAction". Confirm closes the dialog and runs the action; cancel and close only
-- close it. Nothing runs but on the confirm button, and each showing replaces the buttons' handlers.
local ResetDialogView = { cells = {} }

local function Frame() return Veltrane.UIManager.main():GetFrame() end
local function Log(text) QVLua.LuaDebugger.LogError("[ResetDialogView] " .. text) end

local function Close(view, path, id, action)
    CommonUtil.AddButtonClick(view, path, function()
        Frame():CloseWindow(id)
        if action ~= nil then action() end
    end)
end

-- One cell per returned item; an item the tables cannot draw keeps an empty cell.
local function ShowCells(view, bundles)
    bundles = bundles or {}
    UIUtil.DisplayItems(CommonUtil.GetTransform(view, "Cells"), CommonUtil.GetGameObject(view, "CellTemplate"), #bundles)
    CommonUtil.SetActive(view, "Cells", #bundles > 0)
    ResetDialogView.cells = {}
    for i, b in ipairs(bundles) do
        local cell = BaseItemCell.new(CommonUtil.GetChildAt(view, "Cells", i - 1), nil, true)
        local ok, info = pcall(ItemUtil.ToItemViewInfo, { itemType = b.itemType, itemCount = b.itemCount })
        if ok and info ~= nil then cell:RefreshWithItemVI(info) end
        ResetDialogView.cells[i] = cell
    end
end

function ResetDialogView.Show(view, id)
    local p = view:GetData()
    if type(p) ~= "table" then
        Log("opened without its table")
        return
    end
    CommonUtil.SetText(view, "Title", TextLocalization.GetLocalization(p.titleKey or ""))
    CommonUtil.SetText(view, "Desc", TextLocalization.GetLocalization(p.descKey or ""))
    local cost = p.resetConsumeItems
    CommonUtil.SetActive(view, "Cost", cost ~= nil and (cost.itemCount or 0) > 0)
    if cost ~= nil then CommonUtil.SetText(view, "Cost/Text", "x" .. tostring(cost.itemCount or 0)) end
    local confirm = p.ConfirmAction
    if type(confirm) ~= "function" and confirm ~= nil then
        -- A host callable arrives as userdata; call it through pcall so a bad one is a line, not a stop.
        local action = confirm
        confirm = function() local ok, e = pcall(action) if not ok then Log(tostring(e)) end end
    end
    Close(view, "ConfirmButton", id, confirm)
    Close(view, "CancelButton", id, nil)
    Close(view, "CloseButton", id, nil)
    ShowCells(view, p.itemDropBundles)
end

-- Each new window object of the id: bound once, shown on every showing.
function ResetDialogView.Prepare(id)
    local view = Frame():BindLuaView(id, ResetDialogView)
    if view == nil then
        Log(id .. " is no script window")
        return
    end
    view.LuaOnPropertiesSet = function() ResetDialogView.Show(view, id) end
end

return ResetDialogView
