-- Script list items: one class so far.
local classes = { SampleItemView = require "items.SampleItemView" }
ListItemViewFactory = {}
function ListItemViewFactory:Create(className, root)
    local class = classes[className]
    if class == nil then return nil end
    return class.new(root)
end
