/*
 * Steps the engine in fixed frames of 0.1 s and checks what an AudioSource reports as isPlaying
 * and time. AudioPlayLog records each real start, which lets the tests count starts and read the
 * volume used. The shot clip lasts 0.5 s and the music 1.0 s; where a clip has to end, the tests
 * step past its length instead of exactly onto it, so float rounding cannot decide the result.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

class AudioSourceTest : public testsupport::EngineTest {
protected:
    static constexpr float kDt = 0.1f;
    void SetUp() override {
        EngineTest::SetUp();
        // The log is reached through static functions and outlives a single test, so it is emptied
        // on both sides of each one.
        AudioPlayLog::Clear();
        go = GameObject::Create("Speaker");
        source = go->AddComponent<AudioSource>();
        shot = std::make_shared<AudioClip>("Sound/shot", 0.5f);
        music = std::make_shared<AudioClip>("Music/battle", 1.0f);
    }
    void TearDown() override {
        AudioPlayLog::Clear();
        EngineTest::TearDown();
    }
    GameObject* go = nullptr;
    AudioSource* source = nullptr;
    std::shared_ptr<AudioClip> shot;
    std::shared_ptr<AudioClip> music;
};

TEST_F(AudioSourceTest, ClipStopsPlayingOnceItsLengthHasElapsedInRealTime) {
    source->SetClip(shot);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // Four frames make 0.4 s, still short of the clip's 0.5 s.
    Step(4, kDt);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.4f, 1e-5f);

    Time::SetTimeScale(0.0f);  // a paused stage does not hold the sound: it ends on time
    // Two more frames reach 0.6 s although the time scale is 0, so playback does not follow scaled
    // time. Ending also puts the position back to 0.
    Step(2, kDt);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    Time::SetTimeScale(1.0f);

    // Only the listener's pause holds it.
    source->Play();
    AudioListener::SetPause(true);
    // Ten frames are 1.0 s, twice the clip's length, so only the pause can be keeping the source
    // playing.
    Step(10, kDt);
    EXPECT_TRUE(source->isPlaying());
    AudioListener::SetPause(false);
    // Nothing was used up during the pause: the whole 0.5 s is still to play, and 0.6 s ends it.
    Step(6, kDt);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PitchScalesPlaybackAndLoopingNeverEnds) {
    source->SetClip(shot);
    source->SetPitch(2.0f);
    source->Play();
    // At pitch 2 the 0.5 s clip lasts 0.25 s, so 0.3 s is enough.
    Step(3, kDt);
    EXPECT_FALSE(source->isPlaying());

    source->SetPitch(1.0f);
    source->SetLoop(true);
    source->Play();
    Step(7, kDt);
    EXPECT_TRUE(source->isPlaying());
    // 0.7 s into a loop of 0.5 s leaves 0.7 - 0.5 = 0.2 s.
    EXPECT_NEAR(source->time(), 0.2f, 1e-4f);
}

TEST_F(AudioSourceTest, OneShotsAreLoggedAndPlayOverTheClip) {
    source->SetVolume(0.8f);
    source->PlayOneShot(shot, 0.5f);
    // A one-shot alone makes the source count as playing, with no clip set.
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip(), nullptr);  // one-shots leave the clip alone

    const auto& played = AudioPlayLog::entries();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].clipName, "Sound/shot");
    EXPECT_EQ(played[0].sourceName, "Speaker");
    EXPECT_TRUE(played[0].oneShot);
    // The logged volume is the source's times the shot's: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(played[0].volume, 0.4f);
    EXPECT_EQ(played[0].source.get(), source);

    Step(6, kDt);
    EXPECT_FALSE(source->isPlaying());
    source->PlayOneShot(nullptr);
    // The null clip gives a warning but no entry, so the count is still that of the first shot.
    EXPECT_EQ(AudioPlayLog::Count(), 1u);
    EXPECT_TRUE(log().Contains(LogType::Warning, "null AudioClip"));
}

TEST_F(AudioSourceTest, PausedSourceIsNotPlayingAndCarriesOnWhereItStopped) {
    source->SetClip(music);
    source->Play();
    Step(3, kDt);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    Step(5, kDt);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    // Still the 0.3 s reached before the pause; had the five paused frames counted, it would be
    // 0.8.
    EXPECT_NEAR(source->time(), 0.3f, 1e-5f);

    source->Pause();
    source->Play();  // from a pause: continues
    EXPECT_NEAR(source->time(), 0.3f, 1e-5f);
    source->Play();  // while playing: starts over
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    // The two entries are the first Play and the restart. UnPause and the Play that continued from
    // a pause add none.
    EXPECT_EQ(AudioPlayLog::CountOf("Music/battle"), 2u);

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeAndDisabledSources) {
    GameObject* other = GameObject::Create("Jingle");
    // Switched off before the component is added, so that the SetActive(true) further down is the
    // first time the source is enabled.
    other->SetActive(false);
    auto* s = other->AddComponent<AudioSource>();
    s->SetClip(shot);
    EXPECT_TRUE(s->playOnAwake());
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(log().Contains(LogType::Warning, "Can not play a disabled audio source"));

    other->SetActive(true);  // enabling plays the clip
    EXPECT_TRUE(s->isPlaying());
    other->SetActive(false);  // and disabling stops it
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, DelayedPlayStartsAfterTheDelay) {
    source->SetClip(shot);
    source->PlayDelayed(0.25f);
    // A source waiting out its delay already counts as playing, but the log stays empty until the
    // sound starts.
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(AudioPlayLog::Count(), 0u);
    Step(2, kDt);
    EXPECT_EQ(AudioPlayLog::Count(), 0u);
    Step(1, kDt);
    ASSERT_EQ(AudioPlayLog::Count(), 1u);
    EXPECT_TRUE(AudioPlayLog::entries()[0].delayed);
    // Three frames are 0.3 s; the 0.05 s beyond the 0.25 s delay is already played, not lost to
    // the frame boundary.
    EXPECT_NEAR(source->time(), 0.05f, 1e-4f);
    Step(5, kDt);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ListenerPauseHoldsSourcesThatDoNotIgnoreIt) {
    auto* free = GameObject::Create("UI")->AddComponent<AudioSource>();
    free->SetIgnoreListenerPause(true);
    source->SetClip(shot);
    free->SetClip(shot);
    source->Play();
    free->Play();
    AudioListener::SetPause(true);
    // 0.6 s pass under the listener's pause: the source that ignores it runs out, the other has
    // not moved.
    Step(6, kDt);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(free->isPlaying());
    AudioListener::SetPause(false);
    Step(6, kDt);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ClipAtPointPlaysOnAnObjectThatGoesAfterTheClip) {
    AudioSource::PlayClipAtPoint(shot, {1, 2, 3}, 0.7f);
    GameObject* temp = GameObject::Find("One shot audio");
    ASSERT_NE(temp, nullptr);
    EXPECT_TRUE(temp->GetComponent<AudioSource>()->isPlaying());
    EXPECT_FLOAT_EQ(AudioPlayLog::entries().back().volume, 0.7f);
    // 0.7 s outlasts the 0.5 s clip and leaves a frame or two for the temporary object to be
    // removed.
    Step(7, kDt);
    EXPECT_EQ(GameObject::Find("One shot audio"), nullptr);
}

TEST_F(AudioSourceTest, ValuesAreClampedAndTypesRegistered) {
    source->SetVolume(3.0f);
    source->SetPriority(-5);
    source->SetSpatialBlend(2.0f);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    EXPECT_EQ(source->priority(), 0);
    EXPECT_FLOAT_EQ(source->spatialBlend(), 1.0f);
    source->SetClip(shot);
    // The position is limited to the clip's length, 9.0 to 0.5, so the clip has to be set first.
    source->SetTime(9.0f);
    EXPECT_FLOAT_EQ(source->time(), 0.5f);

    RegisterAudioTypes();
    EXPECT_NE(ComponentTypes::Add(GameObject::Create("X"), "AudioSource"), nullptr);
}

}  // namespace
