#pragma once

#include <memory>
#include <string>

#include "ui/framework/frame/ScreenInterfaces.h"

namespace Veltrane {

// The start-up's pop-up queue: screens waiting behind a trigger screen. The UI front starts it once it
// made the frame (it subscribes to the frame's show and close events); the hub registers it in the game
// context and queues through it; the navigation bar asks whether a queued window
// is pending before it points the guide.
class IPopScreenController {
public:
    virtual ~IPopScreenController() = default;
    virtual void Init() = 0;
    // Opens the screen at once without a trigger; otherwise queues it behind the trigger screen.
    virtual void ShowPopScreenFromQueue(
        const std::string& screenId, std::shared_ptr<Ombrel::UIFramework::IScreenProperties> screenProperties,
        const std::string& triggerScreenId, const std::string& curScreenId) = 0;
    virtual bool CurScreenHasWindowToShow() const = 0;
};

}  // namespace Veltrane
