/*
 * Covers a set of general helpers: version comparison, random numbers, text escaping, child
 * lookup, file access, platform names and pointer queries. Many of them read engine-wide state
 * such as the application version, platform, data path or input queue. The tests therefore set
 * that state first and then compare the helper's answer. Pointer queries also need frames to run,
 * so that queued input is processed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/DataCarrier.h"
#include "foundation/QuarnHelper.h"
#include "support/EngineFixture.h"
#include "support/ScratchFolder.h"

using Veltrane::QuarnHelper;

namespace {

class QuarnHelperTest : public testsupport::EngineTest {};

// One comparison, read from left to right: the application's version, the operator, the version to
// compare with, and the answer.
struct VersionCase {
    const char* app;
    const char* op;
    const char* version;
    bool expected;
};

TEST_F(QuarnHelperTest, VersionMatchingComparesPartsAsNumbers) {
    // Parts are compared as numbers, so 1.10.0 is above 1.9.0 although "10" sorts before "9" as
    // text. The inclusive operators accept equality only when the whole text is the same.
    const VersionCase cases[] = {
        {"1.2.3", ">", "1.2.2", true},
        {"1.2.3", ">", "1.2.4", false},
        {"1.2.3", ">=", "1.2.3", true},
        {"1.2.3", ">", "1.2.3", false},
        {"1.10.0", ">", "1.9.0", true},
        {"1.2.3", "<", "1.3.0", true},
        {"1.2.3", "<=", "1.2.3", true},
        {"1.2.3", "<", "1.2.3", false},
        // Equal part by part but one part longer: not the same text.
        {"1.2", ">=", "1.2.0", false},
        // Fewer parts than the application's: refused, not a crash.
        {"1.2.3", ">=", "1.2", false},
        {"1.2.3", "<", "1", false},
        // Not whole numbers.
        {"1.2.3", ">", "1.x.0", false},
        // Everything else is exact text equality.
        {"1.2.3", "==", "1.2.3", true},
        {"1.2.3", "=", "1.2.4", false},
        {"1.2.3", "", "1.2.3", true},
    };
    for (const VersionCase& c : cases) {
        // The helper takes the left side from the application, so it must be set before each call.
        engine::Application::SetVersion(c.app);
        EXPECT_EQ(QuarnHelper::VersionMatching(c.op, c.version), c.expected)
            << c.app << " " << c.op << " " << c.version;
    }
}

TEST_F(QuarnHelperTest, OneArgumentFormTakesTheOperatorPrefix) {
    engine::Application::SetVersion("2.0.0");
    EXPECT_TRUE(QuarnHelper::VersionMatching("<3.0.0"));
    EXPECT_FALSE(QuarnHelper::VersionMatching("<1.0.0"));
    EXPECT_TRUE(QuarnHelper::VersionMatching("==2.0.0"));
    // Two-character operators have to be recognised before the single ones: taking only ">" would
    // leave "=2.0.0", whose first part is not a number.
    EXPECT_TRUE(QuarnHelper::VersionMatching(">=2.0.0"));
    EXPECT_TRUE(QuarnHelper::VersionMatching("2.0.0"));
    // With no operator the whole text must be equal, so the shorter "2.0" does not match "2.0.0".
    EXPECT_FALSE(QuarnHelper::VersionMatching("2.0"));
}

TEST_F(QuarnHelperTest, GetRandomIncludesBothBoundsInEitherOrder) {
    // A fixed seed makes the draws repeatable, so the check that every value turns up cannot fail
    // now and then.
    engine::Random::InitState(11);
    std::set<int32_t> seen;
    for (int i = 0; i < 400; ++i) {
        const int32_t v = QuarnHelper::GetRandom(5, 2);
        ASSERT_GE(v, 2);
        ASSERT_LE(v, 5);
        seen.insert(v);
    }
    // The values 2, 3, 4 and 5 must all appear, which shows that both bounds can be drawn.
    EXPECT_EQ(seen.size(), 4u);
    // An inclusive upper bound at the largest integer must not overflow when the range is worked
    // out.
    EXPECT_EQ(QuarnHelper::GetRandom(INT32_MAX, INT32_MAX), INT32_MAX);
}

TEST_F(QuarnHelperTest, String2UnicodeWritesEveryUnitHighByteFirst) {
    EXPECT_EQ(QuarnHelper::String2Unicode("A"), "\\u0041");
    const std::string text = "a中😀";  // one, one and two UTF-16 units
    const std::string escaped = QuarnHelper::String2Unicode(text);
    // Each unit takes six characters, a backslash, a u and four hex digits, so four units give 24.
    EXPECT_EQ(escaped.size(), 6u * 4u);
    EXPECT_EQ(escaped.substr(6, 6), "\\u4e2d");
    // The emoji lies outside the 16-bit range and is written as a surrogate pair. Its high half
    // comes first, at offset 12 after the two single units.
    EXPECT_EQ(escaped.substr(12, 6), "\\ud83d");
}

TEST_F(QuarnHelperTest, TheChildSearchTriesThePathFirstThenGoesDepthFirst) {
    engine::GameObject* root = engine::GameObject::Create("root");
    engine::GameObject* a = engine::GameObject::Create("a");
    engine::GameObject* deep = engine::GameObject::Create("x");
    engine::GameObject* b = engine::GameObject::Create("b");
    engine::GameObject* shallow = engine::GameObject::Create("x");
    a->transform()->SetParent(root->transform());
    deep->transform()->SetParent(a->transform());
    b->transform()->SetParent(root->transform());
    shallow->transform()->SetParent(b->transform());

    // The search goes down a's subtree before it tries b.
    EXPECT_EQ(QuarnHelper::FindTheChild(root, "x"), deep->transform());
    // By name alone the search would stop at the x under a. The path reaches the one under b
    // directly.
    EXPECT_EQ(QuarnHelper::FindTheChild(root, "b/x"), shallow->transform());
    EXPECT_EQ(QuarnHelper::FindTheChild(root, "none"), nullptr);
}

TEST_F(QuarnHelperTest, AddTheChildComponentLeavesExactlyTheFreshOne) {
    engine::GameObject* root = engine::GameObject::Create("root");
    engine::GameObject* child = engine::GameObject::Create("slot");
    child->transform()->SetParent(root->transform());
    auto* first = child->AddComponent<DataCarrier>();
    // Two old components are present, so removing only the first would leave one too many.
    child->AddComponent<DataCarrier>();
    first->data = 1;

    DataCarrier* fresh = QuarnHelper::AddTheChildComponent<DataCarrier>(root, "slot");
    ASSERT_NE(fresh, nullptr);
    // No frame has run since the call, so the old components must already be gone, not just marked
    // for the end of the frame.
    const auto all = child->GetComponents<DataCarrier>();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all.front(), fresh);
    // The first old component held a value, so an empty one confirms that this is a new component.
    EXPECT_FALSE(fresh->data.has_value());
    EXPECT_EQ(QuarnHelper::AddTheChildComponent<DataCarrier>(root, "missing"), nullptr);
}

TEST_F(QuarnHelperTest, FileHelpersStayInsideTheDataFolder) {
    const testsupport::ScratchFolder scratch("quarn-helper");
    const std::filesystem::path& folder = scratch.root();
    // The file helpers resolve names against this folder, so it points at a scratch folder for the
    // test.
    engine::Application::SetDataPath(folder.string());
    engine::Application::SetIsEditor(true);

    QuarnHelper::LogToTxt("hello", "note.txt");
    // The log text lands in a subfolder that the test did not create itself.
    std::ifstream written(folder / "HiddenFolder" / "note.txt");
    std::string text;
    std::getline(written, text);
    EXPECT_EQ(text, "hello");

    // Names with a forward slash or backslash, or made of two dots, are refused with exactly one
    // error each. Even a plain subfolder is not accepted.
    for (const char* bad : {"../escape.txt", "sub/file.txt", "..", "a\\b.txt"}) {
        // Cleared for each name so that the count belongs to this call alone.
        log().Clear();
        QuarnHelper::LogToTxt("x", bad);
        EXPECT_EQ(log().Count(engine::LogType::Error), 1u) << bad;
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "escape.txt"));

    std::ofstream(folder / "abc.bin", std::ios::binary) << "abc";
    // The well-known MD5 digest of the three bytes "abc". Binary mode above keeps the file to
    // exactly those bytes.
    EXPECT_EQ(QuarnHelper::GetMD5HashFromFile("abc.bin"), "900150983cd24fb0d6963f7d28e17f72");
    try {
        QuarnHelper::GetMD5HashFromFile("missing.bin");
        FAIL() << "a missing file must throw";
    } catch (const std::runtime_error& e) {
        // The message is caught by hand to check its start; rfind with position 0 matches only at
        // the beginning of the text.
        EXPECT_EQ(std::string(e.what()).rfind("GetMD5HashFromFile() fail,error:", 0), 0u) << e.what();
    }
    EXPECT_THROW(QuarnHelper::GetMD5HashFromFile("../abc.bin"), std::runtime_error);
}

TEST_F(QuarnHelperTest, PlatformNamesFollowTheApplication) {
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    EXPECT_EQ(QuarnHelper::GetPlatformName(), "Android");
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    EXPECT_EQ(QuarnHelper::GetPlatformName(), "default");
    // The platform is still Linux here, so the editor flag takes precedence over it.
    engine::Application::SetIsEditor(true);
    EXPECT_EQ(QuarnHelper::GetPlatformName(), "editor");
    EXPECT_FLOAT_EQ(QuarnHelper::BatteryLevel(), 1.0f);
}

// Pointer answers come from the event system: a button on an overlay canvas, pressed by a finger.
TEST_F(QuarnHelperTest, PointerAnswersFollowTheEventSystem) {
    using namespace engine;
    GameObject* canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<RectTransform>();
    canvasGo->AddComponent<Canvas>();
    canvasGo->AddComponent<GraphicRaycaster>();
    GameObject* area = GameObject::Create("Area");
    // The area has no graphic of its own and serves only as the button's parent for the touch
    // checks below.
    area->AddComponent<RectTransform>()->SetParent(canvasGo->transform(), false);
    GameObject* buttonGo = GameObject::Create("Button");
    auto* rt = buttonGo->AddComponent<RectTransform>();
    rt->SetParent(area->transform(), false);
    rt->SetSizeDelta({200.0f, 200.0f});
    buttonGo->AddComponent<Image>();
    buttonGo->AddComponent<Button>();
    // The button covers this point, while the later point (10, 10) lies outside its 200 by 200
    // square.
    const Vector2 centre(540.0f, 960.0f);

    // No event system: nothing is over the UI and nothing is selected.
    InputQueue::MoveMouse(centre);
    Step();
    EXPECT_FALSE(QuarnHelper::IsPointerOverUIObject());
    EXPECT_FALSE(QuarnHelper::IsTouchIn(area->transform()));

    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    // The mouse has not moved since the first check. Only the event system is new, and the answer
    // changes without another frame.
    EXPECT_TRUE(QuarnHelper::IsPointerOverUIObject());
    InputQueue::MoveMouse({10.0f, 10.0f});
    Step();
    EXPECT_FALSE(QuarnHelper::IsPointerOverUIObject());

    InputQueue::Tap(0, centre);
    Step(2);
    // The tap lands on the button, yet its parent counts as touched too. An unrelated object and a
    // null transform do not.
    EXPECT_TRUE(QuarnHelper::IsTouchIn(area->transform()));
    EXPECT_TRUE(QuarnHelper::IsTouchIn(buttonGo->transform()));
    EXPECT_FALSE(QuarnHelper::IsTouchIn(nullptr));
    GameObject* other = GameObject::Create("Other");
    EXPECT_FALSE(QuarnHelper::IsTouchIn(other->transform()));
}

}  // namespace
