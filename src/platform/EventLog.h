#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "foundation/Settings.h"

namespace platform {

// One property of a logged call, with the type it travels as.
struct EventValue {
    enum class Type { Int, Float, Bool, Text, DateTime };
    Type type = Type::Text;
    std::variant<int64_t, double, bool, std::string> value;

    static EventValue Int(int64_t v) { return {Type::Int, v}; }
    static EventValue Float(double v) { return {Type::Float, v}; }
    static EventValue Bool(bool v) { return {Type::Bool, v}; }
    static EventValue Text(std::string v) { return {Type::Text, std::move(v)}; }
    // An ISO 8601 date-time text ("2026-12-29T14:02:01").
    static EventValue Date(std::string iso) { return {Type::DateTime, std::move(iso)}; }
};

struct EventProperty {
    std::string key;
    EventValue value;
};
using EventProperties = std::vector<EventProperty>;

// The readable log of what the phone SDK stand-ins were asked: one JSON line per call, appended to a file
// in the data folder and flushed whole, so a tester can follow the analytics of a run while it plays.
//   {"seq":12,"outlet":"sdk","call":"track","name":"StageBegin","props":{"stage_id":{"int":101}}}
// The setting "event_log_file" names the file ("events.jsonl" by default); an empty value turns the log
// off. No app id, key or other secret is ever written.
class EventLog {
public:
    static constexpr SettingDef FileSetting{"event_log_file", "events.jsonl"};

    // Appends one line. `outlet` is the stand-in ("sdk", "engine", "adnetwork"), `call` what it was asked.
    static void Append(std::string_view outlet, std::string_view call, std::string_view name,
                       const EventProperties& props = {});
    // The line Append writes, without its sequence number's side effect (tests).
    static std::string FormatLine(int64_t seq, std::string_view outlet, std::string_view call,
                                  std::string_view name, const EventProperties& props);
    // The path in use, empty when the log is off.
    static std::string Path();
    // Lines appended in this run, in order (tests and the console read them without the file).
    static const std::vector<std::string>& Lines();
};

}  // namespace platform
