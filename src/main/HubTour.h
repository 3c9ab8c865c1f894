#pragma once

#include "main/Host.h"
#include "main/HubFlight.h"

namespace arclane {

// The default run: the hub starts as for a player, the auto-play bot plays the stages from it (the
// tester beside it doing what the bot leaves undone, the box-transport mode included, once the bot's stages
// are played), the sample stages' content is checked, and the frame loop runs for --frames frames. Each --demo opens its demo screen on the way.
class HubTour : public BootListener {
public:
    explicit HubTour(const Options& options);

    // The battle watch and the tester, registered before the boot.
    void Register() { flight_.Register(); }
    void OnBootStep(const std::string& step) override;
    // After the boot: the bot's stages, the checks, the frame loop; the run's exit code.
    int Run(Host& host);

private:
    const Options& options_;
    HubFlight flight_;
    bool attached_ = false;
};

}  // namespace arclane
