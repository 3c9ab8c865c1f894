#pragma once

// The program's preview scene over the sample content, loaded the way the game loads it, with the shot
// timer the preview's updaters join (the battle scene's, in the game) and the pet controllers registered.

#include <gtest/gtest.h>

#include "../battle/core/BattleTestSupport.h"
#include "battle/actors/FighterAddOns.h"
#include "battle/core/GameTimer.h"
#include "battle/core/SingletonMono.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "stage/FighterShowController.h"
#include "stage/SimpleBattleController.h"

namespace stage_test {

class PreviewSceneTest : public battle_test::ContentTest {
protected:
    static constexpr int32_t kPreviewId = 101;

    void SetUp() override {
        ContentTest::SetUp();
        RegisterBattleActorTypes();
        RegisterPreviewBattleTypes();
        engine::GameObject::Create("[GameTimer]")->AddComponent<GameTimer>();
        ASSERT_TRUE(engine::SceneManager::LoadScene("PreviewScene", engine::LoadSceneMode::Additive));
        for (int i = 0; i < 5 && battle == nullptr; ++i) {
            Step();
            battle = engine::FindObjectOfType<SimpleBattleController>(true);
        }
        ASSERT_NE(battle, nullptr);
        show = engine::FindObjectOfType<FighterShowController>(true);
        ASSERT_NE(show, nullptr);
    }

    // Runs the show's initialisation to its end (its own start routine may have begun it).
    void Initialise() {
        engine::Coroutine co = show->StartCoroutine(show->InitAsync());
        for (int i = 0; i < 60 && !show->isInitialized; ++i) Step();
        ASSERT_TRUE(show->isInitialized);
    }

    SimpleBattleController* battle = nullptr;
    FighterShowController* show = nullptr;
};

}  // namespace stage_test
