#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "config/BattleAttr.h"
#include "config/EmitAttr.h"
#include "config/SkillBase.h"
#include "config/SpecialAttr.h"
#include "data/UserEquippedData.h"

// The pilots, kept by the scripts: the script table "ActorModel" taken as this interface. Every Add...
// only adds the pilot's values to the sets it is given.
class IActorModel {
public:
    static constexpr std::string_view kContextKey = "ActorModel";
    virtual ~IActorModel() = default;
    // The pilot in use; 0 or below for none.
    virtual int32_t GetUsedActorId() = 0;
    virtual void AddToUnitBattleAttr(int32_t aid, const UserEquippedData& equipped, BattleAttr& attr) = 0;
    virtual void AddToESAttrs(int32_t aid, EmittingPartType part, const UserEquippedData& equipped,
                              BattleAttr& attr, EmitAttr& emitAttr) = 0;
    // Appends the pilot's active extra skills.
    virtual void GetActivatedExtraSkill(int32_t aid, std::vector<BattleExtraSkill>& skills) = 0;
    virtual void AddToUnitSpecialAttr(int32_t aid, const UserEquippedData& equipped, SpecialAttr& attr) = 0;
    // Whether the pilot can be upgraded now (the equipment tab's badge); a set-up without pilots has none.
    virtual bool IsUpgradableEntity(int32_t /*aid*/) { return false; }
    // The pilot's rate and level with their progress; a model that keeps none answers zeros.
    virtual void GetActorAttributes(int32_t aid, int32_t& star, float& starProgress, int32_t& level,
                                    float& levelProgress) {
        (void)aid;
        star = level = 0;
        starProgress = levelProgress = 0.0f;
    }
};
