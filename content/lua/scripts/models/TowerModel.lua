local TowerModel = { towerPrstData = { towerRecord = { curLevel = 1 } }, levelPower = { 100, 500, 2000 } }
function TowerModel:HaveEnterableLevel(power)
    local need = self.levelPower[self.towerPrstData.towerRecord.curLevel]
    return need ~= nil and power >= need
end
function TowerModel:GetCurrentTowerDefRewardsAsCSItemDropBundleArray()
    -- a floor pays in diamonds
    return { ItemDropBundle({ itemId = 1003, itemCount = 10 * self.towerPrstData.towerRecord.curLevel }) }
end
function TowerModel:FinishTowerLevel(callback)
    self.towerPrstData.towerRecord.curLevel = self.towerPrstData.towerRecord.curLevel + 1
    if callback then callback(true) end
end
function TowerModel:SyncTowerData(data) if data.cur_level > 0 then self.towerPrstData.towerRecord.curLevel = data.cur_level end end
return TowerModel
