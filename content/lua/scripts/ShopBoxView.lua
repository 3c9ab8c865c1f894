-- A shop chest box: counts down to its next free opening.
ShopBoxView = {}
ShopBoxView.__index = ShopBoxView
function ShopBoxView.new(root, shopItemId, openChest, openPreview)
    return setmetatable({ root = root, shopItemId = shopItemId, openChest = openChest, openPreview = openPreview }, ShopBoxView)
end
function ShopBoxView:Refresh(nowSec) self.nowSec = nowSec end
function ShopBoxView:Open(byRv) self.openChest(self.shopItemId, byRv, 0) end
