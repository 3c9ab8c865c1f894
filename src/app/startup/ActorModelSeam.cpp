/*
 * Forwards the battle's questions about pilots to whichever IActorModel the main GameContext holds
 * at the moment of the call. Each method fetches the model anew through ScriptModel and keeps no
 * copy, so a model registered later is used from the next call on.
 */
#include "app/startup/ActorModelSeam.h"

#include <memory>

#include "foundation/GameContext.h"
#include "lua/LuaScriptModels.h"

namespace {

std::shared_ptr<IActorModel> ScriptModel() {
    // Contains is asked first, so a missing registration gives null, which the callers test for.
    return GameContext::Main().Contains<IActorModel>() ? GameContext::Retrieve<IActorModel>() : nullptr;
}

}  // namespace

std::string ActorModelSeam::GetUnitName(int32_t actorId) {
    const std::shared_ptr<IActorModel> model = ScriptModel();
    // Null, or a model that is not a LuaActorModel, casts to null and so gives an empty name.
    auto* scripts = dynamic_cast<QVLua::LuaActorModel*>(model.get());
    return scripts != nullptr ? scripts->GetUnitName(actorId) : std::string();
}

int32_t ActorModelSeam::GetUsedActorId() {
    const std::shared_ptr<IActorModel> model = ScriptModel();
    return model ? model->GetUsedActorId() : 0;
}

void ActorModelSeam::AddToUnitBattleAttr(int32_t aid, const UserEquippedData& equipped, BattleAttr& attr) {
    // Without a model attr stays exactly as the caller passed it; the same holds for the outputs
    // of the methods below.
    if (const std::shared_ptr<IActorModel> model = ScriptModel())
        model->AddToUnitBattleAttr(aid, equipped, attr);
}

void ActorModelSeam::AddToESAttrs(int32_t aid, EmittingPartType part, const UserEquippedData& equipped,
                                  BattleAttr& attr, EmitAttr& emitAttr) {
    if (const std::shared_ptr<IActorModel> model = ScriptModel())
        model->AddToESAttrs(aid, part, equipped, attr, emitAttr);
}

void ActorModelSeam::GetActivatedExtraSkill(int32_t aid, std::vector<BattleExtraSkill>& skills) {
    if (const std::shared_ptr<IActorModel> model = ScriptModel()) model->GetActivatedExtraSkill(aid, skills);
}

void ActorModelSeam::AddToUnitSpecialAttr(int32_t aid, const UserEquippedData& equipped, SpecialAttr& attr) {
    if (const std::shared_ptr<IActorModel> model = ScriptModel())
        model->AddToUnitSpecialAttr(aid, equipped, attr);
}
