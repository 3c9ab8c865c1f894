/*
 * Runs a sample script module against a small screen and checks what it leaves in the components,
 * the preferences and a notes file. The test points the process-wide data path, preferences and
 * clock at its own values before the host starts, and puts them back at the end. The script's
 * Drive function starts the work and returns a digest, and engine steps then carry the tweens to
 * their end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "../LuaTestSupport.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/CodingUtil.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class ScriptLibrariesTest : public lua_test::HostFixture {};

// The sample module drives a small screen through the tween, local-data, file and text libraries.
TEST_F(ScriptLibrariesTest, SampleModuleDrivesAScreen) {
    const char* source = std::getenv("ARCLANE_SOURCE_DIR");
    scripts["LuaScripts/Main"] =
        ReadAll(fs::path(source != nullptr ? source : ".") / "tests/fixtures/lua/ScriptLibrariesSample.lua");
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    const fs::path data =
        fs::temp_directory_path() / ("arclane_script_libraries_sample-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    const std::string savedDataPath = engine::Application::persistentDataPath();
    engine::Application::SetPersistentDataPath(data.string());
    engine::PlayerPrefs::DeleteAll();
    // 1772668798123 ms is 2026-03-04 23:59:58.123 UTC. With automatic advance off the time stands
    // still, so both runs write the same second into their notes.
    auto clock = std::make_shared<engine::ManualClock>(1772668798123LL, 0);
    clock->SetAutoAdvance(false);
    engine::Clock::Set(clock);
    Start();

    engine::GameObject* panel = engine::GameObject::Create("Panel");
    auto* rt = panel->AddComponent<engine::RectTransform>();
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    engine::GameObject* bar = engine::GameObject::Create("Bar");
    bar->AddComponent<engine::RectTransform>()->SetParent(rt, false);
    auto* fill = bar->AddComponent<engine::Image>();
    QVLua::LuaClient::Env().SetGlobal("panel", static_cast<engine::Object*>(panel));

    // The second pass shows that state carries over: sample.runs reaches 2 and the note is
    // appended, while the fade starts from alpha 0 again.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        const std::string digest = Eval("Drive(panel)").string();
        EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
        // 75 steps of 1/60 s make 1.25 s of tween time.
        for (int i = 0; i < 75; ++i) engine.Step(1.0f / 60.0f);
        EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
        EXPECT_NEAR(rt->anchoredPosition().y, 120.0f, 1e-3f);
        EXPECT_NEAR(fill->fillAmount(), 0.5f, 1e-3f);
        EXPECT_EQ(Eval("wraps").integer(), 1);
        EXPECT_EQ(Eval("shown").string(), "100%");
        EXPECT_EQ(engine::PlayerPrefs::GetInt("sample.runs"), run);
        EXPECT_EQ(engine::PlayerPrefs::GetString("sample.seen"), "true");
        const std::string note = "run " + std::to_string(run) + " at 2026-03-04 23:59:58";
        EXPECT_EQ(digest, CodingUtil::Md5Sum(note));
    }
    // The byte order mark stands once at the start of the file; the second run's append must not
    // add another.
    EXPECT_EQ(ReadAll(data / "scripts" / "notes.txt"),
              "\xEF\xBB\xBFrun 1 at 2026-03-04 23:59:58\nrun 2 at 2026-03-04 23:59:58\n");

    engine::Clock::Set(nullptr);
    engine::PlayerPrefs::DeleteAll();
    engine::Application::SetPersistentDataPath(savedDataPath);
    fs::remove_all(data);
}

}  // namespace
