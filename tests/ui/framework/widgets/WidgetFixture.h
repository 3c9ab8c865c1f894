#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ResourceManager.h"
#include "support/EngineFixture.h"

namespace widgettest {

// Assets by key, held by the test.
class MapLayer : public Veltrane::IAssetLayer {
public:
    engine::Object* LoadAsset(std::string_view key, const Acceptor& accept, std::string_view) override {
        ++loads[std::string(key)];
        auto it = assets.find(std::string(key));
        if (it == assets.end()) return nullptr;
        return accept ? accept(it->second) : it->second;
    }
    void UnloadAsset(const engine::Object*) override {}
    engine::Sprite* LoadSpriteFromAtlas(std::string_view, std::string_view) override { return nullptr; }
    bool ContainsKey(std::string_view key) override { return assets.count(std::string(key)) > 0; }

    std::map<std::string, engine::Object*> assets;
    std::map<std::string, int> loads;
};

class WidgetTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::Reset();
        layer = std::make_shared<MapLayer>();
        Veltrane::ResourceManager::SetAssetLayer(layer);
    }
    void TearDown() override {
        Veltrane::ResourceManager::SetAssetLayer(nullptr);
        engine::Screen::Reset();
        EngineTest::TearDown();
    }

public:
    static engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent = nullptr,
                                           engine::Vector2 size = {100.0f, 100.0f}) {
        engine::GameObject* go = engine::GameObject::Create(name);
        auto* rt = go->AddComponent<engine::RectTransform>();
        if (parent != nullptr) rt->SetParent(parent, false);
        rt->SetSizeDelta(size);
        return rt;
    }

    std::shared_ptr<MapLayer> layer;
};

}  // namespace widgettest
