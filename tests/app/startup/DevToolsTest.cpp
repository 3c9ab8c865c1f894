/*
 * Runs the developer tools of a running game frame by frame: the frame-rate overlays, the path
 * editor, the camera over the battle map and the timing of script calls. The fixtures build on
 * testsupport::EngineTest, create a tool on a game object or through its static entry and drive it
 * with Step, whose frame length the tests choose, so expected rates and positions follow from
 * plain arithmetic. Results are read from the tools' fields, the draws of the last GUI frame and
 * the log. Memory source, screen size, mouse input and Lua environment outlive a test object, so
 * the fixtures restore or clear them.
 */
#include <gtest/gtest.h>

#include <boost/json/parse.hpp>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/hub/HubSeams.h"
#include "app/startup/devtools/DevToolTypes.h"
#include "app/startup/devtools/FPS.h"
#include "app/startup/devtools/FPSInfo.h"
#include "app/startup/devtools/MyTest.h"
#include "app/startup/devtools/PathShower.h"
#include "app/startup/devtools/TileEditShow.h"
#include "config/GameConst.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/MemoryStats.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "foundation/GameContext.h"
#include "lua/LuaClient.h"
#include "support/EngineFixture.h"

namespace {

constexpr int64_t kMiB = 1048576;

// Gives memory figures that a test can set, in the order reserved, allocated, unused. The defaults
// are 3, 2.25 and 0.75 MiB, so the last two add up to the first.
struct FakeMemory : engine::MemorySource {
    engine::MemoryFigures Read() override { return figures; }
    engine::MemoryFigures figures{3 * kMiB, 2 * kMiB + kMiB / 4, kMiB - kMiB / 4};
};

// The memory source goes in before ShowFPS, so the overlay has these figures from its first sample
// on. TearDown takes out both the source and the overlay seam that one of the tests installs.
class FPSInfoTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::MemoryStats::Set(memory);
        FPSInfo::ShowFPS(true);
        overlay = FPSInfo::instance.get();
    }
    void TearDown() override {
        engine::MemoryStats::Set(nullptr);
        GameContext::Unregister<IFrameRateOverlay>();
        EngineTest::TearDown();
    }
    // Frames of 1 / rate seconds until the overlay takes a sample.
    void SampleAt(float rate) {
        // A changed fpsTime is the sign of a new sample. Called right after a sample, the helper
        // fills the whole interval with frames of one length, so the sampled rate is the one asked
        // for. The bound of 1000 frames ends the loop if no sample comes.
        const float before = overlay->fpsTime;
        for (int i = 0; i < 1000 && overlay->fpsTime == before; ++i) Step(1, 1.0f / rate);
        // A failed ASSERT leaves only this helper; the calling test goes on with its next
        // statement.
        ASSERT_NE(overlay->fpsTime, before) << "no sample";
    }
    size_t Samples() const { return overlay->fpsList.size(); }

    // Shared with MemoryStats, so a test can change the figures between two samples.
    std::shared_ptr<FakeMemory> memory = std::make_shared<FakeMemory>();
    // Not owned by the fixture; taken from FPSInfo::instance in SetUp.
    FPSInfo* overlay = nullptr;
};

TEST_F(FPSInfoTest, ShowFpsMakesOneKeptOverlayObjectAndSwitchesIt) {
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->gameObject()->name(), "[FPSInfo]");
    // Switching off keeps the object and clears its flag: 30 frames later there is neither a
    // sample nor a draw. Switching on again through the seam has to reach this same object.
    FPSInfo::ShowFPS(false);
    EXPECT_EQ(FPSInfo::instance.get(), overlay);
    EXPECT_FALSE(overlay->showFPS);
    Step(30);
    EXPECT_TRUE(overlay->fpsList.empty());
    EXPECT_TRUE(engine::GUI::FrameDraws().empty());

    // The console reaches it through the hub's overlay seam.
    FrameRateOverlay::Install();
    GameContext::Retrieve<IFrameRateOverlay>()->ShowFPS(true);
    EXPECT_TRUE(overlay->showFPS);
}

