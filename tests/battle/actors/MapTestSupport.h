#pragma once

// The program's content with the foundation's asset layer over the catalog, scenes included (the layer
// records the scene loads), a host to run routines on, and the map loader's process-wide state reset
// around each test.

#include <memory>

#include "ActorContentSupport.h"
#include "battle/actors/BackgroundManager.h"
#include "battle/actors/BattleMapLoader.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "support/SceneLoadLayer.h"

namespace map_test {

class MapContentTest : public actors_test::ActorContentTest {
protected:
    void SetUp() override {
        BattleMapLoader::Reset();
        BackgroundManager::ParkourScene::allLights.clear();
        ActorContentTest::SetUp();
        host_ = engine::GameObject::Create("RoutineHost")->AddComponent<engine::MonoBehaviour>();
    }
    void TearDown() override {
        BackgroundManager::ParkourScene::allLights.clear();
        ActorContentTest::TearDown();
    }
    std::shared_ptr<Veltrane::IAssetLayer> MakeLayer() override {
        layer_ = std::make_shared<testsupport::SceneLoadLayer>();
        return layer_;
    }

    // Starts the routine and steps frames until it ends (at most `maxFrames`); false when it did not end.
    bool Run(engine::Routine routine, int maxFrames = 200) {
        auto done = std::make_shared<bool>(false);
        host_->StartCoroutine(Wrap(std::move(routine), done));
        for (int i = 0; i < maxFrames && !*done; ++i) Step();
        return *done;
    }
    static engine::Routine Wrap(engine::Routine routine, std::shared_ptr<bool> done) {
        co_yield std::move(routine);
        *done = true;
    }

    std::shared_ptr<testsupport::SceneLoadLayer> layer_;
    engine::MonoBehaviour* host_ = nullptr;
};

}  // namespace map_test
