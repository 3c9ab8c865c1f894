#pragma once

#include "app/hub/HubSeams.h"
#include "engine/core/Object.h"

class FighterShowController;

// The hub's preview-battle seam over the hangar's fighter show of the loaded scenes. The show lives in a
// scene of its own that may load after the hub started; until one is loaded the seam reports it as not
// initialised and starts nothing (the show then initialises itself when its scene starts it).
class FighterShowControllerHubShow : public IFighterShowController {
public:
    bool IsInitialized() override;
    void Initialize() override;

    // The fighter show of the loaded scenes (also an inactive one), kept once found; none when no scene
    // has one.
    FighterShowController* show();

private:
    engine::Ptr<FighterShowController> show_;
};
