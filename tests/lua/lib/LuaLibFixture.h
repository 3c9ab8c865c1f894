#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../LuaTestSupport.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Debug.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITypes.h"
#include "engine/ui/UiFixture.h"

namespace lua_test {

// A running host with the engine's component types registered, for the scripts' static libraries: build a
// small scene, hand objects to the scripts as globals and evaluate expressions. StartWith adds the
// screen the control, widget and UI libraries' tests share.
class LuaLibFixture : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        engine::RegisterRenderTypes();
        engine::RegisterCameraTypes();
        engine::RegisterAudioTypes();
        engine::RegisterPhysicsTypes();
        engine::RegisterUITypes();
        SetMain("");
        Start();
        logs.Clear();  // the host's own start-up lines
    }
    void Set(const std::string& name, engine::Object* obj) { QVLua::LuaClient::Env().SetGlobal(name, obj); }
    void Set(const std::string& name, const QVLua::LuaArg& v) { QVLua::LuaClient::Env().SetGlobal(name, v); }
    void Run(const std::string& chunk) { QVLua::LuaClient::Env().DoString(chunk, "test"); }

    // Runs `globals` (the scripts' own globals), then hands the scripts a scene object "screen" (a UI rect)
    // and a destroyed object as `screen` and `gone`.
    void StartWith(const std::string& globals) {
        if (!globals.empty()) Run(globals);
        screen = engine::GameObject::Create("screen");
        screen->AddComponent<engine::RectTransform>();
        Set("screen", screen);
        SetDestroyed("gone", engine::GameObject::Create("gone"));
    }
    // A UI child of the default size.
    static engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<engine::RectTransform>()->SetParent(parent->transform(), false);
        return go;
    }
    // A call of the table's function with the start object and path written in for %R and %P.
    static std::string Fill(const std::string& table, std::string call, const char* root, const char* path) {
        call.replace(call.find("%R"), 2, root);
        call.replace(call.find("%P"), 2, path);
        return table + "." + call;
    }

    static engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name);
        if (parent != nullptr) go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    static engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent = nullptr,
                                           engine::Vector2 size = {100.0f, 100.0f}) {
        return uitest::UiTest::MakeRect(name, parent, size);
    }
    // Hands `obj` to the scripts as `name`, then destroys it: the script's reference now reads as destroyed.
    void SetDestroyed(const std::string& name, engine::Object* obj) {
        Set(name, obj);
        engine::Object::DestroyImmediate(obj);
    }

    // One row of a library's table: a call in which @ stands for the start object, the result it gives on a
    // missing or destroyed start object, and the check of the result and effect on the present one.
    struct Case {
        const char* call;
        const char* missing;
        std::function<void(const std::string& result)> present;
    };
    // Each row on a fresh scene (`build` makes it and names its start object "root" for the scripts): on a
    // nil, a destroyed and a not-found start object the row answers `missing`, changes nothing `snapshot`
    // sees and logs nothing; then it runs on "root" and its check runs. `teardown` removes the scene.
    void RunTable(const std::vector<Case>& cases, const std::function<void()>& build,
                  const std::function<std::string()>& snapshot, const std::function<void()>& teardown) {
        for (const Case& k : cases) {
            SCOPED_TRACE(k.call);
            build();
            auto with = [&](const std::string& start) {
                std::string c = k.call;
                for (size_t p = c.find('@'); p != std::string::npos; p = c.find('@', p + start.size()))
                    c.replace(p, 1, start);
                return c;
            };
            const std::string before = snapshot();
            SetDestroyed("gone", engine::GameObject::Create("Doomed"));
            for (const char* start : {"nil", "gone", "CommonUtil.GetChild(root, 'Nope')"}) {
                SCOPED_TRACE(start);
                EXPECT_EQ(Result(with(start)), k.missing);
                engine.Step(1.0f / 60);
                EXPECT_EQ(snapshot(), before);
                EXPECT_TRUE(logs.Entries().empty());
            }
            k.present(Result(with("root")));
            logs.Clear();
            teardown();
        }
    }
    // A call's first result as text ("nil" for none).
    std::string Result(const std::string& call) { return Eval("tostring((" + call + "))").string(); }

    engine::LogCapture logs;
    engine::GameObject* screen = nullptr;
};

}  // namespace lua_test
