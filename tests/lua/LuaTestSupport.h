#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "foundation/GameContext.h"
#include "lua/LuaClient.h"
#include "lua/LuaConfigScriptSide.h"
#include "lua/LuaScriptModels.h"
#include "lua/lib/ScriptLibraries.h"

namespace lua_test {

// Forgets what the scripts and the start-up casts registered in the service locator.
inline void ForgetScriptModels() {
    for (const std::string& key : QVLua::LuaConfigScriptSide::ModelKeys()) GameContext::Unregister(key);
    for (const char* key : {"DispatchModel", "GuildModel", "EquipSuitConfig"}) GameContext::Unregister(key);
    QVLua::LuaScriptModels::UnregisterScriptObjects();
}

// Every script of the sample game (content/lua/scripts) under its asset key ("LuaScripts/views/DialogView").
inline std::map<std::string, std::string> SampleScripts() {
    namespace fs = std::filesystem;
    const char* source = std::getenv("ARCLANE_SOURCE_DIR");
    const fs::path dir = fs::path(source != nullptr ? source : ".") / "content" / "lua" / "scripts";
    std::map<std::string, std::string> scripts;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (e.path().extension() != ".lua") continue;
        std::ifstream in(e.path());
        std::stringstream ss;
        ss << in.rdbuf();
        std::string rel = fs::relative(e.path(), dir).replace_extension().generic_string();
        scripts["LuaScripts/" + rel] = ss.str();
    }
    return scripts;
}

// A host over scripts held in memory: modules by asset key ("LuaScripts/Main"), the keys asked for kept.
class HostFixture : public ::testing::Test {
protected:
    void SetUp() override {
        QVLua::InstallScriptLibraries();
        QVLua::LuaClient::SetScriptSource(
            [this](std::string_view key) -> std::optional<std::vector<uint8_t>> {
                asked.emplace_back(key);
                auto it = scripts.find(std::string(key));
                if (it == scripts.end()) return std::nullopt;
                return std::vector<uint8_t>(it->second.begin(), it->second.end());
            });
        host = engine::GameObject::Create("LuaClient");
        host->AddComponent<QVLua::LuaClient>();
    }
    void TearDown() override {
        QVLua::LuaClient::Dispose();
        QVLua::LuaClient::SetScriptSource(nullptr);
    }
    // Main with the given body; Main() runs `mainBody`.
    void SetMain(const std::string& top, const std::string& mainBody = "") {
        scripts["LuaScripts/Main"] = top + "\nfunction Main() " + mainBody + " end\n";
    }
    // Every script of the sample game (content/lua/scripts) under its asset key.
    void LoadSampleScripts() {
        for (auto& [key, text] : SampleScripts()) scripts[key] = std::move(text);
    }
    void Start() { QVLua::LuaClient::Instance()->Init(); }
    QVLua::LuaValue Eval(const std::string& expr) {
        auto r = QVLua::LuaClient::Env().DoString("return " + expr, "test");
        return r.empty() ? QVLua::LuaValue() : r.front();
    }

    engine::Engine engine;
    engine::GameObject* host = nullptr;
    std::map<std::string, std::string> scripts;
    std::vector<std::string> asked;
};

}  // namespace lua_test
