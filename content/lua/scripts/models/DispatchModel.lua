local DispatchModel = { sortedEntityList = {} }
function DispatchModel:RefreshData(data) self.lastData = data end
function DispatchModel:ShowRedDot()
    for _, e in ipairs(self.sortedEntityList) do if not e:IsInprogress() then return true end end
    return false
end
return DispatchModel
