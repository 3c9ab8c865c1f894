#pragma once

#include <string>

#include "lua/LuaTraits.h"

namespace QVLua {

// The scripts' log output to the engine console, with the script stack trace, behind one switch
// (LogLuaError and TestLog always write). A message with arguments is a composite format ("{0}").
class LuaDebugger {
public:
    static inline bool logSwitch = true;

    static void LogLua(const LuaValue& obj, const std::string& traceback, const LuaVarArgs& args);
    static void LogLuaColorful(const LuaValue& obj, const std::string& traceback, const LuaVarArgs& args);
    static void LogLuaError(const LuaValue& obj, const std::string& traceback, const LuaVarArgs& args);
    static void Log(const std::string& str, const LuaVarArgs& args);
    static void LogWarning(const std::string& str, const LuaVarArgs& args);
    static void LogError(const std::string& str, const LuaVarArgs& args);
    static void TestLog();

    // The text a log line gets: "Null\n" + traceback for a missing obj (arguments unused), else the
    // text of obj (red for colorful) + "\n" + traceback, formatted with the arguments when there are any.
    static std::string BuildMessage(const LuaValue& obj, const std::string& traceback, const LuaVarArgs& args,
                                    bool colorful);
    static std::string FormatWith(const std::string& format, const LuaVarArgs& args);
    // The text of a script value as the console shows it.
    static std::string TextOf(const LuaValue& v);
};

}  // namespace QVLua
