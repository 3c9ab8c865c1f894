PrstDataUtil = {}
function PrstDataUtil.SyncActorData(data, syncMinorData, actorModel) actorModel:SyncActorData(data, syncMinorData) end
function PrstDataUtil.SyncTowerData(data, towerModel) towerModel:SyncTowerData(data) end
