#pragma once

#include <string>
#include <vector>

#include "engine/android/FakeJava.h"
#include "foundation/Settings.h"
#include "platform/EventLog.h"
#include "platform/GdtPluginStandIn.h"
#include "platform/QuarnDispatcher.h"

namespace platformtest {

// A fresh bridge with the ad plug-in's stand-in and the dispatcher, the event log kept in memory only.
inline void InstallAdPlugin() {
    Settings::Set(platform::EventLog::FileSetting.name, "");
    engine::AndroidJava::Reset();
    platform::GdtPluginStandIn::Install();
    platform::QuarnDispatcher::CheckInstance();
}

// The ad plug-in's event-log lines from `from` on, as call and name ("logAction START_APP").
inline std::vector<std::string> AdNetworkCalls(size_t from = 0) {
    std::vector<std::string> out;
    const auto& lines = platform::EventLog::Lines();
    for (size_t i = from; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.find("\"outlet\":\"adnetwork\"") == std::string::npos) continue;
        auto field = [&](const std::string& key) {
            const size_t at = line.find("\"" + key + "\":\"") + key.size() + 4;
            return line.substr(at, line.find('"', at) - at);
        };
        const std::string name = field("name");
        out.push_back(field("call") + (name.empty() ? "" : " " + name));
    }
    return out;
}

}  // namespace platformtest
