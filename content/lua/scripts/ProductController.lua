-- The handler of the channel "ProductController": the tick, day changes, chests, gifts and exchanges.
-- The game controller's tick (1007, the UTC second) is relayed to the screens as the shop-side count-downs:
-- the daily gift, the chests, the lucky wheel and the no-ads card, each with the same second.
-- Requests go to the product service; whether a price is paid, a free opening is due or a gift is left is
-- the service's (and its server's) to decide. A refused request raises no answer, so it opens no window;
-- an answer opens the result window of what was got, or shows the repeat in the window already open.
ProductController = { ticks = 0, chests = {}, lastKey = nil, exchanges = {}, gifts = {} }
local P = QVMessage.ProductController
local secondTicks = { P.OnDailyGiftCDUpdate, P.OnChestCDUpdate, P.OnLuckyLotteryCDUpdate, P.OnAdsCardDurationUpdate }

-- The lucky wheel's chest: its spin comes on 1011 too, and belongs to the wheel.
local kWheelChest = 8
-- Chests whose draw is shown by the ten-draw window, and the ten-equipment chest.
local tenItemChests = { [28] = true, [38] = true, [39] = true, [41] = true }
local kTenEquipChest = 5

local function Log(text) print("[ProductController] " .. text) end

-- The collaborators, looked up on each use; tests put their own in place.
function ProductController.Frame()
    local ui = Veltrane and Veltrane.UIManager and Veltrane.UIManager.main()
    return ui and ui:GetFrame() or nil
end
-- nil while the type is not registered (before the player data is up).
local function Find(type)
    local ok, found = pcall(GameContext.Retrieve, type)
    return ok and found or nil
end
function ProductController.Product() return Find(ProductModel) end
function ProductController.Equip() return Find(EquipModel) end
function ProductController.Proxy() return Find(IModelProxy) end

function ProductController.OpenChest(chestId, byRv, continuousCount)
    local product = ProductController.Product()
    if product == nil then Log("no product model; chest " .. tostring(chestId) .. " not opened") return end
    product:OpenChest(chestId, byRv == true, continuousCount or 0)
end

-- The window of one item or part: the repeat shows in the window already open, else it opens.
local function ShowSingle(screenId, chestId, got, makeRecord)
    local frame = ProductController.Frame()
    if frame == nil then Log("no frame for " .. screenId) return end
    -- A frame that cannot answer which windows are open gets a new window each time.
    local asked, open = pcall(function() return frame:GetWindow(screenId) end)
    if asked and open ~= nil then
        open:Redisplay(chestId, got)
        return
    end
    frame:OpenWindow(screenId, makeRecord())
end

local function ReopenFn()
    return function(chestId, byRv, continuousCount) ProductController.OpenChest(chestId, byRv, continuousCount) end
end

local function ShowItems(chestId, infos)
    if #infos == 0 then Log("chest " .. chestId .. " answered nothing to show") return end
    if tenItemChests[chestId] or #infos > 1 then
        local frame = ProductController.Frame()
        if frame == nil then Log("no frame for Get10ItemView") return end
        frame:OpenWindow("Get10ItemView", GetItemTenProperties({ openChestId = chestId, itemViewInfos = infos }))
        return
    end
    ShowSingle("GetItemsChestView", chestId, infos[1], function()
        return GetItemsProperties({ openChestId = chestId, itemViewInfo = infos[1], OpenChest = ReopenFn() })
    end)
end

local function OnItemChestOpened(chestId, bundles)
    local infos = {}
    for _, b in ipairs(bundles or {}) do table.insert(infos, ItemUtil.ToItemViewInfo(b)) end
    ShowItems(chestId, infos)
end

local function OnDropChestOpened(chestId, bundles)
    local infos = {}
    for _, b in ipairs(bundles or {}) do table.insert(infos, ItemUtil.DropToItemViewInfo(b)) end
    ShowItems(chestId, infos)
end

