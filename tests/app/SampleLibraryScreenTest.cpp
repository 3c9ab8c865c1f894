/*
 * Boots the asset system and a Lua client over the sample content, opens the Samples/LibraryScreen
 * prefab through its script module, and checks the widgets right after opening, after 40 frames
 * and after a dropdown choice. The fixture points persistent data at a temporary directory and
 * clears PlayerPrefs, so the script's stored state starts empty. The test goes through the
 * scenario twice without resetting that state, so the second pass shows that the open counter and
 * the note file carry over. Script results are read back through the Lua global `state`.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "AppTestSupport.h"
#include "app/AAResources.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UITypes.h"
#include "foundation/CoroutineStarter.h"
#include "foundation/FoundationTypes.h"
#include "foundation/GameUtil.h"
#include "lua/LuaClient.h"
#include "lua/lib/ScriptLibraries.h"
#include "ui/framework/frame/FrameTypes.h"

namespace app_test {
namespace {

namespace fs = std::filesystem;

// Throws instead of returning null, so callers can chain on the result and a wrong path or missing
// component ends the test with the path in the message. An empty path means the root itself:
// At<CanvasGroup>(screen, "") reads the screen's own group.
template <class T>
T* At(engine::GameObject* root, const char* path) {
    engine::Transform* t = *path == '\0' ? root->transform() : root->transform()->Find(path);
    T* found = t != nullptr ? t->gameObject()->GetComponent<T>() : nullptr;
    if (found == nullptr) throw std::runtime_error(std::string("nothing at ") + path);
    return found;
}

// The sample library screen of the content, driven by its script module: the scenario a player sees.
class SampleLibraryScreenTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        RegisterFoundationTypes();
        engine::RegisterRenderTypes();
        engine::RegisterUITypes();
        Ombrel::UIFramework::InstallFrameTypes();  // the scroll view's designer fields
        QVLua::InstallScriptLibraries();
        engine::Application::SetStreamingAssetsPath(SourceDir() + "/content");
        engine::Coroutine init = CoroutineStarter::StartCoroutine(AAResources::InitAsync());
        // InitAsync runs as a coroutine, so frames are stepped until its closing log line appears;
        // the script source set below reads from AAResources.
        StepUntil([&] { return log().Contains("[aa] Init complete."); });
        // The process id keeps test processes that run side by side out of each other's directory;
        // remove_all clears what an earlier process with the same id may have left.
        data = fs::temp_directory_path() / ("arclane_sample_library_screen-" + std::to_string(::getpid()));
        fs::remove_all(data);
        fs::create_directories(data);
        // The path is application-wide, so the old value is kept for TearDown to put back.
        savedDataPath = engine::Application::persistentDataPath();
        engine::Application::SetPersistentDataPath(data.string());
        engine::PlayerPrefs::DeleteAll();
        // Main is replaced by an empty function, so no game start-up script runs; other keys are
        // loaded from the content as usual.
        QVLua::LuaClient::SetScriptSource([](std::string_view key) -> std::optional<std::vector<uint8_t>> {
            if (key == "LuaScripts/Main") {
                const std::string main = "function Main() end";
                return std::vector<uint8_t>(main.begin(), main.end());
            }
            return AAResources::LoadLuaScript(key);
        });
        engine::GameObject::Create("LuaClient")->AddComponent<QVLua::LuaClient>();
        QVLua::LuaClient::Instance()->Init();
    }
    void TearDown() override {
        // The client goes before the script source it was given, and the directory is deleted only
        // once the data path points elsewhere again.
        QVLua::LuaClient::Dispose();
        QVLua::LuaClient::SetScriptSource(nullptr);
        engine::PlayerPrefs::DeleteAll();
        engine::Application::SetPersistentDataPath(savedDataPath);
        fs::remove_all(data);
        AppTest::TearDown();
    }
    // A controller for the badge: templates carry no controller assets, so the host gives one.
    static void GiveBadgeController(engine::GameObject* screen) {
        auto controller = std::make_shared<engine::RuntimeAnimatorController>("badge");
        controller->AddState("Idle", 1.0f, true);
        controller->AddState("Open", 0.5f, false);
        // Idle is the default, so a badge later found in Open must have been switched by the
        // script.
        controller->SetDefaultState("Idle");
        At<engine::Animator>(screen, "Badge")->SetRuntimeAnimatorController(controller);
    }

    // A script expression's value as text.
    static std::string Eval(const std::string& expr) {
        // The value passes through Lua's tostring, so numbers are compared as text ("2") and a
        // missing field reads "nil" instead of failing here.
        return QVLua::LuaClient::Env().DoString("return tostring(" + expr + ")", "scenario").at(0).string();
    }

    fs::path data;
    std::string savedDataPath;
};

TEST_F(SampleLibraryScreenTest, TheScriptBuildsAndDrivesTheScreen) {
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        // Drops the messages of start-up and of the previous pass, so the error check below covers
        // the prefab's creation alone.
        log().Clear();
        auto* screen = Veltrane::GameUtil::CreatePrefab<engine::GameObject>("Samples/LibraryScreen");
        ASSERT_NE(screen, nullptr);
        for (const auto& entry : log().Entries())
            EXPECT_NE(entry.type, engine::LogType::Error) << entry.message;
        GiveBadgeController(screen);
        // Both names are Lua globals: the chunk finds the screen by name, and `state` outlives the
        // chunk for Eval to read.
        QVLua::LuaClient::Env().SetGlobal("screen", static_cast<engine::Object*>(screen));
        QVLua::LuaClient::Env().DoString("state = require('samples.library_screen').Open(screen)",
                                         "scenario");

        // No frame is stepped between Open and these checks, so they see what the script set at
        // once, with the root's alpha still at 0.
        auto* title = At<engine::Text>(screen, "Title");
        EXPECT_EQ(title->text(), "Hello, Pilot");  // the input field's listener wrote it
        EXPECT_EQ(title->color(), engine::Color(1.0f, 0.8f, 0.0f, 1.0f));
        EXPECT_FALSE(At<engine::Toggle>(screen, "Tabs/TabA")->isOn());  // the group let one tab on
        EXPECT_TRUE(At<engine::Toggle>(screen, "Tabs/TabB")->isOn());
        EXPECT_EQ(Eval("state.tab"), "B");
        auto* choice = At<engine::Dropdown>(screen, "Choice");
        // An ASSERT, because the next line indexes the third option.
        ASSERT_EQ(choice->options().size(), 3u);
        EXPECT_EQ(choice->options()[2].text, "Hard");
        EXPECT_EQ(At<engine::InputField>(screen, "Name")->text(), "Pilot");
        EXPECT_EQ(At<engine::Text>(screen, "List/Content/Row3")->text(), "3. Hard");
        EXPECT_FLOAT_EQ(At<engine::CanvasGroup>(screen, "")->alpha(), 0.0f);
        EXPECT_TRUE(At<engine::ParticleSystem>(screen, "Spark")->isPlaying());

        // 40 frames of 1/60 s are about 0.67 s, by which time the script's timed changes must have
        // reached their end values.
        for (int i = 0; i < 40; ++i) engine().Step(1.0f / 60.0f);
        auto* bar = At<engine::RectTransform>(screen, "Bar");
        EXPECT_NEAR(bar->sizeDelta().x, 240.0f, 1e-3f);
        EXPECT_NEAR(bar->sizeDelta().y, 16.0f, 1e-3f);
        EXPECT_NEAR(At<engine::Image>(screen, "Bar")->fillAmount(), 1.0f, 1e-3f);
        EXPECT_NEAR(At<engine::Image>(screen, "Icon")->color().a, 0.5f, 1e-3f);
        EXPECT_NEAR(At<engine::CanvasGroup>(screen, "")->alpha(), 1.0f, 1e-3f);
        EXPECT_NEAR(At<engine::ScrollRect>(screen, "List")->verticalNormalizedPosition(), 0.0f, 1e-3f);
        EXPECT_TRUE(At<engine::Animator>(screen, "Badge")->GetCurrentAnimatorStateInfo(0).IsName("Open"));

        // A player picks the hardest choice: the script's listener turns the title red.
        choice->SetValue(2);
        // The dropdown value counts from zero, so 2 is the third option, "Hard".
        EXPECT_EQ(Eval("state.choice"), "2");
        EXPECT_EQ(title->color(), engine::Color(1.0f, 0.0f, 0.0f, 1.0f));

        EXPECT_EQ(engine::PlayerPrefs::GetInt("library.opens"), run);
        EXPECT_EQ(Eval("state.noteLines"), std::to_string(run));
        engine::Object::DestroyImmediate(screen);
    }
    // Binary mode keeps the byte order mark and line ends as written. The mark stands once at the
    // head with both lines after it, so the second pass must have kept the first line and added no
    // second mark.
    std::ifstream in(data / "scripts" / "library_note.txt", std::ios::binary);
    std::stringstream note;
    note << in.rdbuf();
    EXPECT_EQ(note.str(), "\xEF\xBB\xBFopened 1 time(s)\nopened 2 time(s)\n");
}

}  // namespace
}  // namespace app_test
