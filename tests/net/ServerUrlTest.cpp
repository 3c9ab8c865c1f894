#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "foundation/GamePreset.h"
#include "foundation/Settings.h"
#include "net/ServiceRequest.h"
#include "support/HostEventsDouble.h"

namespace {

// The game server's address comes from the host when it names one, else from the preset: the audit
// address when set, else the release address of the settings.
TEST(ServerUrlTest, TheHostsAddressWinsAndNoHostLeavesThePresets) {
    Settings::Set(GamePreset::ReleaseServerUrlSetting.name, "http://release.example/option.do");
    EXPECT_EQ(ServiceRequest::GetUrl(), "http://release.example/option.do") << "no host events registered";
    {
        testsupport::HostEventsRegistration host;
        EXPECT_EQ(ServiceRequest::GetUrl(), "http://release.example/option.do") << "the host names none";
        GamePreset::SetAuditServerUrl("http://audit.example/option.do");
        EXPECT_EQ(ServiceRequest::GetUrl(), "http://audit.example/option.do");
        host->serverUrl = [] { return std::string("http://127.0.0.1:9/option.do"); };
        EXPECT_EQ(ServiceRequest::GetUrl(), "http://127.0.0.1:9/option.do");
    }
    EXPECT_EQ(ServiceRequest::GetUrl(), "http://audit.example/option.do") << "the host's registration went";
    GamePreset::SetAuditServerUrl("");
    Settings::Reset();
}

}  // namespace
