#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class FighterShowController;
class PreviewGenerator;
namespace UnitData {
struct FighterEntity;
}

// What the hangar's fighter screens ask of the hub's game controller beyond IHubGameController: the
// fighter preview, the preview battle of the fighter show, and the openers of the upgrade window and the
// reset dialog. The hub's controller registers itself in the game context under this interface while it
// lives.
class IFighterPanelHub {
public:
    virtual ~IFighterPanelHub() = default;

    // The preview stage that renders a fighter in 3D; null while the hub has none.
    virtual PreviewGenerator* fighterPreview() = 0;
    // The preview battle the fighter show window renders; null while no scene holds one.
    virtual FighterShowController* fighterShow() = 0;
    virtual void HandleFighterUpgradeBtnClick(int32_t selectedFid) = 0;
    virtual void OpenResetFighterWindow(const std::shared_ptr<UnitData::FighterEntity>& fighterEntity,
                                        std::function<void()> confirmAction) = 0;
};
