-- A script list item: counts the view's events (the tests read `events`), keeps the item bound and the
-- caption it shows, and sizes rows by their caption.
local SampleItemView = {}
SampleItemView.__index = SampleItemView
SampleItemView.made = {}
function SampleItemView.new(root)
    local o = setmetatable({ root = root, data = nil, caption = nil, events = {}, changes = {} }, SampleItemView)
    table.insert(SampleItemView.made, o)
    return o
end
function SampleItemView:OnCommitData(data)
    self.data = data
    self.caption = data and data.caption or nil
end
function SampleItemView:OnDataPropertyChanged(key, newValue, oldValue)
    table.insert(self.changes, key .. "=" .. tostring(newValue) .. "<" .. tostring(oldValue))
    if key == "caption" then self.caption = newValue end
end
function SampleItemView:MeasureSize(data)
    return { x = 200, y = 20 + 10 * (#(data and data.caption or "") // 10) }
end
for _, name in ipairs({ "Awake", "OnUpdate", "OnDestroy", "OnEnable", "OnDisable", "OnItemSelect", "OnItemDeselect",
                        "OnRetrieve", "OnRelease" }) do
    SampleItemView[name] = function(self) self.events[name] = (self.events[name] or 0) + 1 end
end
return SampleItemView
