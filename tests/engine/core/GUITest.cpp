/*
 * Runs a small component through whole frames and checks when its GUI callback runs, what the
 * frame's draw list holds and when a click reaches a button. The component writes its callbacks to
 * a list owned by the fixture, reached through a global pointer. A separate test covers the memory
 * figures and the replacement of their source.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/MemoryStats.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

namespace {

// Points to the running fixture's list; it must be set before a frame runs, as the callbacks
// dereference it unchecked.
std::vector<std::string>* g_guiCalls = nullptr;

// Records the order of its callbacks and draws a label and a button.
class Drawer : public engine::MonoBehaviour {
    ENGINE_COMPONENT(Drawer)
public:
    bool pressed = false;

protected:
    void LateUpdate() override { g_guiCalls->push_back("late"); }
    void OnGUI() override {
        g_guiCalls->push_back("gui");
        engine::GUI::Label(engine::Rect(20, 20, 100, 30),
                           "frame " + std::to_string(engine::Time::frameCount()));
        // Button() stands first so that it is still drawn once pressed is true; the other way
        // round, || would skip the call. The flag stays set after the first press.
        pressed = engine::GUI::Button(engine::Rect(0, 100, 50, 50), "press") || pressed;
    }
};

class GUITest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_guiCalls = &calls;
        drawer = engine::GameObject::Create("Drawer")->AddComponent<Drawer>();
    }
    void TearDown() override {
        // The base goes first, so a callback that runs during teardown still finds a valid list.
        EngineTest::TearDown();
        g_guiCalls = nullptr;
    }
    std::vector<std::string> calls;
    Drawer* drawer = nullptr;
};

TEST_F(GUITest, OnGuiRunsOnceAFrameAfterTheLateUpdateAndEachFrameStartsAnEmptyList) {
    Step(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"late", "gui", "late", "gui"}));
    // Two frames ran, but only the label and button of the second are listed.
    ASSERT_EQ(engine::GUI::FrameDraws().size(), 2u);
    EXPECT_EQ(engine::GUI::FrameDraws()[0].text, "frame 2");
    EXPECT_EQ(engine::GUI::FrameDraws()[0].kind, engine::GUIDraw::Kind::Label);
    EXPECT_EQ(engine::GUI::FrameText(), "frame 2\npress");

    drawer->SetEnabled(false);
    Step();
    EXPECT_TRUE(engine::GUI::FrameDraws().empty());
}

TEST_F(GUITest, AClickReachesTheButtonUnderItInTheNextFrameOnly) {
    Step();
    engine::GUI::Click(engine::Vector2(200, 200));
    Step();
    EXPECT_FALSE(drawer->pressed);
    // The button covers x 0 to 50 and y 100 to 150, so (10, 120) hits it and (200, 200) missed.
    engine::GUI::Click(engine::Vector2(10, 120));
    EXPECT_FALSE(drawer->pressed);
    Step();
    EXPECT_TRUE(drawer->pressed);
}

TEST(MemoryStatsTest, TheProcessFiguresAgreeAndAnInstalledSourceReplacesThem) {
    const engine::MemoryFigures process = engine::ProcessMemorySource().Read();
    EXPECT_GE(process.allocated, 0);
    EXPECT_GE(process.reserved, process.allocated);
    EXPECT_EQ(process.unusedReserved, process.reserved - process.allocated);

    struct Fixed : engine::MemorySource {
        engine::MemoryFigures Read() override { return {30, 20, 10}; }
    };
    engine::MemoryStats::Set(std::make_shared<Fixed>());
    EXPECT_EQ(engine::MemoryStats::GetTotalReservedMemory(), 30);
    EXPECT_EQ(engine::MemoryStats::GetTotalAllocatedMemory(), 20);
    EXPECT_EQ(engine::MemoryStats::GetTotalUnusedReservedMemory(), 10);
    // The source is shared by the whole process, so the fixed one must not stay behind for later
    // tests.
    engine::MemoryStats::Set(nullptr);
}

}  // namespace
