/*
 * Exercises the static helpers of GameUtil, first the pure ones (version compare, spline, angles,
 * random draws, copying, encoding) and then those that need a scene. The scene tests run on the
 * engine fixture, which supplies objects and frames through Step. Random draws and the time log
 * work on static state, so the random test seeds its generator first and the log test expects to
 * start from an empty string.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/describe/class.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/text/FormatException.h"
#include "foundation/GameUtil.h"
#include "support/EngineFixture.h"

using engine::Vector3;
using Veltrane::GameUtil;

namespace {

struct Loadout {
    std::string name;
    std::vector<int32_t> slots;
};
// Boost.Describe exposes just the members listed here to code that walks the struct, so a new
// member has to be added to the list as well.
BOOST_DESCRIBE_STRUCT(Loadout, (), (name, slots))

struct CompareCase {
    const char* a;
    const char* b;
    int32_t expected;
};

TEST(GameUtilTest, CompareVersionComparesPartsAsNumbersAndCountsExtraParts) {
    // "1.10" beats "1.9" because 10 > 9 as numbers, where a text compare would put '1' before '9'.
    // "1.2.0" beats "1.2" because the extra part counts even when it is zero.
    const CompareCase cases[] = {
        {"1.10", "1.9", 1},   {"1.9", "1.10", -1}, {"1.2.3", "1.2.3", 0},  {"1.2.0", "1.2", 1},
        {"1.2", "1.2.0", -1}, {"2", "1.9.9", 1},   {"0.0.1", "0.0.2", -1},
    };
    for (const CompareCase& c : cases)
        EXPECT_EQ(GameUtil::CompareVersion(c.a, c.b), c.expected) << c.a << " " << c.b;
    EXPECT_THROW(GameUtil::CompareVersion("1.a", "1.2"), engine::FormatException);
}

TEST(GameUtilTest, Interp3DRunsFromTheSecondToTheSecondToLastPoint) {
    // The end points only shape the curve: t from 0 to 1 travels from pts[1] to pts[3] and never
    // reaches pts[0] or pts[4].
    const std::vector<Vector3> pts = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 0, 0}, {4, 0, 0}};
    EXPECT_EQ(GameUtil::Interp3D(pts, 0.0f), pts[1]);
    EXPECT_EQ(GameUtil::Interp3D(pts, 1.0f), pts[3]);
    // Past the end this pins only that t = 3 and t = 2 agree, not which point they give. Below
    // zero the result is held at pts[1].
    EXPECT_EQ(GameUtil::Interp3D(pts, 3.0f), GameUtil::Interp3D(pts, 2.0f));
    EXPECT_EQ(GameUtil::Interp3D(pts, -1.0f), pts[1]);
    // Too few points for a spline: no crash, the second point.
    const std::vector<Vector3> three = {{0, 0, 0}, {5, 0, 0}, {9, 0, 0}};
    EXPECT_EQ(GameUtil::Interp3D(three, 0.5f), three[1]);
    EXPECT_EQ(GameUtil::Interp3D(std::vector<Vector3>{}, 0.5f), Vector3::zero());
}

TEST(GameUtilTest, ShakeLevelsAndSignedAngles) {
    // The raw value 0 has to map to the same strength as VeryLight.
    EXPECT_FLOAT_EQ(GameUtil::ToFinalLevel(static_cast<CameraShakeLevel>(0)), 0.05f);
    EXPECT_FLOAT_EQ(GameUtil::ToFinalLevel(CameraShakeLevel::VeryLight), 0.05f);
    EXPECT_FLOAT_EQ(GameUtil::ToFinalLevel(CameraShakeLevel::Light), 0.1f);
    EXPECT_FLOAT_EQ(GameUtil::ToFinalLevel(CameraShakeLevel::Medium), 0.2f);
    EXPECT_FLOAT_EQ(GameUtil::ToFinalLevel(CameraShakeLevel::Heavy), 0.3f);
    EXPECT_FLOAT_EQ(GameUtil::ToFinalLevel(CameraShakeLevel::VeryHeavy), 0.5f);

    // The sign follows the y part of the cross product: forward x right points along +y and gives
    // +90, forward x left points along -y and gives -90.
    EXPECT_NEAR(GameUtil::AngleSigned(Vector3::forward(), Vector3::right()), 90.0f, 1e-3f);
    EXPECT_NEAR(GameUtil::AngleSigned(Vector3::forward(), Vector3::left()), -90.0f, 1e-3f);
    // A cross product without a y part counts as positive.
    EXPECT_NEAR(GameUtil::AngleSigned(Vector3::forward(), Vector3::up()), 90.0f, 1e-3f);
}

TEST(GameUtilTest, RandomDrawsKeepTheirBounds) {
    // A fixed seed makes the draws repeatable from run to run.
    engine::Random::InitState(5);
    for (int i = 0; i < 50; ++i) {
        EXPECT_FALSE(GameUtil::RollAPercentProbability(0.0f));
        EXPECT_TRUE(GameUtil::RollAPercentProbability(1.0f));
    }
    // Five draws must use up 10 to 14 completely, which shows that the upper bound 15 is excluded
    // and that values don't repeat.
    const std::vector<int32_t> drawn = GameUtil::GetRandomArray(5, 10, 15);
    EXPECT_EQ(std::set<int32_t>(drawn.begin(), drawn.end()), (std::set<int32_t>{10, 11, 12, 13, 14}));

    engine::LogCapture log;
    // Six different values can't come out of a range of five, so the result is empty and one error
    // is logged.
    EXPECT_TRUE(GameUtil::GetRandomArray(6, 10, 15).empty());
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
}

TEST(GameUtilTest, DeepCopyAndBase64) {
    const Loadout original{"main", {1, 2, 3}};
    Loadout copy = GameUtil::DeepCopy(original);
    // Growing the copy must leave the original at three slots, so the two can't share a vector.
    copy.slots.push_back(4);
    EXPECT_EQ(copy.name, "main");
    EXPECT_EQ(original.slots.size(), 3u);

    // The encoding decides the bytes: 68 69 by default, 68 00 69 00 for "unicode", 00 68 00 69 for
    // big endian. An unknown encoding name returns the text itself, not Base64.
    EXPECT_EQ(GameUtil::Base64Encode("hi"), "aGk=");
    EXPECT_EQ(GameUtil::Base64Encode("unicode", "hi"), "aABpAA==");
    EXPECT_EQ(GameUtil::Base64Encode("BigEndianUnicode", "hi"), "AGgAaQ==");
    EXPECT_EQ(GameUtil::Base64Encode("no-such-encoding", "hi"), "hi");
}

class GameUtilSceneTest : public testsupport::EngineTest {};

TEST_F(GameUtilSceneTest, ChildrenAreCountedClearedAndFoundWhenInactive) {
    engine::GameObject* parent = engine::GameObject::Create("parent");
    engine::GameObject* prefab = engine::GameObject::CreateTemplate("Spark");
    engine::GameObject* a =
        GameUtil::CreatChild(prefab, parent->transform(), Vector3(1, 2, 3), Vector3(2, 2, 2));
    engine::GameObject* b =
        GameUtil::CreatChild(prefab, parent->transform(), Vector3::zero(), Vector3::one());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(a->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(GameUtil::CreatChild(nullptr, parent->transform(), Vector3::zero(), Vector3::one()), nullptr);

    b->SetActive(false);
    b->SetName("sleeper");
    EXPECT_EQ(GameUtil::ActiveChild(parent->transform()), 1);
    EXPECT_EQ(GameUtil::FindInActiveObjectByName("sleeper"), b);
    // The flag is set on the transform, not on the game object, and still takes the object out of
    // the name search.
    b->transform()->SetHideFlags(engine::HideFlags::HideInHierarchy);
    EXPECT_EQ(GameUtil::FindInActiveObjectByName("sleeper"), nullptr);

    GameUtil::ClearChild(parent);
    // The children are counted after a frame, which leaves time for deferred destruction.
    Step();
    EXPECT_EQ(parent->transform()->childCount(), 0);
    EXPECT_EQ(GameUtil::ActiveChild(nullptr), 0);
}

TEST_F(GameUtilSceneTest, LogTimeWritesOneLinePerCall) {
    GameUtil::LogTime("load", 7);
    EXPECT_EQ(GameUtil::logTimeString, "load: 7, 0ms \n");
    GameUtil::LogTime("load", 8);
    // A repeated name appends a second line to the string but reuses its entry in timeTable, so
    // the table stays at one.
    EXPECT_EQ(std::count(GameUtil::logTimeString.begin(), GameUtil::logTimeString.end(), '\n'), 2);
    EXPECT_EQ(GameUtil::timeTable.size(), 1u);
}

}  // namespace
