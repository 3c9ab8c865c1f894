#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "foundation/Singleton.h"
#include "ui/framework/frame/IPopScreenController.h"
#include "ui/framework/frame/ScreenInterfaces.h"

namespace Ombrel::UIFramework {
class UIFrame;
}

// A screen waiting behind its trigger screen.
struct PopScreenInfo {
    std::string screenId;
    std::shared_ptr<Ombrel::UIFramework::IScreenProperties> screenProperties;
};

// Windows queued behind a trigger screen: they wait until the trigger is the screen showing, then open one
// after the other, each once the previous one closed. One trigger is worked off at a time; an entry
// leaves its queue only when the screen it opened closes or loses the foreground.
class PopScreenController : public Singleton<PopScreenController>, public Veltrane::IPopScreenController {
public:
    std::map<std::string, std::deque<PopScreenInfo>> triggerScreenDic;
    // The trigger whose queue is being worked off; empty when none.
    std::string currTriggerScreenId;
    // The queued screen last opened; empty after it closed.
    std::string currShownScreenId;

    // Makes the queue the one the UI front starts and the screens ask, in the game context
    // (IPopScreenController); the bootstrap calls it before the UI front initialises.
    static void Register();

    // Listens to the UI front's frame; the frame's own overload serves set-ups without the UI front.
    void Init() override;
    void Init(Ombrel::UIFramework::UIFrame* frame);

    // An empty trigger opens the screen at once; else it waits behind the trigger (shown at once when the
    // current screen is the trigger and nothing waits for it yet).
    void ShowPopScreenFromQueue(const std::string& screenId,
                                std::shared_ptr<Ombrel::UIFramework::IScreenProperties> screenProperties,
                                const std::string& triggerScreenId, const std::string& curScreenId) override;
    // A trigger is being worked off and something still waits for it.
    bool CurScreenHasWindowToShow() const override;

private:
    void OpenScreen(const std::string& screenId,
                    const std::shared_ptr<Ombrel::UIFramework::IScreenProperties>& properties);
    void EnqueuePopScreen(const std::string& trigger, PopScreenInfo info);
    void ShowNextPopScreen(const std::string& trigger);
    PopScreenInfo DequeuePopScreen(const std::string& trigger);
    void OnViewOpen(const std::string& screenId);
    void OnViewClose(const std::string& screenId);
    void RaiseCheckGuide();

    engine::Ptr<Ombrel::UIFramework::UIFrame> frame_;
};
