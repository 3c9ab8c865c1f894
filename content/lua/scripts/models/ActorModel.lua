-- The pilots: a small table of its own, taken over from the player's data when it arrives. Every Add...
-- adds the pilot's share to the sets it is given; the pilot's values grow with its level and star.
-- The sample's pilots all run the one runner template on the parkour course.
local RUNNER_UNIT = "SampleRunner"
local ActorModel = {
    usedActorId = 1,
    maxLevel = 10,
    actors = {
        [1] = { name = "actor_name_1", unit = RUNNER_UNIT, star = 2, starProgress = 0.5, level = 3, levelProgress = 0.25 },
        [2] = { name = "actor_name_2", unit = RUNNER_UNIT, star = 1, starProgress = 0.0, level = 10, levelProgress = 0.0 },
    },
    -- per level: attack and HP; per star: attack share, bullet speed share, pick-up range
    growth = {
        [1] = { atk = 12, hp = 150, atkP = 0.05, bulletSpeedP = 0.1, suction = 0.5, skills = { [2] = 9001 } },
        [2] = { atk = 8, hp = 220, atkP = 0.03, bulletSpeedP = 0.0, suction = 1.0, skills = { [1] = 9002 } },
    },
}

local function actor(self, aid) return self.actors[aid], self.growth[aid] end

-- The runner template the parkour course makes for the pilot.
function ActorModel:GetUnitName(aid) local a = self.actors[aid]; return a and a.unit or "" end
function ActorModel:GetUsedActorId() return self.usedActorId end
function ActorModel:GetActorAttributes(aid)
    local a = self.actors[aid] or { star = 0, starProgress = 0.0, level = 0, levelProgress = 0.0 }
    return a.star, a.starProgress, a.level, a.levelProgress
end
function ActorModel:AddToUnitBattleAttr(aid, usedEquipData, attr)
    local a, g = actor(self, aid)
    if a == nil or g == nil then return end
    attr.atk = attr.atk + g.atk * a.level
    attr.hpMAX = attr.hpMAX + g.hp * a.level
end
function ActorModel:AddToUnitSpecialAttr(aid, usedEquipData, buff)
    local a, g = actor(self, aid)
    if a == nil or g == nil then return end
    buff.suctionRange = buff.suctionRange + g.suction * a.star
end
function ActorModel:AddToESAttrs(aid, shooterType, usedEquipData, battleAttr, emitAttr)
    local a, g = actor(self, aid)
    if a == nil or g == nil or shooterType ~= EmittingPartType.Main then return end
    battleAttr.atkP = battleAttr.atkP + g.atkP * a.star
    emitAttr.bulletSpeedP = emitAttr.bulletSpeedP + g.bulletSpeedP * a.star
end
-- The skills a pilot's star has unlocked, added to the game's list.
function ActorModel:GetActivatedExtraSkill(aid, coll)
    local a, g = actor(self, aid)
    if a == nil or g == nil then return end
    for star = 1, a.star do
        local id = g.skills[star]
        if id then coll:Add(BattleExtraSkill({ id = id, name = "actor_skill_" .. id, trigger = SkillTrigger.BattleStart })) end
    end
end
function ActorModel:IsUpgradableEntity(aid) local a = self.actors[aid]; return a ~= nil and a.level < self.maxLevel end
function ActorModel:HaveUpgradableEntity()
    for aid in pairs(self.actors) do if self:IsUpgradableEntity(aid) then return true end end
    return false
end
-- The server's actor data: the pilot in use and the owned pilots' levels and stars.
function ActorModel:SyncActorData(data, syncMinorData)
    if data.used_actor_id > 0 then self.usedActorId = data.used_actor_id end
    for _, rcd in ipairs(data.owned_actors) do
        self.actors[rcd.id] = { name = "actor_name_" .. rcd.id, unit = RUNNER_UNIT, star = rcd.star, starProgress = rcd.star_progress,
            level = rcd.level, levelProgress = rcd.level_progress }
    end
end
return ActorModel
