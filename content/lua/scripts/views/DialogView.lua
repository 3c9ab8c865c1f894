-- The common dialog, opened by the UI front with a DialogViewParamDef: a title (the notice title when
-- empty), the text, the button texts, the item cells, and the cancel button only when asked for. Confirm
-- closes the dialog and runs the confirm action; cancel and close close it and run the cancel action.
-- Nothing runs but on a button, and each showing replaces the buttons' handlers.
local DialogView = { cells = {} }

local function Frame() return Veltrane.UIManager.main():GetFrame() end

local function Button(view, path, id, action)
    CommonUtil.AddButtonClick(view, path, function()
        Frame():CloseWindow(id)
        if action ~= nil then action() end
    end)
end

local function ShowCells(view, list)
    list = list or {}
    UIUtil.DisplayItems(CommonUtil.GetTransform(view, "Cells"), CommonUtil.GetGameObject(view, "CellTemplate"), #list)
    CommonUtil.SetActive(view, "Cells", #list > 0)
    DialogView.cells = {}
    for i, info in ipairs(list) do
        local cell = BaseItemCell.new(CommonUtil.GetChildAt(view, "Cells", i - 1), nil, true)
        cell:RefreshWithItemVI(info)
        DialogView.cells[i] = cell
    end
end

function DialogView.Show(view, id)
    local p = view:GetData()
    if p == nil then
        QVLua.LuaDebugger.LogError("[DialogView] opened without its DialogViewParamDef")
        return
    end
    CommonUtil.SetText(view, "Title", p.title ~= "" and p.title or TextLocalization.GetLocalization("tips_title"))
    CommonUtil.SetText(view, "Content", p.content)
    CommonUtil.SetText(view, "ConfirmButton/Text", p.confirmBtnText)
    CommonUtil.SetText(view, "ConfirmButton/UpperText", p.confirmBtnUpperText)
    CommonUtil.SetActive(view, "ConfirmButton/UpperText", p.confirmBtnUpperText ~= "")
    CommonUtil.SetText(view, "CancelButton/Text", p.cancelBtnText)
    CommonUtil.SetActive(view, "CancelButton", p.needCancel)
    Button(view, "ConfirmButton", id, p.confirmCallback)
    Button(view, "CancelButton", id, p.cancelCallback)
    Button(view, "CloseButton", id, p.cancelCallback)
    ShowCells(view, p.cellList)
end

-- Each new window object of the id: bound once, shown on every showing.
function DialogView.Prepare(id)
    local view = Frame():BindLuaView(id, DialogView)
    if view == nil then
        QVLua.LuaDebugger.LogError("[DialogView] " .. id .. " is no script window")
        return
    end
    view.LuaOnPropertiesSet = function() DialogView.Show(view, id) end
end

return DialogView
