/*
 * Finds the fighter show on demand and forwards to it; both calls go through show(), which
 * searches again each time until it has one.
 */
#include "app/hub/FighterShowControllerHubShow.h"

#include "engine/core/GameObject.h"
#include "stage/FighterShowController.h"

FighterShowController* FighterShowControllerHubShow::show() {
    if (!show_) show_ = engine::FindObjectOfType<FighterShowController>(true);
    return show_.get();
}

bool FighterShowControllerHubShow::IsInitialized() {
    FighterShowController* s = show();
    return s != nullptr && s->isInitialized;
}

void FighterShowControllerHubShow::Initialize() {
    if (FighterShowController* s = show()) s->Initialize();
}