TEST_F(FPSInfoTest, SamplesEveryFifthOfASecondWithLowestHighestAndTheAverageOfTheLastFifteen) {
    // 1/8 s frames: a sample once more than 0.2 s passed since the last one, so every second frame.
    Step(1, 0.125f);
    EXPECT_EQ(Samples(), 0u);
    Step(1, 0.125f);
    ASSERT_EQ(Samples(), 1u);
    EXPECT_EQ(overlay->fps, 8);
    Step(1, 0.125f);
    EXPECT_EQ(Samples(), 1u);
    Step(1, 0.125f);
    EXPECT_EQ(Samples(), 2u);

    // Together with the two samples at 8 these make 14, so the slow one that follows is the
    // fifteenth and the first to produce an average.
    for (int i = 0; i < 12; ++i) SampleAt(50.0f);
    SampleAt(10.0f);
    // 15 samples kept: the first 14 gave no average.
    ASSERT_EQ(Samples(), 15u);
    EXPECT_EQ(overlay->fps, 10);
    EXPECT_EQ(overlay->minFps, 8);
    EXPECT_EQ(overlay->maxFps, 50);
    // 16 + 600 + 10 is 626, and the integer division by 15 cuts 41.73 down to 41.
    EXPECT_EQ(overlay->averageFps, (2 * 8 + 12 * 50 + 10) / 15);
    EXPECT_FLOAT_EQ(overlay->totalReservedMemory, 3.0f);
    EXPECT_FLOAT_EQ(overlay->totalAllocatedMemory, 2.25f);
    EXPECT_FLOAT_EQ(overlay->totalUnusedReservedMemory, 0.75f);

    // 50 samples are kept: the slow one goes once 50 newer ones came.
    for (int i = 0; i < 50; ++i) SampleAt(20.0f);
    EXPECT_EQ(Samples(), 50u);
    // Lowest and highest come from the kept samples, so the earlier 8, 10 and 50 stop counting
    // once they have dropped out of the list.
    EXPECT_EQ(overlay->minFps, 20);
    EXPECT_EQ(overlay->maxFps, 20);
    EXPECT_EQ(overlay->averageFps, 20);
}

// The average needs fifteen samples and stays 0 until then instead of averaging what is there. The
// fifteenth sample at 40 gives 15 * 40 / 15 = 40.
TEST_F(FPSInfoTest, TheAverageStaysZeroDuringTheFirstFourteenSamples) {
    for (int i = 0; i < 14; ++i) {
        SampleAt(40.0f);
        EXPECT_EQ(overlay->averageFps, 0) << "sample " << i + 1;
    }
    SampleAt(40.0f);
    EXPECT_EQ(overlay->averageFps, 40);
}

TEST_F(FPSInfoTest, TheLabelShowsTheColouredRatesAndTheMemoryLine) {
    // This makes seventeen samples, and the average takes the last fifteen. Two of the fourteen at
    // 20 fall away, which leaves 12 * 20 + 50 + 10 + 10 = 310, and 310 / 15 is cut to 20.
    for (int i = 0; i < 14; ++i) SampleAt(20.0f);
    SampleAt(50.0f);
    SampleAt(10.0f);
    // Changed just before the last sample, so the label has to show the new figures, 5.5, 4 and
    // 1.5 MiB, with two decimals.
    memory->figures = {5 * kMiB + kMiB / 2, 4 * kMiB, kMiB + kMiB / 2};
    SampleAt(10.0f);
    // The average of 20 is white although FpsColor gives yellow for that rate, so its colour does
    // not follow the value. The other three rates do use the FpsColor colours.
    const std::string expected =
        "<color=red>fps: 10</color> <color=white>Ave:" + std::to_string((12 * 20 + 50 + 10 + 10) / 15) +
        "</color> <color=red>min: 10</color> <color=#00ff33>max: 50</color>\n"
        "reserved: 5.50M allocated: 4.00M unused: 1.50M";
    EXPECT_EQ(overlay->InfoText(), expected);

    ASSERT_EQ(engine::GUI::FrameDraws().size(), 1u);
    const engine::GUIDraw& label = engine::GUI::FrameDraws().front();
    EXPECT_EQ(label.text, expected);
    EXPECT_EQ(label.rect.x, 20.0f);
    EXPECT_EQ(label.rect.y, 20.0f);
    EXPECT_EQ(label.style.fontSize, 25);
    EXPECT_EQ(label.style.textColor, engine::Color::white());
    ASSERT_TRUE(label.style.background.has_value());
    EXPECT_FLOAT_EQ(label.style.background->a, 0.7f);
}

