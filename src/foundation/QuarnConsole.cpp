/*
 * Log and LogError build their text through Line and pass it with the optional context object to
 * engine::Debug, differing only in the kind of line written.
 */
#include "foundation/QuarnConsole.h"

#include "engine/core/Debug.h"

std::string QuarnConsole::Line(std::string_view tag, std::string_view message) {
    return engine::Format("[{0}]:{1}", tag, message);
}

void QuarnConsole::Log(std::string_view tag, std::string_view message, const engine::Object* context) {
    engine::Debug::Log(Line(tag, message), context);
}

void QuarnConsole::LogError(std::string_view tag, std::string_view message, const engine::Object* context) {
    engine::Debug::LogError(Line(tag, message), context);
}
