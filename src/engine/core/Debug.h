#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

// Debug is the detail a developer reads (request bodies, timing marks, per-table loading); Log and up is
// the run's story a tester reads.
enum class LogType { Log, Warning, Error, Exception, Debug };

struct LogEntry {
    LogType type = LogType::Log;
    std::string message;
    std::string context;  // name of the context object, empty when none
};

// The engine console. Everything goes to stderr (unless muted) and to every capture sink, so tests can
// assert exact messages. Safe to call from any thread; sinks run under the console lock.
class Debug {
public:
    static void Log(std::string_view message, const Object* context = nullptr);
    static void LogDebug(std::string_view message, const Object* context = nullptr);
    static void LogWarning(std::string_view message, const Object* context = nullptr);
    static void LogError(std::string_view message, const Object* context = nullptr);
    static void LogException(const std::exception& e, const Object* context = nullptr);
    static void Write(LogType type, std::string_view message, const Object* context = nullptr);

    // Echo to stderr; on by default. The least level echoed (Log unless set) is the run's log level: it
    // can be raised to keep test output short, or lowered to Debug for the developer's detail. Sinks see
    // every level.
    static void SetEcho(bool on);
    static bool Echo();
    static void SetEchoLevel(LogType least);
    // Whether a line of this level is echoed: the program's own report lines follow the same level.
    static bool Shows(LogType type);
    // The level named "error", "warn", "info" or "debug"; false for any other name.
    static bool LevelByName(std::string_view name, LogType& out);

    using Sink = std::function<void(const LogEntry&)>;
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // The text of a message as the plain-text echo writes it. The messages keep the rich-text tags the
    // game writes (<color=red>, <b>, <i>, <size=N> and their closing tags), as sinks and tests see them;
    // here they are dropped, or, for a terminal (`terminal`), colours become the terminal's colours. Text
    // that only looks like a tag stays as it is.
    static std::string ConsoleText(std::string_view message, bool terminal);
};

// Records every console line while it lives; optionally mutes stderr meanwhile.
class LogCapture {
public:
    explicit LogCapture(bool muteEcho = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    std::vector<std::string> Messages(LogType type) const;
    bool Contains(std::string_view text) const;  // any entry containing the text
    bool Contains(LogType type, std::string_view text) const;
    size_t Count(LogType type) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
    int sinkId_ = 0;
    bool restoreEcho_ = false;
    bool previousEcho_ = true;
};

}  // namespace engine
