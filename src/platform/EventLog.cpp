/*
 * Turns calls and their typed properties into numbered JSON lines, keeps them in memory and
 * appends them to a file when a path is set. Append resolves the path, builds the line through
 * FormatLine, which hands each property to AppendValue, and then writes it. The shared data sits
 * in one LogState with its own mutex; the run scope entry empties it, so the next line after a
 * reset is numbered 1.
 */
#include "platform/EventLog.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <mutex>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/RunScope.h"
#include "engine/json/JsonWriter.h"
#include "engine/text/Number.h"

namespace platform {

namespace {

struct LogState {
    std::mutex mutex;
    int64_t seq = 0;
    std::vector<std::string> lines;
    // The path last tried, kept even when opening it failed: Append then tries and warns once for
    // that path, not again at each line.
    std::string openedPath;
    std::FILE* file = nullptr;
    bool failed = false;

    void Close() {
        if (file != nullptr) std::fclose(file);
        file = nullptr;
        openedPath.clear();
        failed = false;
    }
};

// Built on first use, so a call made during another unit's static initialisation still finds a
// constructed state.
LogState& State() {
    static LogState state;
    return state;
}

const engine::RunScope::Entry kLogEntry(
    "EventLog",
    [] {
        LogState& s = State();
        std::lock_guard lock(s.mutex);
        s.Close();
        s.seq = 0;
        s.lines.clear();
    },
    [] {
        LogState& s = State();
        std::lock_guard lock(s.mutex);
        return s.seq != 0 || !s.lines.empty() || s.file != nullptr;
    });

const char* TypeName(EventValue::Type type) {
    switch (type) {
        case EventValue::Type::Int: return "int";
        case EventValue::Type::Float: return "float";
        case EventValue::Type::Bool: return "bool";
        case EventValue::Type::Text: return "text";
        case EventValue::Type::DateTime: return "datetime";
    }
    return "text";
}

// The tag comes from v.type, the body from the alternative the variant holds. A date and a text
// both hold a string and differ only in the tag, while EventValue::Int(101) gives {"int":101}.
void AppendValue(std::string& out, const EventValue& v) {
    out += "{\"";
    out += TypeName(v.type);
    out += "\":";
    if (const auto* i = std::get_if<int64_t>(&v.value)) {
        out += std::to_string(*i);
    } else if (const auto* d = std::get_if<double>(&v.value)) {
        // JSON has no NaN or infinity; the log keeps the line readable instead.
        if (std::isfinite(*d)) out += engine::DoubleToString(*d);
        else engine::json::AppendQuoted(out, std::isnan(*d) ? "NaN" : (*d > 0 ? "Infinity" : "-Infinity"));
    } else if (const auto* b = std::get_if<bool>(&v.value)) {
        out += *b ? "true" : "false";
    } else {
        engine::json::AppendQuoted(out, std::get<std::string>(v.value));
    }
    out += '}';
}

}  // namespace

std::string EventLog::FormatLine(int64_t seq, std::string_view outlet, std::string_view call,
                                 std::string_view name, const EventProperties& props) {
    std::string out = "{\"seq\":" + std::to_string(seq) + ",\"outlet\":";
    engine::json::AppendQuoted(out, outlet);
    out += ",\"call\":";
    engine::json::AppendQuoted(out, call);
    out += ",\"name\":";
    engine::json::AppendQuoted(out, name);
    out += ",\"props\":{";
    bool first = true;
    for (const EventProperty& p : props) {
        if (!first) out += ',';
        first = false;
        engine::json::AppendQuoted(out, p.key);
        out += ':';
        AppendValue(out, p.value);
    }
    out += "}}";
    return out;
}

// An absolute setting is used as it stands; a relative one such as "events.jsonl" lands in the
// persistent data folder.
std::string EventLog::Path() {
    const std::string file = Settings::Get(FileSetting);
    if (file.empty()) return {};
    const std::filesystem::path path(file);
    if (path.is_absolute()) return file;
    return (std::filesystem::path(engine::Application::persistentDataPath()) / path).string();
}

void EventLog::Append(std::string_view outlet, std::string_view call, std::string_view name,
                      const EventProperties& props) {
    const std::string path = Path();
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Numbered and stored under one lock, so the order of the lines matches their seq even when
    // several threads append.
    const std::string line = FormatLine(++s.seq, outlet, call, name, props);
    s.lines.push_back(line);
    // The line is already in memory here, so Lines() fills up even with the file turned off.
    if (path.empty()) return;
    if (s.openedPath != path) {
        s.Close();
        s.openedPath = path;
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        // Append mode keeps what the file already holds, and binary mode keeps "\n" a single byte
        // on each platform.
        s.file = std::fopen(path.c_str(), "ab");
        if (s.file == nullptr) {
            s.failed = true;
            engine::Debug::LogWarning("[events] the event log cannot be written: " + path);
        }
    }
    if (s.file == nullptr) return;
    // One write of the whole line, then a flush: a reader tailing the file never sees half a line.
    const std::string whole = line + "\n";
    std::fwrite(whole.data(), 1, whole.size(), s.file);
    std::fflush(s.file);
}

const std::vector<std::string>& EventLog::Lines() { return State().lines; }

}  // namespace platform
