#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ManagerTestSupport.h"
#include "battle/actors/EffectPlayer.h"
#include "engine/audio/AudioSource.h"
#include "foundation/AudioManager.h"
#include "foundation/TapticEngine.h"

namespace actors_test {
namespace {

using Kestrum::Native::ImpactFeedback;

// Every impact the haptics front hands to the platform.
class RecordingTaptics : public Kestrum::Native::ITapticEngine {
public:
    // The vector belongs to the test, which can therefore read the impacts after the haptics front
    // has taken ownership of this object.
    explicit RecordingTaptics(std::vector<ImpactFeedback>* out) : out_(out) {}
    void Notification(Kestrum::Native::NotificationFeedback) override {}
    void Impact(ImpactFeedback feedback) override { out_->push_back(feedback); }
    void Selection() override {}

private:
    std::vector<ImpactFeedback>* out_;
};

class EffectPlayerTest : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        anchor = engine::GameObject::Create("Anchor")->transform();
        anchor->SetPosition({1.0f, 0.0f, 4.0f});
        engine::AudioPlayLog::Clear();
    }
    void TearDown() override {
        // The switch is static, so a test that turned it off would otherwise silence haptics for
        // the tests that follow.
        Kestrum::Native::TapticEngine::enable = true;
        ManagerTest::TearDown();
    }
    Veltrane::AudioManager* ReadyAudio() {
        auto* audio = engine::GameObject::Create("AudioManager")->AddComponent<Veltrane::AudioManager>();
        engine::Coroutine c = audio->StartCoroutine(audio->InitAsync(std::nullopt, nullptr, 0));
        // Audio initialisation is a coroutine and advances only as frames are stepped. The limit
        // of 100 stops a stuck one from hanging the test.
        for (int i = 0; i < 100 && c.IsRunning(); ++i) Step();
        return audio;
    }
    engine::Transform* anchor = nullptr;
};

TEST_F(EffectPlayerTest, SoundsGoThroughTheAudioManagerUnderTheSoundFolder) {
    Veltrane::AudioManager* audio = ReadyAudio();
    // The first call takes a bare clip name, the second a path that already includes the folder.
    // The play log counts both under the bare name.
    effectPlayer->PlaySingleSoundByClipName("hit", true);
    effectPlayer->PlaySingleSound("Sound/fire", false);
    EXPECT_EQ(engine::AudioPlayLog::CountOf("hit"), 1u);
    EXPECT_EQ(engine::AudioPlayLog::CountOf("fire"), 1u);

    // A borrowed source is handed back to the caller, reused on the next call and given back at the end.
    engine::AudioSource* source = effectPlayer->PlayMultipleSoundClipName("fire", nullptr);
    ASSERT_NE(source, nullptr);
    // Passing the source back in plays on it again, so after two sounds the used list still holds
    // one entry.
    EXPECT_EQ(effectPlayer->PlayMultipleSound("Sound/hit", source), source);
    EXPECT_EQ(engine::AudioPlayLog::CountOf("fire"), 2u);
    EXPECT_EQ(engine::AudioPlayLog::CountOf("hit"), 2u);
    EXPECT_EQ(audio->usedMultipleAudioSourceList().size(), 1u);
    effectPlayer->DespawnMultipleAudioSource(source);
    EXPECT_TRUE(audio->usedMultipleAudioSourceList().empty());

    // With sound off no source is borrowed, so callers must be ready for null.
    audio->SetSoundIsOn(false);
    EXPECT_EQ(effectPlayer->PlayMultipleSoundClipName("fire", nullptr), nullptr);
}

