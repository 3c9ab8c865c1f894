/*
 * Loads the developer test scenes on top of each other through the scene manager and checks that
 * each brings its component with the authored values. The fixture registers the component types
 * before any load, and Load then steps a few frames until the test's predicate finds what it
 * needs. Two tests go on to use their scene: one presses the coin button with a recorder in place
 * of the animation, the other clicks the battle scene's drawn buttons and reads the enemy's state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../../battle/core/BattleTestSupport.h"
#include "app/startup/devtools/BattleUnitTester.h"
#include "app/startup/devtools/DevToolTypes.h"
#include "app/startup/devtools/FPS.h"
#include "app/startup/devtools/MyTest.h"
#include "app/startup/devtools/PathShower.h"
#include "app/startup/devtools/TestCoinFly.h"
#include "app/startup/devtools/TileEditShow.h"
#include "battle/actors/FighterAddOns.h"
#include "battle/core/GameTimer.h"
#include "battle/core/SingletonMono.h"
#include "engine/core/GUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/UITypes.h"
#include "stage/FighterShowController.h"

namespace {

// Records what the coin test asks the animation to fly.
class RecordingCoinAnim : public engine::MonoBehaviour, public ICoinFlyingAnim {
    ENGINE_COMPONENT(RecordingCoinAnim)
public:
    void FlyCoin(int32_t quantity, const engine::Vector3& from, const engine::Vector3& to, float scaleFrom,
                 float scaleTo, float duration, float blastDuration, float interval) override {
        flights.push_back({quantity, from, to, scaleFrom, scaleTo, duration, blastDuration, interval});
    }
    // Filled by position, so the fields must keep the order of FlyCoin's parameters; two floats
    // swapped here would still compile.
    struct Flight {
        int32_t quantity;
        engine::Vector3 from, to;
        float scaleFrom, scaleTo, duration, blastDuration, interval;
    };
    std::vector<Flight> flights;
};

// The developer test scenes over the sample content, loaded the way the game loads scenes.
class DevToolsSceneTest : public battle_test::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        engine::RegisterUITypes();
        RegisterBattleActorTypes();
        RegisterPreviewBattleTypes();
        RegisterDevToolTypes();
        engine::GameObject::Create("[GameTimer]")->AddComponent<GameTimer>();
    }
    // Loads the scene and steps until `found` answers true.
    void Load(const std::string& address, const std::function<bool()>& found) {
        // A failed assert leaves only this helper and not the test, so callers check their pointer
        // again after Load.
        ASSERT_TRUE(engine::SceneManager::LoadScene(address, engine::LoadSceneMode::Additive)) << address;
        // Asks before each step, for at most five frames, and once more at the end. The predicate
        // runs several times and may set the caller's pointer each time.
        for (int i = 0; i < 5 && !found(); ++i) Step();
        EXPECT_TRUE(found()) << address;
    }
};

TEST_F(DevToolsSceneTest, EachTestSceneLoadsWithItsComponent) {
    // The predicates ask for the bound references and authored numbers too, since a component can
    // load with its fields left empty.
    Load("TestScenes/CoinFly", [] {
        auto* coin = engine::FindObjectOfType<TestCoinFly>(true);
        return coin != nullptr && coin->StartBtn && coin->startTrans && coin->endTrans &&
               coin->quantity == 10;
    });
    Load("TestScenes/TileEdit", [] {
        auto* tile = engine::FindObjectOfType<TileEditShow>(true);
        return tile != nullptr && tile->stageCamera && engine::FindObjectOfType<FPS>(true) != nullptr;
    });
    Load("TestScenes/PathShower", [] {
        auto* path = engine::FindObjectOfType<PathShower>(true);
        return path != nullptr && path->path.size() == 4 && path->smooth == 4 && path->camera && path->root;
    });
    Load("TestScenes/MyTest", [] {
        auto* timer = engine::FindObjectOfType<MyTest>(true);
        // The singleton lookup must give the scene's own component and not a second one.
        return timer != nullptr && timer == MyTest::Instance();
    });
    // Only errors that name a test scene's file count; others in the log are ignored.
    for (const std::string& error : log().Messages(engine::LogType::Error))
        EXPECT_EQ(error.find("scenes/test_"), std::string::npos) << error;
}

TEST_F(DevToolsSceneTest, TheCoinSceneButtonFliesTheAuthoredCoinsBetweenItsRectangles) {
    TestCoinFly* coin = nullptr;
    Load("TestScenes/CoinFly", [&] {
        coin = engine::FindObjectOfType<TestCoinFly>(true);
        // Waits for the component's start and not only for its presence, so the presses below come
        // after it.
        return coin != nullptr && coin->started();
    });
    ASSERT_NE(coin, nullptr);
    // Without an animation the press only says so.
    coin->StartBtn->onClick().Invoke();
    EXPECT_TRUE(log().Contains(engine::LogType::Warning, "no coin-flying animation"));

    auto* anim = coin->gameObject()->AddComponent<RecordingCoinAnim>();
    coin->flyingAnim = anim;
    coin->StartBtn->onClick().Invoke();
    // One press makes one flight; the press made without an animation is not caught up on.
    ASSERT_EQ(anim->flights.size(), 1u);
    const RecordingCoinAnim::Flight& flight = anim->flights.front();
    EXPECT_EQ(flight.quantity, 10);
    // The two points come from the scene's start and end rectangles.
    EXPECT_EQ(flight.from, engine::Vector3(-200, -300, 0));
    EXPECT_EQ(flight.to, engine::Vector3(250, 500, 0));
    EXPECT_FLOAT_EQ(flight.duration, 0.6f);
    EXPECT_FLOAT_EQ(flight.blastDuration, 0.1f);
    EXPECT_FLOAT_EQ(flight.interval, 1.0f);
    EXPECT_FLOAT_EQ(flight.scaleFrom, 1.0f);
    EXPECT_FLOAT_EQ(flight.scaleTo, 1.0f);
}

TEST_F(DevToolsSceneTest, TheBattleUnitSceneShowsItsFighterAndEnemyAndItsButtonsSwitchTheEnemysShooting) {
    BattleUnitTester* tester = nullptr;
    Load("TestScenes/BattleUnit", [&] {
        tester = engine::FindObjectOfType<BattleUnitTester>(true);
        return tester != nullptr;
    });
    ASSERT_NE(tester, nullptr);
    ASSERT_NE(tester->battleController(), nullptr);
    // The units appear some frames after the scene. The loop gives up after 120 frames, and the
    // asserts below then tell which part is missing.
    for (int i = 0; i < 120 && !(tester->isInitialized && tester->enemyUnits.size() == 1); ++i) Step();
    ASSERT_TRUE(tester->isInitialized);
    EXPECT_TRUE(tester->player);
    ASSERT_EQ(tester->enemyUnits.size(), 1u);
    BattleUnit* enemy = tester->enemyUnits.front().get();
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);

    // The buttons are drawn anew each frame, so a frame must run before its two draws can be read.
    Step();
    ASSERT_EQ(engine::GUI::FrameDraws().size(), 2u);
    EXPECT_EQ(engine::GUI::FrameDraws()[0].text, BattleUnitTester::kButtonCaption);
    // A click takes effect in the next frame, hence the step after each one. Stop comes first, so
    // that start has something to switch back on.
    engine::GUI::Click(BattleUnitTester::StopButtonRect().center());
    Step();
    EXPECT_FALSE(enemy->shootingAllowed());
    engine::GUI::Click(BattleUnitTester::StartButtonRect().center());
    Step();
    EXPECT_TRUE(enemy->shootingAllowed());
}

}  // namespace
