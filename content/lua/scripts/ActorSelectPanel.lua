ActorSelectPanel = {}
ActorSelectPanel.__index = ActorSelectPanel
function ActorSelectPanel.new(root) return setmetatable({ root = root, shown = 0 }, ActorSelectPanel) end
function ActorSelectPanel:OnShow(modelProxy, fighterScreen) self.shown = self.shown + 1 end
