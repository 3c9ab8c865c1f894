/*
 * Static helpers that put a tag in front of a message and write it as a normal or an error line,
 * with variants that first build the message from a format and its arguments.
 */
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/text/Format.h"

// Tagged console lines "[tag]:message". Every call writes; there is no filtering.
class QuarnConsole {
public:
    static void Log(std::string_view tag, std::string_view message, const engine::Object* context = nullptr);
    static void LogError(std::string_view tag, std::string_view message,
                         const engine::Object* context = nullptr);

    // Log adds the tag after the arguments are filled in. No context can be given here, so Log
    // runs with its default nullptr.
    template <class... A>
    static void LogFormat(std::string_view tag, std::string_view format, const A&... args) {
        Log(tag, engine::Format(format, args...));
    }
    template <class... A>
    static void LogErrorFormat(std::string_view tag, std::string_view format, const A&... args) {
        LogError(tag, engine::Format(format, args...));
    }

    static std::string Line(std::string_view tag, std::string_view message);
};
