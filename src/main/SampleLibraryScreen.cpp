/*
 * Creates the library template, gives its badge an animator controller and hands the screen to a
 * Lua module through a global variable. The module's result stays in a second global, which the
 * report queries with small Lua expressions after 40 frames and a dropdown pick. The rest of the
 * report comes straight from the engine components, so the line shows both sides of the binding.
 * The screen is destroyed at the end.
 */
#include "main/SampleLibraryScreen.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/GameUtil.h"
#include "lua/LuaClient.h"
#include "main/Host.h"

namespace arclane {

namespace {

// A path that leads nowhere or an object without the component gives null, but `root` itself must
// not be null.
template <class T>
T* At(engine::GameObject* root, const char* path) {
    engine::Transform* t = root->transform()->Find(path);
    return t != nullptr ? t->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

void OpenSampleLibraryScreen(engine::Engine& engine, float dt) {
    auto say = [](const std::string& line) { Host::Printf("arclane: library screen: %s\n", line.c_str()); };
    if (!QVLua::LuaClient::IsRunning()) return say("the script host is not running");
    auto* screen = Veltrane::GameUtil::CreatePrefab<engine::GameObject>("Samples/LibraryScreen");
    if (screen == nullptr) return say("the template did not load");
    auto* title = At<engine::Text>(screen, "Title");
    auto* choice = At<engine::Dropdown>(screen, "Choice");
    auto* bar = At<engine::RectTransform>(screen, "Bar");
    auto* spark = At<engine::ParticleSystem>(screen, "Spark");
    auto* badge = At<engine::Animator>(screen, "Badge");
    if (title == nullptr || choice == nullptr || bar == nullptr || spark == nullptr || badge == nullptr)
        return say("the template lacks its controls");
    // Templates carry no controller assets yet: the badge's two states come from here.
    auto controller = std::make_shared<engine::RuntimeAnimatorController>("badge");
    // The report asks the animator for the state \"Open\" by name, so renaming that state here
    // changes what is printed.
    controller->AddState("Idle", 1.0f, true);
    controller->AddState("Open", 0.5f, false);
    controller->SetDefaultState("Idle");
    badge->SetRuntimeAnimatorController(controller);

    QVLua::LuaEnv& env = QVLua::LuaClient::Env();
    try {
        // The chunk below reads the screen from this global, so it has to be set before the chunk
        // runs.
        env.SetGlobal("librarySampleScreen", static_cast<engine::Object*>(screen));
        env.DoString("librarySampleState = require('samples.library_screen').Open(librarySampleScreen)",
                     "library screen");
    } catch (const std::exception& e) {
        return say(std::string("the script failed: ") + e.what());
    }
    // Gives the script's work time to advance: 40 frames at a step of 1/60 are about 0.67 seconds.
    for (int i = 0; i < 40; ++i) engine.Step(dt);
    choice->SetValue(2);  // the player picks the last option
    const auto text = [&env](const char* expr) {
        // Lua's tostring turns numbers, booleans and nil into text, so a field the script left
        // unset reads as \"nil\" and the result is a string in each case.
        return env.DoString(std::string("return tostring(") + expr + ")", "library screen").at(0).string();
    };
    const engine::Vector2 size = bar->sizeDelta();
    // Adding 0.5 before the cast rounds a positive size to the nearest whole number: 119.6 prints
    // as 120, where the cast alone would give 119. In the last expression `or 0` stands in for a
    // nil noteLines, which Lua could not compare with a number.
    say("title \"" + title->text() + "\"" + (title->color() == engine::Color(1, 0, 0, 1) ? " in red" : "") +
        ", tab " + text("librarySampleState.tab") + ", " + std::to_string(choice->options().size()) +
        " options, choice " + text("librarySampleState.choice") + ", " + text("librarySampleState.rows") +
        " rows, bar " + std::to_string(static_cast<int>(size.x + 0.5f)) + "x" +
        std::to_string(static_cast<int>(size.y + 0.5f)) + ", particle " +
        (spark->isPlaying() ? "playing" : "stopped") + ", animator " +
        (badge->GetCurrentAnimatorStateInfo(0).IsName("Open") ? "Open" : "not open") +
        (text("(librarySampleState.noteLines or 0) > 0") == "true" ? ", note written" : ", no note"));
    // Destroyed only after the report, which still reads the title, bar, particle and badge that
    // belong to it.
    engine::Object::Destroy(screen);
}

}  // namespace arclane
