#pragma once

#include <optional>
#include <string>

#include "foundation/ServiceError.h"

// What the program hosting the game hears from the boot and may answer for it: the start-up's steps and
// failures, the clock check's answer, the game server's address, and the frame's questions to the
// scripts. One service, registered before the boot; a game class retrieves it each time it has something
// to say and does nothing when none is registered. Every member has a quiet default, so a host or a test
// overrides only what it listens to.
class IHostEvents {
public:
    // Where a start-up step or failure happened.
    enum class Stage {
        Preloader,  // the first scene's preloader
        Bootstrap,  // the main scene's bootstrap
        DataSetUp,  // the data set-up (models, tables, records)
        UIFront,    // the UI front's start-up
    };

    virtual ~IHostEvents() = default;

    virtual void OnStartupStep(Stage, const std::string& /*step*/) {}
    virtual void OnStartupFailed(Stage, const std::string& /*step*/, const std::string& /*reason*/) {}
    // The answer to the server-time request (the clock check), after its own completion callback.
    virtual void OnClockChecked(bool /*ok*/, const Service::ServiceError&) {}
    // The game server's address in place of the preset's; none keeps the preset's.
    virtual std::optional<std::string> ServerUrl() { return std::nullopt; }
    // The frame's questions to the scripts, answered here in place of the Lua host: whether a screen is a
    // script window, a script screen's preparation and a call of a script function by dotted path (each
    // true when done here).
    virtual std::optional<bool> IsLuaWindow(const std::string& /*id*/) { return std::nullopt; }
    virtual bool PrepareView(const std::string& /*id*/) { return false; }
    virtual bool CallLua(const std::string& /*path*/) { return false; }
};

// The registered host events; null when none is registered.
IHostEvents* CurrentHostEvents();
