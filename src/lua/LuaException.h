#pragma once

#include <stdexcept>
#include <string>

namespace QVLua {

// A script error raised to game code: the script's message and the Lua traceback at the point of the
// error. what() gives both, the message first.
class LuaException : public std::runtime_error {
public:
    LuaException(const std::string& message, const std::string& traceback)
        : std::runtime_error(traceback.empty() ? message : message + "\n" + traceback),
          message_(message),
          traceback_(traceback) {}

    const std::string& message() const { return message_; }
    const std::string& traceback() const { return traceback_; }

private:
    std::string message_;
    std::string traceback_;
};

}  // namespace QVLua
