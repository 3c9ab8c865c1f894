-- The hangar's pilot tab: the pilot in use with its level and star, drawn on the tab's object each time
-- the tab is shown.
ActorSelectPanel = {}
ActorSelectPanel.__index = ActorSelectPanel

function ActorSelectPanel.new(root) return setmetatable({ root = root, shown = 0 }, ActorSelectPanel) end

local function ActorModel()
    local ok, model = pcall(GameContext.Retrieve, "ActorModel")
    return ok and model or nil
end

function ActorSelectPanel:OnShow(modelProxy, fighterScreen)
    self.shown = self.shown + 1
    if self.root == nil then return end
    CommonUtil.SetText(self.root, "Title", TextLocalization.GetLocalization("actor_panel_title"))
    local model = ActorModel()
    local aid = model and model:GetUsedActorId() or 0
    local actor = model and model.actors and model.actors[aid] or nil
    if actor == nil then
        CommonUtil.SetText(self.root, "Info", TextLocalization.GetLocalization("actor_panel_none"))
        return
    end
    CommonUtil.SetText(self.root, "Info", TextLocalization.FormatLocalization("actor_panel_info",
        { TextLocalization.GetLocalization(actor.name), actor.level, actor.star }))
end
