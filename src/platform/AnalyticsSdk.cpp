#include "platform/AnalyticsSdk.h"

#include <charconv>
#include <cmath>
#include <memory>

#include "foundation/GameContext.h"

namespace platform {

namespace {

// A 32-bit float widened as its shortest text reads, so 0.3f is logged as 0.3, not 0.30000001192092896.
double Widened(float value) {
    // Infinities and NaN have no shortest decimal form to read back, so they are widened directly.
    if (!std::isfinite(value)) return static_cast<double>(value);
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return static_cast<double>(value);
    double out = 0.0;
    std::from_chars(buffer, end, out);
    return out;
}

// Each variant alternative has an overload of its own type, so nothing is converted on the way in:
// a bool stays a bool and does not become an int.
EventValue ToEventValue(const AnalyticsValue& value) {
    struct Visitor {
        EventValue operator()(int32_t v) const { return EventValue::Int(v); }
        EventValue operator()(int64_t v) const { return EventValue::Int(v); }
        EventValue operator()(float v) const { return EventValue::Float(Widened(v)); }
        EventValue operator()(double v) const { return EventValue::Float(v); }
        EventValue operator()(bool v) const { return EventValue::Bool(v); }
        EventValue operator()(const std::string& v) const { return EventValue::Text(v); }
        EventValue operator()(const engine::DateTime& v) const {
            return EventValue::Date(v.ToString("yyyy-MM-dd'T'HH:mm:ss"));
        }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace

// Keys stay unique through a linear search. With a and b present, setting a again leaves the order
// a, b; setting c gives a, b, c.
void AnalyticsProperties::Set(std::string_view key, AnalyticsValue value) {
    for (Entry& e : entries_) {
        if (e.key == key) {
            e.value = std::move(value);
            return;
        }
    }
    entries_.push_back({std::string(key), std::move(value)});
}

void AnalyticsProperties::AddInt(std::string_view key, int32_t count) {
    for (Entry& e : entries_) {
        if (e.key != key) continue;
        // Only an int32_t is summed: 3 with a count of 2 becomes 5. A value of another type gives
        // way to the count.
        if (auto* v = std::get_if<int32_t>(&e.value)) *v += count;
        else e.value = count;
        return;
    }
    entries_.push_back({std::string(key), count});
}

// The pointer leads into the entry vector, so a later Set or AddInt that adds a key can invalidate
// it.
const AnalyticsValue* AnalyticsProperties::Find(std::string_view key) const {
    for (const Entry& e : entries_)
        if (e.key == key) return &e.value;
    return nullptr;
}

EventProperties AnalyticsProperties::ToEventProperties() const {
    EventProperties out;
    out.reserve(entries_.size());
    for (const Entry& e : entries_) out.push_back({e.key, ToEventValue(e.value)});
    return out;
}

void EventLogAnalyticsSdk::Start() { EventLog::Append("sdk", "start", ""); }

void EventLogAnalyticsSdk::Login(const std::string& accountId, const std::string&) {
    EventLog::Append("sdk", "login", accountId);
}

void EventLogAnalyticsSdk::Track(const std::string& eventName, const AnalyticsProperties& properties,
                                 const std::string&) {
    EventLog::Append("sdk", "track", eventName, properties.ToEventProperties());
}

void EventLogAnalyticsSdk::UserSet(const AnalyticsProperties& properties, const std::string&) {
    EventLog::Append("sdk", "user_set", "", properties.ToEventProperties());
}

void EventLogAnalyticsSdk::UserSetOnce(const AnalyticsProperties& properties, const std::string&) {
    EventLog::Append("sdk", "user_set_once", "", properties.ToEventProperties());
}

void EventLogAnalyticsSdk::EnableAutoTrack(int32_t events, const AnalyticsProperties& properties,
                                           const std::string&) {
    // The event mask goes first and the caller's properties follow in their own order, without a
    // merge by key.
    EventProperties props{{"events", EventValue::Int(events)}};
    for (EventProperty& p : properties.ToEventProperties()) props.push_back(std::move(p));
    EventLog::Append("sdk", "enable_auto_track", "", props);
}

void EventLogEngineAnalytics::CustomEvent(const std::string& name) {
    EventLog::Append("engine", "custom_event", name);
}

void EventLogEngineAnalytics::CustomEvent(const std::string& name, const AnalyticsProperties& data) {
    EventLog::Append("engine", "custom_event", name, data.ToEventProperties());
}

// The stand-ins hold no state, so one of each serves every run.
IAnalyticsSdk& CurrentAnalyticsSdk() {
    // The caller gets a plain reference and the local handle ends here, so a registered outlet
    // must stay registered while the reference is used.
    if (auto sdk = GameContext::TryRetrieve<IAnalyticsSdk>()) return *sdk;
    static EventLogAnalyticsSdk standIn;
    return standIn;
}

IEngineAnalytics& CurrentEngineAnalytics() {
    if (auto engineAnalytics = GameContext::TryRetrieve<IEngineAnalytics>()) return *engineAnalytics;
    static EventLogEngineAnalytics standIn;
    return standIn;
}

}  // namespace platform