local function OnEquipChestOpened(chestId, ids)
    local equip = ProductController.Equip()
    local comps = {}
    for _, id in ipairs(ids or {}) do
        local comp = equip and equip:GetOwnedEquipEntity(id) or nil
        if comp ~= nil then table.insert(comps, comp) else Log("part " .. tostring(id) .. " is not owned") end
    end
    if #comps == 0 then Log("chest " .. chestId .. " answered no part to show") return end
    if chestId == kTenEquipChest then
        local frame = ProductController.Frame()
        if frame == nil then Log("no frame for GetEquipTenView") return end
        frame:OpenWindow("GetEquipTenView", GetEquipTenProperties({ openChestType = chestId, gotComps = comps }))
        return
    end
    ShowSingle("GetEquipView", chestId, comps[1], function()
        return GetEquipProperties({ openChestType = chestId, gotComp = comps[1], OpenChest = ReopenFn() })
    end)
end

local function OnStorePurchase(storeId, cost, got, ok)
    ProductController.exchanges[storeId] = (ProductController.exchanges[storeId] or 0) + 1
end

local function OnDailyGiftOpened(boxId, bundles)
    ProductController.gifts[boxId] = (ProductController.gifts[boxId] or 0) + 1
end

-- The answers arrive as the model proxy's events; listened to once, when the proxy is first there.
function ProductController.Listen()
    if ProductController.listening then return true end
    local proxy = ProductController.Proxy()
    if proxy == nil then return false end
    proxy.onEquipChestOpened:AddListener(OnEquipChestOpened)
    proxy.onItemChestOpened:AddListener(OnItemChestOpened)
    proxy.onFighterChestOpened:AddListener(OnDropChestOpened)
    proxy.onMixChestOpened:AddListener(OnDropChestOpened)
    proxy.onGemChestOpened:AddListener(OnDropChestOpened)
    proxy.onStorePurchaseWithConsumeFinish:AddListener(OnStorePurchase)
    proxy.onDailyGiftOpened:AddListener(OnDailyGiftOpened)
    ProductController.listening = true
    return true
end

local function Ready()
    if ProductController.Listen() then return true end
    Log("no player data yet; the request is dropped")
    return false
end

local handlers = {
    [P.OnTick] = function(v)
        ProductController.ticks = ProductController.ticks + 1
        ProductController.now = v
        -- A tick without a second has nothing to count down by.
        if math.type(v) ~= "integer" then return end
        for _, id in ipairs(secondTicks) do MessageDispatcher.Broadcast(id, v) end
    end,
    [P.OnLocalDayChanged] = function(v) ProductController.dayChanged = v end,
    [P.OpenChest] = function(v)
        table.insert(ProductController.chests, v)
        if type(v) ~= "table" or math.type(v.chestId) ~= "integer" then Log("1008 without a chest id") return end
        if not Ready() then return end
        ProductController.OpenChest(v.chestId, v.byRv == true, math.type(v.continuousCount) == "integer" and v.continuousCount or 0)
    end,
    [P.PurchaseItem] = function(v)
        if math.type(v) ~= "integer" then Log("1011 without an id") return end
        if v == kWheelChest then
            ProductController.wheelSpin = v
            if not Ready() then return end
            -- The answer raises the model proxy's lottery events, which the wheel window waits for.
            ProductController.Product():StartLuckyLottery(v)
            return
        end
        if not Ready() then return end
        ProductController.Product():ExchangeStoreItems(v)
    end,
    [P.OpenDailyGiftBox] = function(v)
        ProductController.gift = v
        local id = math.type(v) == "integer" and v or (type(v) ~= "nil" and v.id) or nil
        if math.type(id) ~= "integer" then Log("1014 without a gift") return end
        if not Ready() then return end
        -- The window asks only after the player watched the video.
        ProductController.Product():OpenDailyGiftBox(id, true)
    end,
    -- The fighters tab's buy-pieces button: the fighter for the pieces its table row asks.
    [P.ExchangeFighter] = function(v)
        ProductController.exchangedFighter = v
        if math.type(v) ~= "integer" then Log("1016 without a fighter id") return end
        if not Ready() then return end
        if not ProductController.Product():ExchangeFighter(v) then Log("1016 for fighter " .. v .. " the tables lack") end
    end,
}
MessageDispatcher.AddListenerWithChannel("ProductController", function(key, value)
    ProductController.lastKey = key
    local h = handlers[key]
    if h then h(value) end
end)
