#pragma once

#include <memory>
#include <string>

#include "../LuaTestSupport.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Debug.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITypes.h"

namespace lua_test {

// A running host with the engine's component types registered, for the scripts' static libraries: build a
// small scene, hand objects to the scripts as globals and evaluate expressions.
class LibFixture : public HostFixture {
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
    void Run(const std::string& chunk) { QVLua::LuaClient::Env().DoString(chunk, "test"); }

    static engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name);
        if (parent != nullptr) go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    static engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent = nullptr,
                                           engine::Vector2 size = {100.0f, 100.0f}) {
        engine::GameObject* go = engine::GameObject::Create(name);
        auto* rt = go->AddComponent<engine::RectTransform>();
        if (parent != nullptr) rt->SetParent(parent, false);
        rt->SetSizeDelta(size);
        return rt;
    }
    // Hands `obj` to the scripts as `name`, then destroys it: the script's reference now reads as destroyed.
    void SetDestroyed(const std::string& name, engine::Object* obj) {
        Set(name, obj);
        engine::Object::DestroyImmediate(obj);
    }

    engine::LogCapture logs;
};

}  // namespace lua_test
