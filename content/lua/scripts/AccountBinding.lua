-- The sample WeChat binding the scripts run after the game's models: the open id of the player's WeChat
-- account (from the game server, through the WeChat plug-in) goes to the platform controller, then the
-- player data's bind request sends it. Without a WeChat client the login answers warning 1 and nothing
-- is bound. HostRecord.wxBinding tells how far it came (never the open id itself).
local AccountBinding = {}

function AccountBinding.BindWeChat()
    if WxData == nil then return end
    HostRecord.wxBinding = { state = "asked" }
    WxData.GetWxOpenId(function(openId)
        if openId == nil or openId == "" then
            HostRecord.wxBinding.state = "no open id"
            return
        end
        Tarvolin.PlatformContorller.PlatformController.Inst:SetWxOpenId(openId)
        GameContext.Retrieve(CommonModel):BindToPlatform()
        HostRecord.wxBinding.state = "bind sent"
    end, function(code)
        HostRecord.wxBinding.state = "warning"
        HostRecord.wxBinding.warning = code
    end)
end

return AccountBinding
