/*
 * Passes each log message to stderr and to a set of registered sinks, all held in one process-wide
 * console behind one lock. The severity methods funnel into Write, which filters and formats only
 * the stderr copy, so sinks receive the raw text at each level. LogCapture is such a sink: it
 * registers on construction, stores entries under its own mutex and unregisters on destruction.
 */
#include "engine/core/Debug.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
namespace {

struct Console {
    // Recursive because sinks run while Write holds it: a sink that logs or removes itself locks
    // it again on the same thread, which would deadlock with a plain mutex.
    std::recursive_mutex mutex;
    bool echo = true;
    LogType least = LogType::Log;
    // Ids start at 1 and are not reused, so a stale id cannot remove a later sink.
    int nextSink = 1;
    std::map<int, Debug::Sink> sinks;
};

Console& console() {
    // Built on first use, so logging also works from static initialisers in other source files.
    static Console c;
    return c;
}

// Orders the levels by severity. The enum values cannot serve for this, because Debug is declared
// last yet ranks below Log.
int rank(LogType t) {
    switch (t) {
        case LogType::Debug:
            return -1;
        case LogType::Log:
            return 0;
        case LogType::Warning:
            return 1;
        case LogType::Error:
            return 2;
        case LogType::Exception:
            return 3;
    }
    return 0;
}

const char* prefix(LogType t) {
    switch (t) {
        case LogType::Debug:
        case LogType::Log:
            return "";
        case LogType::Warning:
            return "warning: ";
        case LogType::Error:
            return "error: ";
        case LogType::Exception:
            return "exception: ";
    }
    return "";
}

// The terminal's foreground colour for a colour value of a tag: a name, or #RRGGBB / #RRGGBBAA.
std::string TerminalColour(std::string_view value) {
    // Names map to terminal colour codes and must match exactly, in lower case. The views point at
    // string literals, so they stay valid.
    static const std::map<std::string_view, std::string_view> kNamed = {
        {"black", "30"},        {"red", "31"},  {"green", "32"},  {"yellow", "33"}, {"blue", "34"},
        {"magenta", "35"},      {"cyan", "36"}, {"white", "37"},  {"grey", "90"},   {"gray", "90"},
        {"orange", "38;5;208"}, {"lime", "92"}, {"purple", "35"},
    };
    if (auto it = kNamed.find(value); it != kNamed.end()) return "\x1b[" + std::string(it->second) + "m";
    // Both lengths read only the first three pairs; the alpha pair of the longer form is ignored.
    // "#ff8000" gives 255, 128 and 0.
    if ((value.size() == 7 || value.size() == 9) && value[0] == '#') {
        int rgb[3];
        for (int i = 0; i < 3; ++i) {
            const std::string part(value.substr(1 + 2 * i, 2));
            char* end = nullptr;
            rgb[i] = static_cast<int>(std::strtol(part.c_str(), &end, 16));
            // strtol stops at the first character that is not a hex digit, so a pair such as "0g"
            // ends early and the whole colour is dropped.
            if (end != part.c_str() + 2) return {};
        }
        return "\x1b[38;2;" + std::to_string(rgb[0]) + ";" + std::to_string(rgb[1]) + ";" +
               std::to_string(rgb[2]) + "m";
    }
    return {};
}

}  // namespace

// Walks the message once, copying text and dropping known tags; the stack of open colours lets a
// closing tag return to the one around it.
std::string Debug::ConsoleText(std::string_view message, bool terminal) {
    std::string out;
    out.reserve(message.size());
    std::vector<std::string> colours;  // open colour tags, for a terminal to return to the outer one
    size_t i = 0;
    while (i < message.size()) {
        // A '<' with no '>' after it cannot start a tag and is copied like other text.
        const size_t close = message[i] == '<' ? message.find('>', i) : std::string_view::npos;
        if (close == std::string_view::npos) {
            out.push_back(message[i++]);
            continue;
        }
        const std::string_view tag = message.substr(i + 1, close - i - 1);
        bool known = true;
        if (tag.starts_with("color=") && tag.size() > 6) {
            std::string code = TerminalColour(tag.substr(6));
            // An unrecognised colour is pushed as an empty code, so that its closing tag still
            // pairs with it and not with an outer colour.
            colours.push_back(code);
            if (terminal) out += code;
        } else if (tag == "/color") {
            if (!colours.empty()) colours.pop_back();
            if (terminal) {
                // Resets the foreground, then restores the enclosing colour: after the inner tag
                // of blue text within red closes, the text goes on in red.
                out += "\x1b[39m";
                if (!colours.empty()) out += colours.back();
            }
        } else if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "/size" ||
                   (tag.starts_with("size=") && tag.size() > 5)) {
        } else {
            known = false;
        }
        if (known) {
            i = close + 1;
        } else {
            // Copies only the '<' and moves on by one, so a real tag further along is still found:
            // in "a < <b>x" the first '<' stays and <b> is dropped.
            out.push_back(message[i++]);
        }
    }
    // Closes colours left open, so they do not run on into later terminal output.
    if (terminal && !colours.empty()) out += "\x1b[39m";
    return out;
}

