#pragma once

#include "data/ModelSeams.h"
#include "engine/core/Event.h"
#include "foundation/NotificationEvents.h"

// The tutorial's meeting point as the screens reach it: the check request, and the pointer's show and
// hide events that the guide panel listens to. Registered in the game context by the hub.
class IGuideManager {
public:
    virtual ~IGuideManager() = default;
    // Shows the guide panel, once, at hub start.
    virtual void ShowGuideView() = 0;
    virtual Veltrane::BattleCore::CheckGuide& checkGuide() = 0;
    virtual Veltrane::BattleCore::ShowGuideEvent& ShowGuide() = 0;
    virtual engine::Event<>& HideGuide() = 0;
    // The tutorial step of a normal battle's settlement (the tutorial equipment); the hub forwards the
    // battle model's call here.
    virtual void HandleGuideForSettleBattle(IBattleData& /*battleData*/) {}
};
