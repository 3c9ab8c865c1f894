-- The pilots: answers from a small table of its own until the player's data arrives.
local ActorModel = { usedActorId = 1, actors = { [1] = { name = "actor_name_1", star = 2, starProgress = 0.5, level = 3, levelProgress = 0.25 } } }

function ActorModel:GetUnitName(aid) local a = self.actors[aid]; return a and a.name or "" end
function ActorModel:GetUsedActorId() return self.usedActorId end
function ActorModel:GetActorAttributes(aid)
    local a = self.actors[aid] or { star = 0, starProgress = 0.0, level = 0, levelProgress = 0.0 }
    return a.star, a.starProgress, a.level, a.levelProgress
end
function ActorModel:AddToUnitBattleAttr(aid, usedEquipData, attr) end
function ActorModel:AddToUnitSpecialAttr(aid, usedEquipData, buff) end
function ActorModel:AddToESAttrs(aid, shooterType, usedEquipData, battleAttr, emitAttr) end
function ActorModel:GetActivatedExtraSkill(aid, coll) end
function ActorModel:HaveUpgradableEntity() return false end
function ActorModel:IsUpgradableEntity(aid) return false end
function ActorModel:SyncActorData(data, syncMinorData)
    self.usedActorId = data.usedActorId or self.usedActorId
end
return ActorModel
