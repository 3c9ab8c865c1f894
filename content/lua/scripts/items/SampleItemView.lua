-- A script list item: counts the view's events (the tests read `events`) and keeps the item bound.
local SampleItemView = {}
SampleItemView.__index = SampleItemView
function SampleItemView.new(root) return setmetatable({ root = root, data = nil, events = {} }, SampleItemView) end
function SampleItemView:OnCommitData(data) self.data = data end
for _, name in ipairs({ "Awake", "OnUpdate", "OnDestroy", "OnEnable", "OnDisable", "OnItemSelect", "OnItemDeselect",
                        "OnRetrieve", "OnRelease" }) do
    SampleItemView[name] = function(self) self.events[name] = (self.events[name] or 0) + 1 end
end
return SampleItemView
