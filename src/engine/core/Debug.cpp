#include "engine/core/Debug.h"

#include <cstdio>
#include <exception>
#include <map>

#include "engine/core/Object.h"

namespace engine {
namespace {

struct Console {
    std::recursive_mutex mutex;
    bool echo = true;
    LogType least = LogType::Log;
    int nextSink = 1;
    std::map<int, Debug::Sink> sinks;
};

Console& console() {
    static Console c;
    return c;
}

int rank(LogType t) {
    switch (t) {
        case LogType::Log: return 0;
        case LogType::Warning: return 1;
        case LogType::Error: return 2;
        case LogType::Exception: return 3;
    }
    return 0;
}

const char* prefix(LogType t) {
    switch (t) {
        case LogType::Log: return "";
        case LogType::Warning: return "warning: ";
        case LogType::Error: return "error: ";
        case LogType::Exception: return "exception: ";
    }
    return "";
}

}  // namespace

void Debug::Write(LogType type, std::string_view message, const Object* context) {
    LogEntry entry;
    entry.type = type;
    entry.message = std::string(message);
    if (context != nullptr) entry.context = context->name();
    Console& c = console();
    std::lock_guard lock(c.mutex);
    if (c.echo && rank(type) >= rank(c.least)) {
        std::fprintf(stderr, "%s%s\n", prefix(type), entry.message.c_str());
    }
    // Copy first: a sink may remove itself.
    auto sinks = c.sinks;
    for (auto& [id, sink] : sinks) sink(entry);
}

void Debug::Log(std::string_view message, const Object* context) { Write(LogType::Log, message, context); }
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

int Debug::AddSink(Sink sink) {
    Console& c = console();
    std::lock_guard lock(c.mutex);
    int id = c.nextSink++;
    c.sinks.emplace(id, std::move(sink));
    return id;
}

void Debug::RemoveSink(int id) {
    Console& c = console();
    std::lock_guard lock(c.mutex);
    c.sinks.erase(id);
}

LogCapture::LogCapture(bool muteEcho) {
    sinkId_ = Debug::AddSink([this](const LogEntry& e) {
        std::lock_guard lock(mutex_);
        entries_.push_back(e);
    });
    if (muteEcho) {
        restoreEcho_ = true;
        previousEcho_ = Debug::Echo();
        Debug::SetEcho(false);
    }
}

LogCapture::~LogCapture() {
    Debug::RemoveSink(sinkId_);
    if (restoreEcho_) Debug::SetEcho(previousEcho_);
}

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

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace engine
