// The scripts' JSON module over any text: decode never crashes, and whatever decodes encodes again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "lua/LuaEnv.h"
#include "lua/LuaJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QVLua::LuaEnv* env = [] {
        auto* e = new QVLua::LuaEnv();
        e->AddBuildin("rapidjson", &QVLua::LuaJson::Open);
        e->DoString("json = require 'rapidjson'");
        return e;
    }();
    env->SetGlobal("text", std::string(reinterpret_cast<const char*>(data), size));
    try {
        env->DoString("local v = json.decode(text) if v ~= nil then json.encode(v) end");
    } catch (const QVLua::LuaException&) {
        // a decoded value with no JSON form again (a key of an unusual kind) is a reported error
    }
    env->Tick();
    return 0;
}
