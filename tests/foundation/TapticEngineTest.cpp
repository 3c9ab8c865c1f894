/*
 * Checks which vibrations the static TapticEngine front sends to the platform, by comparing the
 * records that the Android fakes collect. Each test starts on a new AndroidTapticEngine installed
 * by the fixture, sets an API level where it matters, makes its calls and then reads
 * AndroidFakes::VibrationLog(). The implementation, the enable switch and the remembered API level
 * are static and would outlive a test, so SetUp puts them back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/android/AndroidFakes.h"
#include "engine/android/FakeJava.h"
#include "engine/core/Application.h"
#include "engine/device/SystemInfo.h"
#include "foundation/AndroidTapticEngine.h"
#include "foundation/TapticEngine.h"
#include "support/EngineFixture.h"

using engine::AndroidFakes;
using engine::VibrationRecord;
using Kestrum::Native::AndroidTapticEngine;
using Kestrum::Native::ImpactFeedback;
using Kestrum::Native::NotificationFeedback;
using Kestrum::Native::TapticEngine;
using Kind = VibrationRecord::Kind;

namespace {

class TapticEngineTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::AndroidJava::Reset();
        // Forgets the API level remembered by an earlier test; it is read only once, so without
        // this a later Api() call would have no effect.
        AndroidTapticEngine::ResetState();
        TapticEngine::SetImpl(std::make_unique<AndroidTapticEngine>());
        TapticEngine::enable = true;
    }
    // Has to come before the first call that reads the level, because later changes are ignored.
    static void Api(int32_t level) { engine::SystemInfo::SetAndroidVersion("11", level); }
    static VibrationRecord OneShot(int64_t ms, int32_t amplitude) {
        return VibrationRecord{Kind::OneShot, {ms}, {amplitude}, -1};
    }
};

TEST_F(TapticEngineTest, ImpactsAndNotificationsUseTheirDurationsAndAmplitudes) {
    Api(30);
    TapticEngine::Impact(ImpactFeedback::Light);
    TapticEngine::Impact(ImpactFeedback::Medium);
    TapticEngine::Impact(ImpactFeedback::Heavy);
    TapticEngine::Selection();
    TapticEngine::Notification(NotificationFeedback::Success);
    TapticEngine::Notification(NotificationFeedback::Warning);
    TapticEngine::Notification(NotificationFeedback::Failure);
    // Waveform durations alternate pause and pulse, starting with a pause of 0, and the amplitudes
    // run parallel to them. Success is thus 20 ms at 40, a pause of 20 ms and 80 ms at 255: the
    // Light pulse followed by the Heavy one.
    const std::vector<VibrationRecord> expected = {
        OneShot(20, 40),
        OneShot(40, 120),
        OneShot(80, 255),
        OneShot(20, 40),
        {Kind::Waveform, {0, 20, 20, 80}, {0, 40, 0, 255}, -1},
        {Kind::Waveform, {0, 80, 20, 40}, {0, 255, 0, 120}, -1},
        {Kind::Waveform, {0, 40, 20, 40, 20, 80, 20, 20}, {0, 120, 0, 120, 0, 255, 0, 40}, -1},
    };
    EXPECT_EQ(AndroidFakes::VibrationLog(), expected);
}

TEST_F(TapticEngineTest, OldSystemsGetPlainVibrations) {
    Api(25);
    TapticEngine::Impact(ImpactFeedback::Heavy);
    TapticEngine::Notification(NotificationFeedback::Failure);
    // Android has amplitudes from API 26 on, so level 25 gets the same durations with the
    // amplitude list left empty.
    const std::vector<VibrationRecord> expected = {
        {Kind::Timed, {80}, {}, -1},
        {Kind::Pattern, {0, 40, 20, 40, 20, 80, 20, 20}, {}, -1},
    };
    EXPECT_EQ(AndroidFakes::VibrationLog(), expected);
}

TEST_F(TapticEngineTest, TheSwitchKeepsEveryCallFromThePlatform) {
    Api(30);
    TapticEngine::enable = false;
    TapticEngine::Impact(ImpactFeedback::Heavy);
    TapticEngine::Notification(NotificationFeedback::Success);
    TapticEngine::Selection();
    EXPECT_TRUE(AndroidFakes::VibrationLog().empty());
}

TEST_F(TapticEngineTest, TheApiLevelIsReadOnce) {
    Api(26);
    EXPECT_EQ(AndroidTapticEngine::AndroidSDKVersion(), 26);
    // Were the level read again, 25 would produce a Timed record; the one-shot with amplitude 255
    // shows that 26 was kept.
    Api(25);
    TapticEngine::Impact(ImpactFeedback::Heavy);
    EXPECT_EQ(AndroidFakes::VibrationLog(), std::vector<VibrationRecord>{OneShot(80, 255)});
}

TEST_F(TapticEngineTest, WithoutAnActivityTheCallIsLoggedUnderTheTapticTag) {
    Api(30);
    AndroidFakes::SetCurrentActivityAvailable(false);
    TapticEngine::Impact(ImpactFeedback::Medium);
    EXPECT_TRUE(AndroidFakes::VibrationLog().empty());
    EXPECT_TRUE(log().Contains(engine::LogType::Log, "[taptic]"));

    // The activity turns up later: vibrations work from then on.
    AndroidFakes::SetCurrentActivityAvailable(true);
    TapticEngine::Impact(ImpactFeedback::Medium);
    EXPECT_EQ(AndroidFakes::VibrationLog(), std::vector<VibrationRecord>{OneShot(40, 120)});
}

TEST_F(TapticEngineTest, CancellingNeedsNoVibrator) {
    AndroidTapticEngine::AndroidCancelVibrations();  // nothing found yet: nothing to cancel
    EXPECT_TRUE(AndroidFakes::VibrationLog().empty());
    Api(30);
    TapticEngine::Impact(ImpactFeedback::Light);
    AndroidTapticEngine::AndroidCancelVibrations();
    // The light impact and the cancel make two records. ASSERT stops here on a wrong size, so
    // back() is not reached with an empty log.
    ASSERT_EQ(AndroidFakes::VibrationLog().size(), 2u);
    EXPECT_EQ(AndroidFakes::VibrationLog().back().kind, Kind::Cancel);
}

TEST_F(TapticEngineTest, ThePlatformPicksTheEngine) {
    // With no implementation set, one has to be chosen by the platform. The editor flag is set
    // before the first call and outweighs API level 30.
    TapticEngine::SetImpl(nullptr);
    engine::Application::SetIsEditor(true);
    Api(30);
    TapticEngine::Impact(ImpactFeedback::Heavy);
    EXPECT_TRUE(AndroidFakes::VibrationLog().empty());
    EXPECT_NE(dynamic_cast<Kestrum::Native::EditorTapticEngine*>(&TapticEngine::impl()), nullptr);
}

}  // namespace
