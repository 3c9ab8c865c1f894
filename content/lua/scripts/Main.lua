-- The scripts' start: checks the build macros, keeps what the entry points received (HostRecord, read by
-- tests and the program) and loads the modules of the script interface.
local rapidjson = require "rapidjson"

HostRecord = { macros = {}, sceneLoads = {}, sceneUnloads = {}, clicks = 0, escapes = 0, pauses = {}, focuses = {} }

for _, name in ipairs({ "M_QUARN_ANDROID", "M_SERVER_VERIFY", "M_CHANNEL_WX", "M_CHANNEL_QUILLON_QKV" }) do
    assert(_G[name] == true, "macro " .. name .. " is not set")
    HostRecord.macros[name] = true
end
assert(type(DEBUG_HOST) == "string", "DEBUG_HOST is not set")
HostRecord.debugHost = DEBUG_HOST
HostRecord.jsonCheck = rapidjson.encode({ ok = true })

function OnSceneLoad(index, name) table.insert(HostRecord.sceneLoads, { index = index, name = name }) end
function OnSceneUnload(index, name) table.insert(HostRecord.sceneUnloads, { index = index, name = name }) end
function OnClickEscape() HostRecord.escapes = HostRecord.escapes + 1 end
function OnClick(pos) HostRecord.clicks = HostRecord.clicks + 1; HostRecord.lastClick = { pos.x, pos.y, pos.z } end
function OnApplicationPause(pause) table.insert(HostRecord.pauses, pause) end
function OnApplicationFocus(focus) table.insert(HostRecord.focuses, focus) end

function Main()
    require "TitanChallengeDataDefs"
    require "PrstDataUtil"
    require "DataStorage"
    require "ListItemViewFactory"
    require "DataInitializer"
    require "ViewManager"
    require "items.BaseItemCell"
    require "ActorSelectPanel"
    require "ShopBoxView"
    require "ProductController"
    require "LuaInit"
    HostRecord.mainRan = true
end
