#pragma once

// The host's events for tests: each is a function a test fills (empty: the quiet default). A fixture holds a
// HostEventsRegistration, which registers the double before the test's boot and takes it away after.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/GameContext.h"
#include "foundation/IHostEvents.h"

namespace testsupport {

class HostEventsDouble : public IHostEvents {
public:
    std::function<void(Stage, const std::string&)> onStep;
    std::function<void(Stage, const std::string&, const std::string&)> onFailed;
    std::function<void(bool, const Service::ServiceError&)> onClockChecked;
    std::function<std::string()> serverUrl;
    std::function<bool(const std::string&)> isLuaWindow;
    std::function<void(const std::string&)> prepareView;
    std::function<void(const std::string&)> callLua;

    void OnStartupStep(Stage stage, const std::string& step) override {
        if (onStep) onStep(stage, step);
    }
    void OnStartupFailed(Stage stage, const std::string& step, const std::string& reason) override {
        if (onFailed) onFailed(stage, step, reason);
    }
    void OnClockChecked(bool ok, const Service::ServiceError& error) override {
        if (onClockChecked) onClockChecked(ok, error);
    }
    std::optional<std::string> ServerUrl() override {
        if (!serverUrl) return std::nullopt;
        return serverUrl();
    }
    std::optional<bool> IsLuaWindow(const std::string& id) override {
        if (!isLuaWindow) return std::nullopt;
        return isLuaWindow(id);
    }
    bool PrepareView(const std::string& id) override {
        if (!prepareView) return false;
        prepareView(id);
        return true;
    }
    bool CallLua(const std::string& path) override {
        if (!callLua) return false;
        callLua(path);
        return true;
    }
};

// Registers a double for as long as it lives; only its own registration is taken away again.
class HostEventsRegistration {
public:
    HostEventsRegistration() : events_(std::make_shared<HostEventsDouble>()) {
        GameContext::Register<IHostEvents>(events_);
    }
    ~HostEventsRegistration() {
        if (GameContext::Main().Contains<IHostEvents>() &&
            GameContext::Retrieve<IHostEvents>().get() == events_.get())
            GameContext::Unregister<IHostEvents>();
    }
    // Registers the double again after a run's end cleared the locator (a test that tears its engine down
    // and sets it up again within one test).
    void Renew() {
        if (!GameContext::Main().Contains<IHostEvents>()) GameContext::Register<IHostEvents>(events_);
    }
    HostEventsRegistration(const HostEventsRegistration&) = delete;
    HostEventsRegistration& operator=(const HostEventsRegistration&) = delete;

    HostEventsDouble* operator->() const { return events_.get(); }
    HostEventsDouble& operator*() const { return *events_; }

private:
    std::shared_ptr<HostEventsDouble> events_;
};

}  // namespace testsupport
