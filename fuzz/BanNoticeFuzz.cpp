// A failure reply of a closed account as the game server may send it, with the ban notice inside its
// "result": read as the reply, then shown by the error routing (the notice's duration and end time in the
// language table's text, or the plain closed-account view when the notice is unreadable). Never a throw or
// a crash; exactly one view is shown.
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "foundation/GameContext.h"
#include "net/RemoteService.h"
#include "net/ServiceRequest.h"
#include "net/ServiceSeams.h"

using Service::ServiceError;

namespace {

class CountingViews : public IStartupViews {
public:
    int shown = 0;
    void ShowCheckClientVerView() override { ++shown; }
    void ShowCheatingErrorView(const std::string&) override { ++shown; }
    void ShowNetErrorView(const std::string&, std::function<void(int32_t)>, bool) override { ++shown; }
    void QuitApp() override {}
};

class EchoTexts : public ITextLocalization {
public:
    std::string GetLocalization(const std::string& key) override { return key; }
    std::string FormatLocalization(const std::string& key, const std::vector<std::string>& args) override {
        std::string out = key;
        for (const std::string& arg : args) out += " " + arg;
        return out;
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto views = std::make_shared<CountingViews>();
    GameContext::Register<IStartupViews>(views);
    GameContext::Register<ITextLocalization>(std::make_shared<EchoTexts>());

    // As the reply arrives: only a closed-account failure reaches the notice.
    const ParsedResponse<std::string> parsed = ServiceRequest::ParseResponse<std::string>(text);
    if (parsed.isError && parsed.error.code == static_cast<int32_t>(ServiceError::Type::AccountClosure)) {
        RemoteService::OpenErrorView(0, parsed.error);
        if (views->shown != 1) std::abort();
    }
    // The routing on its own, whatever the reply's outer shape.
    views->shown = 0;
    RemoteService::OpenErrorView(0, ServiceError(ServiceError::Type::AccountClosure, "", text));
    if (views->shown != 1) std::abort();

    GameContext::Unregister<IStartupViews>();
    GameContext::Unregister<ITextLocalization>();
    return 0;
}
