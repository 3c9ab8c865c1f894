#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/DateTime.h"
#include "platform/EventLog.h"

namespace platform {

// A boxed property value as the analytics outlets take it. The type travels with the value: the receiver
// tells a 64-bit count from a 32-bit one and a date-time from a text.
using AnalyticsValue = std::variant<int32_t, int64_t, float, double, bool, std::string, engine::DateTime>;

// A property map in the order its keys were added (the wire order the receiver sees).
class AnalyticsProperties {
public:
    struct Entry {
        std::string key;
        AnalyticsValue value;
    };

    AnalyticsProperties() = default;
    AnalyticsProperties(std::initializer_list<Entry> entries) : entries_(entries) {}

    // Sets the key (replacing its value, keeping its place) or adds it at the end.
    void Set(std::string_view key, AnalyticsValue value);
    // Adds to an int key, or adds the key with `count`.
    void AddInt(std::string_view key, int32_t count);
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    const AnalyticsValue* Find(std::string_view key) const;
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const std::vector<Entry>& entries() const { return entries_; }

    // The map as the event log writes it: 32- and 64-bit ints as int, both float widths as float (a 32-bit
    // float in its shortest text), date-times as ISO 8601 text.
    EventProperties ToEventProperties() const;

private:
    std::vector<Entry> entries_;
};

// The event-analytics SDK as the facade needs it. Every call carries the app id the facade was given.
class IAnalyticsSdk {
public:
    // The automatic events: app start 1, app end 2, app crash 16, app install 32.
    static constexpr int32_t kAutoTrackAll = 1 | 2 | 16 | 32;

    virtual ~IAnalyticsSdk() = default;
    // Starts the SDK with its own configuration.
    virtual void Start() = 0;
    virtual void Login(const std::string& accountId, const std::string& appId) = 0;
    virtual void Track(const std::string& eventName, const AnalyticsProperties& properties,
                       const std::string& appId) = 0;
    virtual void UserSet(const AnalyticsProperties& properties, const std::string& appId) = 0;
    // Keeps the first value ever set of each key.
    virtual void UserSetOnce(const AnalyticsProperties& properties, const std::string& appId) = 0;
    virtual void EnableAutoTrack(int32_t events, const AnalyticsProperties& properties,
                                 const std::string& appId) = 0;
};

// The engine's own analytics service: custom events with an optional map.
class IEngineAnalytics {
public:
    virtual ~IEngineAnalytics() = default;
    virtual void CustomEvent(const std::string& name) = 0;
    virtual void CustomEvent(const std::string& name, const AnalyticsProperties& data) = 0;
};

// The stand-ins of this build: one event-log line per call (outlets "sdk" and "engine"). The app id is
// taken and never written.
class EventLogAnalyticsSdk : public IAnalyticsSdk {
public:
    void Start() override;
    void Login(const std::string& accountId, const std::string& appId) override;
    void Track(const std::string& eventName, const AnalyticsProperties& properties,
               const std::string& appId) override;
    void UserSet(const AnalyticsProperties& properties, const std::string& appId) override;
    void UserSetOnce(const AnalyticsProperties& properties, const std::string& appId) override;
    void EnableAutoTrack(int32_t events, const AnalyticsProperties& properties,
                         const std::string& appId) override;
};

class EventLogEngineAnalytics : public IEngineAnalytics {
public:
    void CustomEvent(const std::string& name) override;
    void CustomEvent(const std::string& name, const AnalyticsProperties& data) override;
};

// The SDK and the engine analytics registered in the game context, else the event-log stand-ins.
IAnalyticsSdk& CurrentAnalyticsSdk();
IEngineAnalytics& CurrentEngineAnalytics();

}  // namespace platform