// Both limits are exclusive: 31 is green but 30 is yellow, and 16 is yellow but 15 is red.
TEST(FPSInfoColorTest, GreenAboveThirtyYellowAboveFifteenElseRed) {
    const std::vector<std::pair<int32_t, std::string>> cases = {
        {60, "#00ff33"}, {31, "#00ff33"}, {30, "yellow"}, {16, "yellow"}, {15, "red"}, {0, "red"}};
    for (const auto& [rate, colour] : cases) EXPECT_EQ(FPSInfo::FpsColor(rate), colour) << rate;
}

// ---- the plain frame-rate label ----

// Keeps the process's screen size as it found it.
class ScreenTest : public testsupport::EngineTest {
protected:
    void TearDown() override {
        engine::Screen::SetResolution(savedWidth, savedHeight);
        EngineTest::TearDown();
    }
    // Read while the fixture is constructed, which is before SetUp runs, so a derived fixture can
    // change the resolution in its own SetUp and the old size still comes back.
    int32_t savedWidth = engine::Screen::width();
    int32_t savedHeight = engine::Screen::height();
};

using FPSTest = ScreenTest;

TEST_F(FPSTest, EveryHalfSecondTheLabelShowsTheTimeTheRateAndTheFrameTime) {
    // 2023-11-14 22:13:20 UTC, one hour ahead locally.
    auto clock = std::make_shared<engine::ManualClock>(1700000000000, 60);
    // The clock stays at the given instant, so the time in the label does not depend on the frames
    // stepped.
    clock->SetAutoAdvance(false);
    engine::Clock::Set(clock);
    engine::Screen::SetResolution(1080, 1920);
    auto* fps = engine::GameObject::Create("FPS")->AddComponent<FPS>();
    // Started in the first frame (at 0.125 s); six frames of 1/8 s later the count covers 0.625 s.
    Step(5, 0.125f);
    // After five frames exactly 0.5 s has passed since the start, and that is not enough yet: the
    // label is filled only once the interval is longer than half a second.
    EXPECT_TRUE(fps->m_FPS.empty());
    Step(1, 0.125f);
    // Six frames in 0.625 s are 9.6 per second, and 1000 / 9.6 gives 104.17 ms for a frame. The
    // rate is below 30, so both parts get the red tag.
    EXPECT_EQ(fps->m_FPS, "<color=red>23:13:20\nFPS:9.60 </color>\n<color=red>M S:104.17</color>");
    // The frame count starts again from zero for the next interval; otherwise later rates would
    // include frames already counted.
    EXPECT_EQ(fps->i_Frames, 0);
    ASSERT_EQ(engine::GUI::FrameDraws().size(), 1u);
    const engine::GUIDraw& label = engine::GUI::FrameDraws().front();
    EXPECT_EQ(label.text, "FPS: " + fps->m_FPS);
    // The left edge at 540 is half of the width of 1080 set above.
    EXPECT_EQ(label.rect, engine::Rect(540.0f, 100.0f, 250.0f, 250.0f));
    EXPECT_EQ(label.style.fontSize, 40);
}

// The limits are inclusive here, unlike those of FPSInfo::FpsColor: 50 is still green and 30 still
// yellow, while 49.9 and 29.9 fall to the next colour.
TEST(FPSColorTest, GreenFromFiftyYellowFromThirtyElseRed) {
    const std::vector<std::pair<float, std::string>> cases = {{50.0f, "<color=#00ff00>"},
                                                              {49.9f, "<color=yellow>"},
                                                              {30.0f, "<color=yellow>"},
                                                              {29.9f, "<color=red>"}};
    for (const auto& [rate, tag] : cases) EXPECT_EQ(FPS::ColorTag(rate), tag) << rate;
}

