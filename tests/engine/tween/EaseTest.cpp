/*
 * Checks the easing functions as plain calculations, with no tween or frame loop involved.
 * EvaluateEase takes the elapsed time and the duration and returns the eased progress, normally
 * from 0 to 1. Some tests compare single points with values worked out by hand, others check the
 * ends of a range of eases, and the last one checks how names and numbers are parsed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Ease.h"

using namespace engine;

namespace {

struct EaseCase {
    Ease ease;
    float t;  // of a 2 s duration
    float expected;
};

TEST(EaseTest, KnownValues) {
    // Time 0.5 of 2 s is a progress of 0.25, so OutQuad gives 1 - 0.75 * 0.75 = 0.4375 and
    // InOutQuad gives 2 * 0.25 * 0.25 = 0.125. InBack comes out at about -0.088, because it first
    // pulls back below the start. INTERNAL_Zero is at the end whatever the time.
    const std::vector<EaseCase> cases = {
        {Ease::Linear, 0.5f, 0.25f},
        {Ease::InQuad, 1.0f, 0.25f},
        {Ease::OutQuad, 1.0f, 0.75f},
        {Ease::OutQuad, 0.5f, 0.4375f},
        {Ease::InOutQuad, 0.5f, 0.125f},
        {Ease::InSine, 1.0f, 1.0f - Mathf::Cos(Mathf::PI / 4.0f)},
        {Ease::OutSine, 1.0f, Mathf::Sin(Mathf::PI / 4.0f)},
        {Ease::InOutSine, 0.5f, (1.0f - Mathf::Cos(Mathf::PI / 4.0f)) / 2.0f},
        {Ease::InOutSine, 1.0f, 0.5f},
        {Ease::InCubic, 1.0f, 0.125f},
        {Ease::OutCubic, 1.0f, 0.875f},
        {Ease::InExpo, 1.0f, Mathf::Pow(2.0f, -5.0f)},
        {Ease::OutBounce, 1.0f, 0.765625f},
        {Ease::InBack, 1.0f, 0.25f * (2.70158f * 0.5f - 1.70158f)},
        {Ease::Unset, 1.0f, 0.75f},  // the default ease is OutQuad
        {Ease::INTERNAL_Zero, 0.1f, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EaseName(c.ease));
        EXPECT_NEAR(EvaluateEase(c.ease, c.t, 2.0f), c.expected, 1e-5f);
    }
}

TEST(EaseTest, StandardEasesRunFromZeroToOne) {
    // Walks the enum by number, so an ease added between these two is checked as well.
    for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(EaseName(e));
        EXPECT_NEAR(EvaluateEase(e, 0.0f, 1.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(EvaluateEase(e, 1.0f, 1.0f), 1.0f, 1e-5f);
    }
    // A zero duration is over at once.
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::InQuad, 0.0f, 0.0f), 1.0f);
}

TEST(EaseTest, FlashZigzagsItsCount) {
    // Three flashes: up, down, up again.
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 1.0f, 3.0f, 3.0f), 1.0f, 1e-5f);
    // With three flashes in 3 s each leg takes one second, so 2 s is the bottom between the two
    // peaks.
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 2.0f, 3.0f, 3.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 3.0f, 3.0f, 3.0f), 1.0f, 1e-5f);
    // An even count ends back at the start.
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 2.0f, 2.0f, 2.0f), 0.0f, 1e-5f);
}

TEST(EaseTest, CurveMapsItsKeysOntoTheDuration) {
    const AnimationCurve curve = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 1.0f);
    // The keys span 2 s and the duration is 1 s, so 0.25 is read at curve time 0.5, where the line
    // is at 0.25. Reading the curve at the raw time would give 0.125.
    EXPECT_NEAR(EvaluateEase(curve, 0.25f, 1.0f), 0.25f, 1e-5f);
    EXPECT_NEAR(EvaluateEase(curve, 1.0f, 1.0f), 1.0f, 1e-5f);
}

TEST(EaseTest, NamesAndNumbers) {
    EXPECT_EQ(ParseEase("OutBack"), Ease::OutBack);
    EXPECT_EQ(ParseEase("outback"), Ease::OutBack);
    // A number is taken as the enum's value, so renumbering the eases breaks this line.
    EXPECT_EQ(ParseEase("27"), Ease::OutBack);
    EXPECT_EQ(ParseEase("InOutFlash"), Ease::InOutFlash);
    EXPECT_FALSE(ParseEase("Wobbly").has_value());
    // A number outside the enum gives no value; it is not cast blindly.
    EXPECT_FALSE(ParseEase("99").has_value());
    EXPECT_FALSE(ParseEase("").has_value());
    EXPECT_EQ(EaseName(Ease::InOutSine), "InOutSine");
}

}  // namespace
