-- The result of a quick grade upgrade, opened by the compose window with a table whose "dropItems" lists
-- what the upgrade gave (ItemDropBundle records): one item cell each under "Cells". Confirm and close only
-- close the window; each showing replaces the buttons' handlers.
local QuickUpgradeGradeResultView = { cells = {} }

local function Frame() return Veltrane.UIManager.main():GetFrame() end
local function Log(text) QVLua.LuaDebugger.LogError("[QuickUpgradeGradeResultView] " .. text) end

local function Close(view, path, id)
    CommonUtil.AddButtonClick(view, path, function() Frame():CloseWindow(id) end)
end

-- An item the tables cannot draw keeps an empty cell.
local function ShowCells(view, bundles)
    bundles = bundles or {}
    UIUtil.DisplayItems(CommonUtil.GetTransform(view, "Cells"), CommonUtil.GetGameObject(view, "CellTemplate"), #bundles)
    CommonUtil.SetActive(view, "Cells", #bundles > 0)
    QuickUpgradeGradeResultView.cells = {}
    for i, b in ipairs(bundles) do
        local cell = BaseItemCell.new(CommonUtil.GetChildAt(view, "Cells", i - 1), nil, true)
        local ok, info = pcall(ItemUtil.ToItemViewInfo, { itemType = b.itemType, itemCount = b.itemCount })
        if ok and info ~= nil then cell:RefreshWithItemVI(info) end
        QuickUpgradeGradeResultView.cells[i] = cell
    end
end

function QuickUpgradeGradeResultView.Show(view, id)
    local p = view:GetData()
    if type(p) ~= "table" then
        Log("opened without its table")
        return
    end
    CommonUtil.SetText(view, "Title", TextLocalization.GetLocalization("QuickUpgradeGrade_result"))
    CommonUtil.SetText(view, "ConfirmButton/Text", TextLocalization.GetLocalization("version_confirm"))
    Close(view, "ConfirmButton", id)
    Close(view, "CloseButton", id)
    ShowCells(view, p.dropItems)
end

-- Each new window object of the id: bound once, shown on every showing.
function QuickUpgradeGradeResultView.Prepare(id)
    local view = Frame():BindLuaView(id, QuickUpgradeGradeResultView)
    if view == nil then
        Log(id .. " is no script window")
        return
    end
    view.LuaOnPropertiesSet = function() QuickUpgradeGradeResultView.Show(view, id) end
end

return QuickUpgradeGradeResultView