TEST_F(EffectPlayerTest, ShakesAndHapticsReachTheShakerAndTheHapticsFront) {
    EXPECT_EQ(effectPlayer->cameraShake(), shake);
    EXPECT_EQ(effectPlayer->objManagerProxy(), objProxy.get());
    effectPlayer->CameraShake(0.5f, CameraShakeLevel::Heavy);
    EXPECT_EQ(shake->Duration, 0.5f);
    EXPECT_FALSE(shake->IsDone());

    std::vector<ImpactFeedback> impacts;
    Kestrum::Native::TapticEngine::SetImpl(std::make_unique<RecordingTaptics>(&impacts));
    effectPlayer->TapticEngineImpact(ImpactFeedback::Heavy);
    effectPlayer->TapticEngineImpact(ImpactFeedback::Light);
    Kestrum::Native::TapticEngine::enable = false;  // the player's vibration setting is off
    effectPlayer->TapticEngineImpact(ImpactFeedback::Medium);
    // Heavy and Light arrive in call order; Medium came after the switch was turned off and is
    // dropped.
    EXPECT_EQ(impacts, (std::vector<ImpactFeedback>{ImpactFeedback::Heavy, ImpactFeedback::Light}));

    // A stage camera without a shaker: nothing happens.
    EffectPlayer bare;
    bare.Init(&stage, nullptr);
    bare.CameraShake(1.0f, CameraShakeLevel::VeryHeavy);
    EXPECT_EQ(bare.cameraShake(), nullptr);
}

TEST_F(EffectPlayerTest, EffectsAreListedPlacedAtTheAnchorAndParentedByKind) {
    engine::Transform* poolRoot = effectPool->transform();
    BattleEffect* plain = effectPlayer->PlayEffect("HitEffect", anchor, false);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(effectMgr->Contains(plain));
    EXPECT_EQ(plain->transform()->position(), anchor->position());
    // Without the child flag the effect only copies the anchor's position and stays under the
    // pool's root, so it would not follow a moving anchor.
    EXPECT_EQ(plain->transform()->parent(), poolRoot);

    BattleEffect* child = effectPlayer->PlayEffect(effectPool->GetPrefab("FireEffect"), anchor, true);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->transform()->parent(), anchor);

    // With no anchor a ground effect starts at the world origin, under the land root.
    BattleEffect* ground = effectPlayer->PlayLandEffect("HitEffect", nullptr, false);
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->transform()->parent(), effectMgr->landRoot.get());
    EXPECT_EQ(ground->transform()->position(), engine::Vector3::zero());
    // A ground effect that is an anchor's child follows the anchor, not the land root.
    BattleEffect* carried = effectPlayer->PlayLandEffect(effectPool->GetPrefab("HitEffect"), anchor, true);
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(carried->transform()->parent(), anchor);
    // The list keeps the order of the calls, whichever parent each effect was given.
    EXPECT_EQ(effectMgr->curEffectList(), (std::vector<BattleEffect*>{plain, child, ground, carried}));

    // Nothing to play: none, and nothing listed.
    EXPECT_EQ(effectPlayer->PlayEffect("NoSuchEffect", anchor, false), nullptr);
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "NoSuchEffect"));
    // The cast picks the overload that takes a prefab instead of the one that takes a name.
    EXPECT_EQ(effectPlayer->PlayLandEffect(static_cast<engine::GameObject*>(nullptr), anchor, false),
              nullptr);
    EXPECT_EQ(effectMgr->curEffectList().size(), 4u);

    // Initialised before a proxy was registered under its id: nothing is taken out of the pool.
    EffectPlayer unwired;
    unwired.Init(&stage, shake);
    engine::GameObject* hit = effectPool->GetPrefab("HitEffect");
    // Plain, ground and carried came from this template too, so the count is compared before and
    // after instead of being expected to be zero.
    const size_t taken = ActiveEffects(hit).size();
    EXPECT_EQ(unwired.PlayEffect("HitEffect", anchor, false), nullptr);
    EXPECT_EQ(unwired.PlayLandEffect(hit, anchor, true), nullptr);
    EXPECT_EQ(ActiveEffects(hit).size(), taken);
}

}  // namespace
}  // namespace actors_test
