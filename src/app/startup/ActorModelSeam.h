#pragma once

#include <string>

#include "stage/BattleDataSeams.h"

// The pilots as the battle reads them: the scripts' pilot model, looked up on every call (the scripts
// register it after the battle's seams are set up), and the runner template of a pilot from the scripts'
// "GetUnitName". Without a script model the battle flies without the pilot's shares and has no runner.
class ActorModelSeam : public IBattleActorModel {
public:
    std::string GetUnitName(int32_t actorId) override;
    int32_t GetUsedActorId() override;
    void AddToUnitBattleAttr(int32_t aid, const UserEquippedData& equipped, BattleAttr& attr) override;
    void AddToESAttrs(int32_t aid, EmittingPartType part, const UserEquippedData& equipped, BattleAttr& attr,
                      EmitAttr& emitAttr) override;
    void GetActivatedExtraSkill(int32_t aid, std::vector<BattleExtraSkill>& skills) override;
    void AddToUnitSpecialAttr(int32_t aid, const UserEquippedData& equipped, SpecialAttr& attr) override;
};