// ---- the path editor ----

class PathShowerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        shower = engine::GameObject::Create("Path")->AddComponent<PathShower>();
    }
    PathShower* shower = nullptr;
};

// Smoothing needs at least three points, so the factor 4 has no effect on two and the path comes
// back as it is. In the output -0.0625 lies exactly halfway between two thousandths and is rounded
// away from zero to -0.063.
TEST_F(PathShowerTest, TwoPointsAreNotSmoothedAndTheOutputListsThePointsWithThreeDecimals) {
    shower->path = {{-1.25f, 0.5f, 2.0f}, {3.0f, 0.0f, -0.0625f}};
    shower->smooth = 4;
    shower->RefreshSmoothPath();
    EXPECT_EQ(shower->pathSmooth, shower->path);
    EXPECT_EQ(shower->output, "{x:-1.250,y:0.500,z:2.000},{x:3.000,y:0.000,z:-0.063}");

    // An empty path has to empty both results, not leave those of the earlier refresh standing.
    shower->path.clear();
    shower->RefreshSmoothPath();
    EXPECT_TRUE(shower->pathSmooth.empty());
    EXPECT_TRUE(shower->output.empty());
}

// The number of points is the path's size times smooth: 4 * 1 gives the path back unchanged and 4
// * 4 gives 16. The first point must match exactly, the last within a small tolerance.
TEST_F(PathShowerTest, ThreeOrMorePointsGiveSmoothTimesAsManyPointsOnACurveThroughTheEnds) {
    shower->path = {{0, 0, 0}, {1, 0, 2}, {3, 0, 2}, {4, 0, 0}};
    shower->smooth = 1;
    shower->RefreshSmoothPath();
    EXPECT_EQ(shower->pathSmooth, shower->path);

    shower->smooth = 4;
    shower->RefreshSmoothPath();
    ASSERT_EQ(shower->pathSmooth.size(), 16u);
    EXPECT_EQ(shower->pathSmooth.front(), shower->path.front());
    EXPECT_LT(engine::Vector3::Distance(shower->pathSmooth.back(), shower->path.back()), 1e-5f);
    // A symmetric path gives a symmetric curve.
    for (size_t i = 0; i < 16; ++i) {
        // The path mirrors about x = 2, so the x values of point i and point 15 - i add up to 4
        // and their z values are equal.
        EXPECT_NEAR(shower->pathSmooth[i].x, 4.0f - shower->pathSmooth[15 - i].x, 1e-4f) << i;
        EXPECT_NEAR(shower->pathSmooth[i].z, shower->pathSmooth[15 - i].z, 1e-4f) << i;
    }
    // A point opens one brace in the output, so counting braces counts the points written.
    EXPECT_EQ(std::count(shower->output.begin(), shower->output.end(), '{'), 16);
}

// Valid indices are 0 to 2. With -1, with 3, which equals the size, and with 100 nothing is
// removed. Removing index 1 keeps the order of the remaining points.
TEST_F(PathShowerTest, DeletPathRemovesOnePointAndIgnoresIndicesOutsideThePath) {
    shower->path = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    for (int32_t outside : {-1, 3, 100}) {
        shower->DeletPath(outside);
        EXPECT_EQ(shower->path.size(), 3u) << outside;
    }
    shower->DeletPath(1);
    EXPECT_EQ(shower->path, (std::vector<engine::Vector3>{{0, 0, 0}, {2, 0, 0}}));
}

