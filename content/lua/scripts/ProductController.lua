-- The handler of the channel "ProductController": the tick, day changes, chests, gifts and exchanges.
ProductController = { ticks = 0, chests = {}, lastKey = nil }
local handlers = {
    [1007] = function(v) ProductController.ticks = ProductController.ticks + 1; ProductController.now = v end,
    [1010] = function(v) ProductController.dayChanged = v end,
    [1008] = function(v) table.insert(ProductController.chests, v) end,
    [1014] = function(v) ProductController.gift = v end,
    [1016] = function(v) ProductController.exchangedFighter = v end,
}
MessageDispatcher.AddListenerWithChannel("ProductController", function(key, value)
    ProductController.lastKey = key
    local h = handlers[key]
    if h then h(value) end
end)
