#pragma once

// The player's models over the sample content, a recording hub registered for the screens and a stage
// controller with its battle data: what the screen binder reads when it fills a record.

#include <memory>

#include "../../../data/ModelsFixture.h"
#include "RecordingHub.h"
#include "engine/core/GameObject.h"
#include "stage/StageController.h"
#include "ui/framework/frame/ViewConst.h"

namespace hubtest {

class HubBindingTest : public modelstest::ModelsTest {
protected:
    void SetUp() override {
        ModelsTest::SetUp();
        StartModels();
        hub = MakeHub();
        hub->Register();
        stage = engine::GameObject::Create("StageController")->AddComponent<StageController>();
        stage->SetEnabled(false);
    }
    void TearDown() override {
        RecordingHub::Unregister();
        ModelsTest::TearDown();
    }

    std::shared_ptr<RecordingHub> hub;
    StageController* stage = nullptr;
};

}  // namespace hubtest
