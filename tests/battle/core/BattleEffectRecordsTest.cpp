/*
 * Checks the plain records that describe battle effects: how one is read from JSON text, and when
 * the fire and hit records count as valid.
 */
#include <gtest/gtest.h>

#include "battle/core/BattleEffectRecords.h"
#include "engine/json/JsonRecord.h"

namespace {

TEST(BattleEffectRecordsTest, AFeedbackEventReadsItsFieldsAndKeepsTheDefaultsOfTheRest) {
    const auto fx = engine::json::FromJson<FeedbackEffect>(
        R"({"useCameraShake": true, "soundClip": "boom", "tapticImpact": 2})");
    // Fields absent from the text keep their constructed values, such as 0.5 and 3 below.
    EXPECT_TRUE(fx.useCameraShake);
    EXPECT_FLOAT_EQ(fx.cameraShakeDuration, 0.5f);
    EXPECT_EQ(fx.cameraShakeLevel, 3);
    EXPECT_EQ(fx.soundClip, "boom");
    EXPECT_EQ(fx.tapticImpact, 2);
    EXPECT_THROW(engine::json::FromJson<FeedbackEffect>("not json"), engine::json::JsonError);
}

TEST(BattleEffectRecordsTest, ValidityOfTheFireAndHitRecords) {
    FireEffect fire;
    EXPECT_FALSE(fire.IsValid());
    fire.useEffect = true;
    EXPECT_FALSE(fire.IsValid());  // no template
    // A sound alone is enough: there is still no effect template, yet the record becomes valid.
    fire.soundClip = "shot";
    EXPECT_TRUE(fire.IsValid());
    BeAttackedEffect hit;
    EXPECT_TRUE(hit.useFlash);
    EXPECT_FLOAT_EQ(hit.flashDuration, 0.1f);
    EXPECT_FALSE(hit.IsValid());
    hit.flashRenderers.emplace_back();
    EXPECT_FALSE(hit.IsValid());  // the first entry must be set
    EXPECT_FLOAT_EQ(hit.flashAnimationCurve.Evaluate(0.5f), 0.5f);
}

}  // namespace
