/*
 * Gives widget tests an asset layer backed by a map that the test fills, installed once the base
 * engine is up.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "foundation/ResourceManager.h"
#include "engine/ui/UiFixture.h"

namespace widgettest {

// Assets by key, held by the test.
class MapLayer : public Veltrane::IAssetLayer {
public:
    // The request is counted before the lookup, so misses count too. With an acceptor, its answer
    // is returned instead of the stored object.
    engine::Object* LoadAsset(std::string_view key, const Acceptor& accept, std::string_view) override {
        ++loads[std::string(key)];
        auto it = assets.find(std::string(key));
        if (it == assets.end()) return nullptr;
        return accept ? accept(it->second) : it->second;
    }
    void UnloadAsset(const engine::Object*) override {}
    engine::Sprite* LoadSpriteFromAtlas(std::string_view, std::string_view) override { return nullptr; }
    bool ContainsKey(std::string_view key) override { return assets.count(std::string(key)) > 0; }

    // Raw pointers: the test must keep each object alive while it can still be loaded.
    std::map<std::string, engine::Object*> assets;
    std::map<std::string, int> loads;
};

// The UI test engine with an asset layer of the test's own.
class WidgetTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        layer = std::make_shared<MapLayer>();
        Veltrane::ResourceManager::SetAssetLayer(layer);
    }

    std::shared_ptr<MapLayer> layer;
};

}  // namespace widgettest