void Debug::Write(LogType type, std::string_view message, const Object* context) {
    LogEntry entry;
    entry.type = type;
    entry.message = std::string(message);
    if (context != nullptr) entry.context = context->name();
    Console& c = console();
    std::lock_guard lock(c.mutex);
    // Muting and the level affect only stderr; the sinks below are called either way.
    if (c.echo && rank(type) >= rank(c.least)) {
        // Checked for each line, so output redirected to a file or pipe gets no colour codes.
        const bool terminal = ::isatty(STDERR_FILENO) == 1;
        std::fprintf(stderr, "%s%s\n", prefix(type), ConsoleText(entry.message, terminal).c_str());
    }
    // Copy first: a sink may remove itself.
    auto sinks = c.sinks;
    // Sinks run in order of registration. Working on the copy, a sink removed during this loop
    // still gets the current entry, and one added during it starts with the next.
    for (auto& [id, sink] : sinks) sink(entry);
}

void Debug::Log(std::string_view message, const Object* context) { Write(LogType::Log, message, context); }
void Debug::LogDebug(std::string_view message, const Object* context) {
    Write(LogType::Debug, message, context);
}
void Debug::LogWarning(std::string_view message, const Object* context) {
    Write(LogType::Warning, message, context);
}
void Debug::LogError(std::string_view message, const Object* context) {
    Write(LogType::Error, message, context);
}
void Debug::LogException(const std::exception& e, const Object* context) {
    Write(LogType::Exception, e.what(), context);
}

void Debug::SetEcho(bool on) {
    std::lock_guard lock(console().mutex);
    console().echo = on;
}
bool Debug::Echo() {
    std::lock_guard lock(console().mutex);
    return console().echo;
}
void Debug::SetEchoLevel(LogType least) {
    std::lock_guard lock(console().mutex);
    console().least = least;
}

// Tests the level alone, so it can return true while echo is switched off.
bool Debug::Shows(LogType type) {
    std::lock_guard lock(console().mutex);
    return rank(type) >= rank(console().least);
}

// The match is exact and case-sensitive ("warn", not "warning"), and out is left untouched when
// nothing matches.
bool Debug::LevelByName(std::string_view name, LogType& out) {
    static constexpr std::pair<std::string_view, LogType> kLevels[] = {{"error", LogType::Error},
                                                                       {"warn", LogType::Warning},
                                                                       {"info", LogType::Log},
                                                                       {"debug", LogType::Debug}};
    for (const auto& [levelName, type] : kLevels)
        if (name == levelName) {
            out = type;
            return true;
        }
    return false;
}

int Debug::AddSink(Sink sink) {
    Console& c = console();
    std::lock_guard lock(c.mutex);
    int id = c.nextSink++;
    c.sinks.emplace(id, std::move(sink));
    return id;
}

// Waits for a Write in progress on another thread, so once it returns, that thread is no longer
// inside the sink. An unknown id has no effect.
void Debug::RemoveSink(int id) {
    Console& c = console();
    std::lock_guard lock(c.mutex);
    c.sinks.erase(id);
}

LogCapture::LogCapture(bool muteEcho) {
    // The sink holds this, so the object must stay at one address while registered. Locks are
    // taken in the order console, then mutex_; the readers below take only mutex_, so they cannot
    // deadlock with a Write.
    sinkId_ = Debug::AddSink([this](const LogEntry& e) {
        std::lock_guard lock(mutex_);
        entries_.push_back(e);
    });
    if (muteEcho) {
        restoreEcho_ = true;
        // The earlier setting is kept, so nested captures restore echo correctly when destroyed in
        // reverse order.
        previousEcho_ = Debug::Echo();
        Debug::SetEcho(false);
    }
}

LogCapture::~LogCapture() {
    // The sink has to go before the members it writes to are destroyed.
    Debug::RemoveSink(sinkId_);
    if (restoreEcho_) Debug::SetEcho(previousEcho_);
}

// Returns a copy, so the caller can walk it while other threads go on logging.
std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

std::vector<std::string> LogCapture::Messages(LogType type) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (auto& e : entries_)
        if (e.type == type) out.push_back(e.message);
    return out;
}

// Searches the message as logged, with its rich-text tags and without the "warning: " style prefix
// that stderr shows.
bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (auto& e : entries_)
        if (e.message.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogType type, std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (auto& e : entries_)
        if (e.type == type && e.message.find(text) != std::string::npos) return true;
    return false;
}

size_t LogCapture::Count(LogType type) const {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (auto& e : entries_)
        if (e.type == type) ++n;
    return n;
}

// Forgets what was recorded but stays registered, so a test can check its next step on its own.
void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace engine
