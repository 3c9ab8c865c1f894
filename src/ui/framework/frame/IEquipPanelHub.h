#pragma once

class PreviewGenerator;

// What the hangar's equipment panel asks of the hub's game controller beyond IHubGameController: the
// fighter preview it shows and the compose window's opener. The hub's controller registers itself in the
// game context under this interface while it lives.
class IEquipPanelHub {
public:
    virtual ~IEquipPanelHub() = default;

    // The preview stage that renders the fighter in use; null while the hub has none.
    virtual PreviewGenerator* equipPanelPreview() = 0;
    // Sets the navigation bar to (info shown, tabs hidden) and opens the compose window.
    virtual void HandleEquipComposeBtnClick() = 0;
};
