#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/GameContext.h"
#include "support/ContextDouble.h"
#include "support/EngineFixture.h"
#include "support/ProxyDoubles.h"
#include "support/ScratchFolder.h"
#include "support/StartupViewRig.h"
#include "ui/screens/shop/ShopScreenTypes.h"

namespace shop_test {

// The player data as the real-name view reads and sets it: the two flags only.
class FlagsProxy : public testsupport::SilentModelProxy {
public:
    bool passed = false;
    bool confirmed = false;
    bool IsAntiIndulgencePassed() override { return passed; }
    void SetIsAntiIndulgencePassed(bool v) override { passed = v; }
    bool IsConfrimUserProtocol() override { return confirmed; }
    void SetIsConfrimUserProtocol(bool v) override { confirmed = v; }
};

// The first scene's views from the sample content's templates, on a canvas with an event system.
class StartupViewsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::PlayerPrefs::DeleteAll();
        ASSERT_TRUE(engine::AssetCatalog::Initialize(testsupport::SourceDir() + "/content"));
        InstallShopScreenTypes();
        registeredProxy = std::make_unique<testsupport::ContextDouble<IModelProxy>>(&proxy);
        views.step = [this](int frames) { Step(frames); };
    }
    void TearDown() override {
        registeredProxy.reset();
        EngineTest::TearDown();
    }
    // Builds the views and lets their Start run.
    void Make(const std::vector<std::string>& names) {
        views.Make(names);
        Step();
    }
    void Show(const std::string& view) {
        views.root->transform()->Find(view)->gameObject()->SetActive(true);
        Step();
    }

    FlagsProxy proxy;
    std::unique_ptr<testsupport::ContextDouble<IModelProxy>> registeredProxy;
    testsupport::StartupViewRig views;
};

}  // namespace shop_test