TEST_F(PathShowerTest, TheJsonFormHoldsThePointsUnderRoot) {
    shower->SetDefPath(R"({"root": [{"x": 1, "y": 2.5, "z": -3}, {"x": 0, "y": 0, "z": 4}]})");
    EXPECT_EQ(shower->path, (std::vector<engine::Vector3>{{1.0f, 2.5f, -3.0f}, {0.0f, 0.0f, 4.0f}}));

    // Parsing the text rather than comparing strings leaves its spacing and number format open;
    // to_number also accepts a value written as an integer, such as 4 for 4.0.
    const boost::json::value written = boost::json::parse(shower->GetDefPath());
    const boost::json::array& root = written.at("root").as_array();
    ASSERT_EQ(root.size(), 2u);
    EXPECT_DOUBLE_EQ(root[0].at("y").to_number<double>(), 2.5);
    EXPECT_DOUBLE_EQ(root[1].at("z").to_number<double>(), 4.0);

    // A text that is not the form says so and keeps the path.
    shower->SetDefPath("[1, 2");
    EXPECT_EQ(shower->path.size(), 2u);
    EXPECT_TRUE(log().Contains("PathShower: not a path"));
}

// ---- the camera over the battle map ----

class TileEditShowTest : public ScreenTest {
protected:
    // The camera hangs 10 units above the ground and looks straight down, so on this square screen
    // the pixel (500, 500) points at the ground right below it. The input queue is cleared before
    // and after a test so that no mouse position passes to the next one.
    void SetUp() override {
        ScreenTest::SetUp();
        GameConst::ResetDefaults();
        engine::Screen::SetResolution(1000, 1000);
        engine::InputQueue::Clear();
        camObject = engine::GameObject::Create("TileEditCamera");
        camObject->transform()->SetPosition({0, 10, 0});
        camObject->transform()->SetEulerAngles({90, 0, 0});
        camObject->AddComponent<engine::Camera>();
        show = camObject->AddComponent<TileEditShow>();
    }
    void TearDown() override {
        engine::InputQueue::Clear();
        ScreenTest::TearDown();
    }
    engine::GameObject* camObject = nullptr;
    TileEditShow* show = nullptr;
};

TEST(TileEditShowGroundTest, TheRayMeetsTheGroundOrGivesTheOrigin) {
    // From height 10 with direction (0, -1, 1) the ray drops 10 while it runs 10 along z, so it
    // lands at z = -3 + 10 = 7. The level ray and the rising ray do not meet y = 0 going forward
    // and give the origin.
    EXPECT_LT(engine::Vector3::Distance(TileEditShow::PointOnGround(engine::Ray({2, 10, -3}, {0, -1, 1})),
                                        engine::Vector3(2, 0, 7)),
              1e-4f);
    EXPECT_EQ(TileEditShow::PointOnGround(engine::Ray({1, 5, 1}, {1, 0, 0})), engine::Vector3::zero());
    EXPECT_EQ(TileEditShow::PointOnGround(engine::Ray({1, 5, 1}, {0, 1, 0})), engine::Vector3::zero());
}

// The offset takes the sign of x. At 1 it is half the range, at 2 it is the full range, and beyond
// that it grows no further, so -7 gives the same as -2 would. The defaults are restored first
// because the range is read from a changeable static.
TEST(TileEditShowFollowTest, TheOffsetGrowsBetweenTheThresholdsUpToTheRangeOnTheTargetsSide) {
    GameConst::ResetDefaults();
    const float range = GameConst::STAGE_CAMERA_FOLLOW_RANG_X;
    const std::vector<std::pair<float, float>> cases = {
        {0.0f, 0.0f},  {-0.0f, 0.0f}, {1.0f, 0.5f * range}, {-1.0f, -0.5f * range},
        {2.0f, range}, {5.0f, range}, {-7.0f, -range}};
    for (const auto& [x, offset] : cases) EXPECT_FLOAT_EQ(TileEditShow::FollowOffset(x), offset) << x;
}

TEST_F(TileEditShowTest, ItFliesForwardAlongItsOwnZ) {
    // Looking along the ground: the pointer's ray never meets it, so there is nothing to follow.
    camObject->transform()->SetEulerAngles({0, 0, 0});
    engine::InputQueue::MoveMouse({500, 500});
    // 3 units a second over one frame of 0.25 s move the camera 0.75 along z. With the target at
    // the origin the sideways offset is 0, so x stays where it was.
    show->curSpeed = 3.0f;
    Step(1, 0.25f);
    EXPECT_EQ(show->inputTarget, engine::Vector3::zero());
    EXPECT_NEAR(camObject->transform()->position().z, 0.75f, 1e-4f);
    EXPECT_EQ(camObject->transform()->position().x, 0.0f);
}

