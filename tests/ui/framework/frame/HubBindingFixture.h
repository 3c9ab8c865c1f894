#pragma once

// The player's models over the sample content, a recording hub registered for the screens and a stage
// controller with its battle data: what the screen binder reads when it fills a record.

#include <memory>

#include "../../../data/ModelsFixture.h"
#include "engine/core/GameObject.h"
#include "stage/StageController.h"
#include "support/HubRecorder.h"
#include "ui/framework/frame/ViewConst.h"

namespace hubtest {

class HubBindingTest : public modelstest::ModelsTest {
protected:
    void SetUp() override {
        ModelsTest::SetUp();
        StartModels();
        hub = std::make_shared<testsupport::HubRecorder>();
        hub->Register();
        stage = engine::GameObject::Create("StageController")->AddComponent<StageController>();
        stage->SetEnabled(false);
    }
    void TearDown() override {
        testsupport::HubRecorder::Unregister();
        ModelsTest::TearDown();
    }

    std::shared_ptr<testsupport::HubRecorder> hub;
    StageController* stage = nullptr;
};

}  // namespace hubtest
