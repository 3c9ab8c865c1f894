-- The handler of the channel "ProductController": the tick, day changes, chests, gifts and exchanges.
-- The game controller's tick (1007, the UTC second) is relayed to the screens as the shop-side count-downs:
-- the daily gift, the chests, the lucky wheel and the no-ads card, each with the same second.
ProductController = { ticks = 0, chests = {}, lastKey = nil }
local P = QVMessage.ProductController
local secondTicks = { P.OnDailyGiftCDUpdate, P.OnChestCDUpdate, P.OnLuckyLotteryCDUpdate, P.OnAdsCardDurationUpdate }
local handlers = {
    [P.OnTick] = function(v)
        ProductController.ticks = ProductController.ticks + 1
        ProductController.now = v
        -- A tick without a second has nothing to count down by.
        if math.type(v) ~= "integer" then return end
        for _, id in ipairs(secondTicks) do MessageDispatcher.Broadcast(id, v) end
    end,
    [P.OnLocalDayChanged] = function(v) ProductController.dayChanged = v end,
    [P.OpenChest] = function(v) table.insert(ProductController.chests, v) end,
    [P.OpenDailyGiftBox] = function(v) ProductController.gift = v end,
    [P.ExchangeFighter] = function(v) ProductController.exchangedFighter = v end,
}
MessageDispatcher.AddListenerWithChannel("ProductController", function(key, value)
    ProductController.lastKey = key
    local h = handlers[key]
    if h then h(value) end
end)
