#pragma once

#include <string>

#include "../LuaTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace lua_test {

// A running host for the libraries' tests: a scene object "screen" (a UI rect) and a destroyed object
// handed to the scripts as `screen` and `gone`, with helpers to build children and run chunks.
class LibFixture : public HostFixture {
protected:
    void StartWith(const std::string& mainTop) {
        SetMain(mainTop);
        Start();
        screen = engine::GameObject::Create("screen");
        screen->AddComponent<engine::RectTransform>();
        Set("screen", screen);
        engine::GameObject* dead = engine::GameObject::Create("gone");
        Set("gone", dead);
        engine::Object::DestroyImmediate(dead);
    }
    static engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<engine::RectTransform>()->SetParent(parent->transform(), false);
        return go;
    }
    void Set(const char* name, const QVLua::LuaArg& v) { QVLua::LuaClient::Env().SetGlobal(name, v); }
    void Set(const char* name, engine::Object* o) { QVLua::LuaClient::Env().SetGlobal(name, o); }
    void Run(const std::string& chunk) { QVLua::LuaClient::Env().DoString(chunk, "test"); }
    // A call of the table's function with the start object and path written in for %R and %P.
    static std::string Fill(const std::string& table, std::string call, const char* root, const char* path) {
        call.replace(call.find("%R"), 2, root);
        call.replace(call.find("%P"), 2, path);
        return table + "." + call;
    }

    engine::GameObject* screen = nullptr;
};

}  // namespace lua_test
