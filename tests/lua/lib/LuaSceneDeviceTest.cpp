/*
 * Runs the scene, render-settings and device functions of CommonUtil from Lua text and checks
 * their effect through the engine's own C++ API. A test changes state with Run, reads values back
 * with Eval, and compares them with the static engine classes such as SceneManager, RenderSettings
 * and Application. The fixture builds its two scenes in code through a scene provider, which has
 * to be registered before a test loads one. Steps inside a test build on each other, so the order
 * of the calls matters.
 */
#include "LuaLibFixture.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSettings.h"
#include "lua/lib/LuaSceneDevice.h"

using namespace QVLua;

namespace {

class LuaSceneDeviceTest : public lua_test::LuaLibFixture {
protected:
    void SetUp() override {
        LuaLibFixture::SetUp();
        engine::Object::DontDestroyOnLoad(host);  // the host outlives the scene loads it makes
        // The provider builds a scene for two names and returns false for others. Each scene gets
        // one root named after it, such as Level1Root, so GameObject::Find can tell whether the
        // scene's objects exist.
        provider = engine::SceneManager::AddProvider([](std::string_view name, engine::Scene scene) {
            if (name != "Level1" && name != "Level2") return false;
            engine::GameObject* go = engine::GameObject::Create(std::string(name) + "Root");
            engine::SceneManager::MoveGameObjectToScene(go, scene);
            return true;
        });
        // The position in this list is the build index: Level1 is 0 and Level2 is 1, so index 7
        // used below is out of range.
        engine::SceneManager::SetBuildScenes({"Level1", "Level2"});
    }
    // The build list and the provider sit in static SceneManager state, so both are taken back
    // here before the base fixture shuts down; otherwise they would carry over into the next test.
    void TearDown() override {
        engine::SceneManager::SetBuildScenes({});
        engine::SceneManager::RemoveProvider(provider);
        LuaLibFixture::TearDown();
    }
    // Handle returned by AddProvider, kept so that TearDown can remove this provider again.
    int provider = 0;
};

TEST_F(LuaSceneDeviceTest, ScenesByNameIndexAndHeldBackgroundLoads) {
    Run("CommonUtil.LoadSceneByName('Level1')");
    EXPECT_EQ(Eval("CommonUtil.GetActiveSceneName()").string(), "Level1");
    EXPECT_EQ(Eval("CommonUtil.GetActiveSceneIndex()").integer(), 0);
    Run("CommonUtil.LoadSceneByIndex(1)");
    EXPECT_EQ(Eval("CommonUtil.GetActiveSceneName()").string(), "Level2");
    EXPECT_FALSE(engine::SceneManager::GetSceneByName("Level1").IsValid());  // in place of the others

    // Additive mode keeps Level2 loaded beside Level1, which gives SetActiveScene a second scene
    // to switch to.
    engine::SceneManager::LoadScene("Level1", engine::LoadSceneMode::Additive);
    Run("CommonUtil.SetActiveScene('Level1')");
    EXPECT_EQ(Eval("CommonUtil.GetActiveSceneName()").string(), "Level1");
    Run("CommonUtil.SetActiveScene('Nowhere')");  // the engine's concern: nothing changes
    EXPECT_EQ(Eval("CommonUtil.GetActiveSceneName()").string(), "Level1");

    // Back to Level2 alone, so that a Level1 seen below could come only from the background load
    // that follows.
    Run("CommonUtil.LoadSceneByName('Level2')");
    Run("CommonUtil.LoadSceneAsyncByName('Level1')");
    // Ten frames give the background load room to progress, so the checks below show a load that
    // is held back and not one that has yet to start.
    for (int i = 0; i < 10; ++i) engine.Step(1.0f / 60);
    const engine::Scene held = engine::SceneManager::GetSceneByName("Level1");
    // Passes both when no such scene is known yet and when it is known but not loaded.
    EXPECT_FALSE(held.IsValid() && held.isLoaded());  // held back: not shown, its objects not started
    EXPECT_EQ(engine::GameObject::Find("Level1Root"), nullptr);
    EXPECT_EQ(Eval("CommonUtil.GetActiveSceneName()").string(), "Level2");
    Run("CommonUtil.LoadSceneByIndex(7)");
    EXPECT_TRUE(logs.Contains(engine::LogType::Error, "build index: 7"));
    EXPECT_EQ(Eval("CommonUtil.GetActiveSceneName()").string(), "Level2");
}

TEST_F(LuaSceneDeviceTest, RenderSettingsFromColourTextsAndFogModes) {
    using RS = engine::RenderSettings;
    // Pairs the name of a Lua setter with the C++ getter that reads the same setting, so one loop
    // covers all five colours.
    struct Case {
        const char* call;
        std::function<engine::Color()> read;
    };
    const Case colours[] = {
        {"SetAmbientLight", &RS::ambientLight},
        {"SetAmbientSkyColor", &RS::ambientSkyColor},
        {"SetAmbientEquatorColor", &RS::ambientEquatorColor},
        {"SetAmbientGroundColor", &RS::ambientGroundColor},
        {"SetFogColor", &RS::fogColor},
    };
    for (const Case& k : colours) {
        SCOPED_TRACE(k.call);
        Run(std::string("CommonUtil.") + k.call + "('#FF000080')");
        // Hex 80 is 128, so the alpha is 128/255, about 0.502.
        EXPECT_EQ(k.read(), engine::Color(1.0f, 0.0f, 0.0f, 128.0f / 255.0f));
        Run(std::string("CommonUtil.") + k.call + "('not a colour')");
        Run(std::string("CommonUtil.") + k.call + "(nil)");
        // Unparsable text and nil both keep the earlier value, which is why the half-transparent
        // red is set first.
        EXPECT_EQ(k.read(), engine::Color(1.0f, 0.0f, 0.0f, 128.0f / 255.0f));
        Run(std::string("CommonUtil.") + k.call + "('blue')");
        // A colour name carries no alpha and comes out opaque.
        EXPECT_EQ(k.read(), engine::Color(0.0f, 0.0f, 1.0f, 1.0f));
    }
    EXPECT_TRUE(logs.Entries().empty());

    // The mode is accepted as a name in lower case or as a number in text: '3' selects
    // ExponentialSquared.
    Run("CommonUtil.SetFogMod('linear')");
    EXPECT_EQ(RS::fogMode(), engine::FogMode::Linear);
    Run("CommonUtil.SetFogMod('3')");
    EXPECT_EQ(RS::fogMode(), engine::FogMode::ExponentialSquared);
    EXPECT_TRUE(logs.Entries().empty());
    Run("CommonUtil.SetFogMod('')");
    Run("CommonUtil.SetFogMod('Fog')");
    Run("CommonUtil.SetFogMod('9')");
    EXPECT_EQ(RS::fogMode(), engine::FogMode::ExponentialSquared);
    // The empty text, the unknown name and the undefined number log one exception each, and the
    // mode set by '3' stays.
    EXPECT_EQ(logs.Count(engine::LogType::Exception), 3u);

    Run("CommonUtil.SetFogDistance(2.5, 40)");
    EXPECT_EQ(RS::fogStartDistance(), 2.5f);
    EXPECT_EQ(RS::fogEndDistance(), 40.0f);

    auto sky = std::make_shared<engine::Material>();
    Set("sky", sky.get());
    Run("CommonUtil.SetSkybox(sky, 0.5)");
    EXPECT_EQ(RS::skybox(), sky.get());
    EXPECT_EQ(RS::ambientIntensity(), 0.5f);
    // The counter is static and may already have moved, so the check is for one more than before.
    const int updates = engine::DynamicGI::updateEnvironmentCount();
    Run("CommonUtil.UpdateEnvironmentGI()");
    EXPECT_EQ(engine::DynamicGI::updateEnvironmentCount(), updates + 1);
    Run("CommonUtil.SetSkybox(nil, 1)");  // a missing material clears the sky box
    EXPECT_EQ(RS::skybox(), nullptr);
}

TEST_F(LuaSceneDeviceTest, DeviceAndApplication) {
    Run("CommonUtil.SetSleepTimeout(-1)");
    EXPECT_EQ(Eval("CommonUtil.GetSleepTimeout()").integer(), -1);
    EXPECT_EQ(engine::Screen::sleepTimeout(), -1);
    engine::Application::SetSystemLanguage(engine::SystemLanguage::ChineseSimplified);
    EXPECT_EQ(Eval("CommonUtil.GetSystemLanguage()").string(), "ChineseSimplified");

    using P = engine::RuntimePlatform;
    struct Case {
        P platform;
        const char* name;
        bool android, iphone, ios, editor;
    };
    // The iOS flag is wider than the iPhone flag: IPhonePlayer sets both, while OSXEditor and
    // OSXPlayer set iOS alone. The editor flag is independent of these, so OSXEditor counts as iOS
    // and as editor.
    const Case platforms[] = {
        {P::Android, "Android", true, false, false, false},
        {P::IPhonePlayer, "IPhonePlayer", false, true, true, false},
        {P::OSXEditor, "OSXEditor", false, false, true, true},
        {P::OSXPlayer, "OSXPlayer", false, false, true, false},
        {P::WindowsEditor, "WindowsEditor", false, false, false, true},
        {P::LinuxPlayer, "LinuxPlayer", false, false, false, false},
    };
    for (const Case& k : platforms) {
        SCOPED_TRACE(k.name);
        engine::Application::SetPlatform(k.platform);
        EXPECT_EQ(Eval("CommonUtil.GetPlatformName()").string(), k.name);
        EXPECT_EQ(Eval("CommonUtil.IsAndroid()").boolean(), k.android);
        EXPECT_EQ(Eval("CommonUtil.IsIPhone()").boolean(), k.iphone);
        EXPECT_EQ(Eval("CommonUtil.IsIOS()").boolean(), k.ios);
        EXPECT_EQ(Eval("CommonUtil.IsEditor()").boolean(), k.editor);
    }
    // Checked before the call so that the later true can be put down to QuitGame.
    EXPECT_FALSE(engine::Application::quitRequested());
    Run("CommonUtil.QuitGame()");
    EXPECT_TRUE(engine::Application::quitRequested());
}

}  // namespace
