local SampleItemView = {}
SampleItemView.__index = SampleItemView
function SampleItemView.new(root) return setmetatable({ root = root, data = nil }, SampleItemView) end
function SampleItemView:OnCommitData(data) self.data = data end
return SampleItemView