TEST_F(TileEditShowTest, ItFollowsThePointerSmoothlyWithoutPassingTheOffset) {
    // The right edge of the screen meets the ground more than 2 units to the side, past the point
    // where FollowOffset reaches its limit, so the goal is the whole range.
    engine::InputQueue::MoveMouse({1000, 500});
    Step();
    EXPECT_GT(show->inputTarget.x, 2.0f);
    EXPECT_NEAR(show->inputTarget.y, 0.0f, 1e-4f);
    const float range = GameConst::STAGE_CAMERA_FOLLOW_RANG_X;
    EXPECT_FLOAT_EQ(show->cameraFollowX, range);
    float last = camObject->transform()->position().x;
    EXPECT_GT(last, 0.0f);
    EXPECT_LT(last, range / 2.0f);
    EXPECT_GT(show->cameraFollowSpeed, 0.0f);
    // Further frames let the movement settle. The camera may stand still but must not turn back or
    // go beyond the range, which would show an overshoot, and it has to end within 0.01 of the
    // goal.
    for (int i = 0; i < 240; ++i) {
        Step();
        const float x = camObject->transform()->position().x;
        EXPECT_GE(x, last);
        EXPECT_LE(x, range);
        last = x;
    }
    EXPECT_NEAR(last, range, 0.01f);
}

TEST_F(TileEditShowTest, TheFollowSpeedGoesBackToZeroOnceTheCameraIsAtTheOffset) {
    engine::InputQueue::MoveMouse({500, 500});
    // A speed left over from an earlier move, while the pointer at the centre asks for offset 0
    // and the camera is already there. The frame has to clear the speed without moving the camera
    // by it.
    show->cameraFollowSpeed = 4.0f;
    Step();
    EXPECT_FLOAT_EQ(show->cameraFollowX, 0.0f);
    EXPECT_EQ(camObject->transform()->position().x, 0.0f);
    EXPECT_EQ(show->cameraFollowSpeed, 0.0f);
}

// ---- the script call timing ----

class MyTestTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The timed calls look up globals in this environment, so a fresh one for each test keeps
        // the functions one test defines out of the next.
        QVLua::LuaClient::luaEnv = std::make_unique<QVLua::LuaEnv>();
        timer = MyTest::Instance();
        timer->testCount = 7;
    }
    void TearDown() override {
        QVLua::LuaClient::luaEnv.reset();
        EngineTest::TearDown();
    }
    MyTest* timer = nullptr;
};

TEST_F(MyTestTest, TheTestsCallTheScriptGlobalsTestCountTimesWithAOneEntryMap) {
    // The script functions add up what they receive: TTST takes the map's value itself, TTSTC the
    // intVal field of an object. Seven calls with 10 under the key 1 make 70 in both totals.
    QVLua::LuaClient::luaEnv->DoString(R"(
        plain, boxed = 0, 0
        function TTST(map) plain = plain + map["1"] end
        function TTSTC(map) boxed = boxed + map["1"].intVal end
    )");
    timer->test1();
    timer->test2();
    const auto totals = QVLua::LuaClient::luaEnv->DoString("return plain, boxed");
    ASSERT_EQ(totals.size(), 2u);
    EXPECT_EQ(totals[0].integer(), 70);
    EXPECT_EQ(totals[1].integer(), 70);

    // The measured time differs from run to run, so only the fixed parts of the log line are
    // checked.
    timer->TimeTest1();
    EXPECT_TRUE(log().Contains("test1: "));
    EXPECT_TRUE(log().Contains(" ms"));
}

// The fresh environment does not define TTSTC, so the timed call fails. That has to end in a log
// line and not in an exception that reaches the caller.
TEST_F(MyTestTest, ATimingWithoutTheScriptGlobalLogsTheErrorInsteadOfRaisingIt) {
    EXPECT_NO_THROW(timer->TimeTest2());
    EXPECT_TRUE(log().Contains("test2 failed"));
}

}  // namespace
