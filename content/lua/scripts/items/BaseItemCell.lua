-- The item cells game screens make: a base class and the four kinds named by the game.
local function class(base)
    local c = setmetatable({}, { __index = base })
    c.__index = c
    return c
end

BaseItemCell = class(nil)
function BaseItemCell.new(root, parent, showCount)
    return setmetatable({ root = root, parent = parent, showCount = showCount, redDot = false }, BaseItemCell)
end
function BaseItemCell:RefreshWithItemVI(vi) self.itemVI = vi end
function BaseItemCell:SetRedDotActive(on) self.redDot = on end

local function kind(name)
    local c = class(BaseItemCell)
    c.new = function(root, parent, showCount)
        local cell = BaseItemCell.new(root, parent, showCount)
        cell.kind = name
        return setmetatable(cell, c)
    end
    _G[name] = c
    return c
end
kind("BaseItemCellGet")
kind("BaseItemCellEquip")
kind("BaseItemCellExtra")
local Btn = kind("BaseItemCellBtn")
function Btn:AddButtonListener(callback) self.onClick = callback end
