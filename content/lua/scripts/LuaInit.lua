-- The models of "LuaInitModels" and the scripts' own set-up after the game's models ("LuaInit").
local models = {
    ActorModel = require "models.ActorModel",
    TowerModel = require "models.TowerModel",
    EquipSuitModel = require "models.EquipSuitModel",
    TugModel = require "models.TugModel",
    PiggyBankModel = require "models.PiggyBankModel",
    DispatchModel = require "models.DispatchModel",
    GuildModel = require "models.GuildModel",
}

function LuaInitModels()
    for key, model in pairs(models) do
        GameContext.Register(key, model)
    end
    HostRecord.modelsRegistered = true
end

function LuaInit()
    HostRecord.luaInitRan = true
    require("AccountBinding").BindWeChat()
end
