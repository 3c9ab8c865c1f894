/*
 * Exercises the audio manager: filling its two source pools, loading and caching clips, playing
 * sounds and music, and storing volumes. A source moves from an unused list to a used one when it
 * is borrowed or plays, and goes back when it is released or, for single sounds, when its clip
 * ends. The tests read those lists together with the play log and the asset layer's load counts.
 * InitAsync has to finish before single sounds can play, since it fills the pools.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "foundation/ProgressCollection.h"

namespace audio_test {
namespace {

using Veltrane::AudioManager;

TEST_F(AudioTest, InitFillsThePoolsASourceAFrameThenPreloadsTheTable) {
    AudioManager* m = MakeManager();
    EXPECT_EQ(AudioManager::Instance(), m);
    Common::ProgressCollection progress;
    // The id 4 matches the last argument of InitAsync, which ties the loading to this segment.
    progress.RegisterSegment(4, 1.0f);
    engine::Coroutine c =
        m->StartCoroutine(m->InitAsync(std::vector<std::string>{"Sound/hit", "Sound/none"}, &progress, 4));
    int frames = 0;
    // The bound of 100 keeps a coroutine that does not end from hanging the test.
    while (c.IsRunning() && frames < 100) {
        Step();
        ++frames;
    }
    EXPECT_EQ(frames, 12);  // ten sources, then a frame per clip
    EXPECT_EQ(m->unusedMultipleAudioSourceList().size(), 5u);
    EXPECT_EQ(m->unusedSingleAudioSourceList().size(), 5u);
    // The clip that failed to load still counts as done, so the total reaches 1.
    EXPECT_FLOAT_EQ(progress.GetTotalProgress(), 1.0f);
    EXPECT_TRUE(log().Contains(engine::LogType::Warning, "Sound/none"));
    // Cached once loaded; a clip that failed to load is tried again.
    m->GetAudioClip("Sound/hit");
    m->GetAudioClip("Sound/none");
    EXPECT_EQ(layer->loads["Sound/hit"], 1);
    EXPECT_EQ(layer->loads["Sound/none"], 2);
}

// A fire sound whose clip is missing is asked for on every shot: each shot tries the load again, and the
// log names the clip once.
TEST_F(AudioTest, AMissingClipIsReportedOnceHoweverOftenItIsPlayed) {
    AudioManager* m = MakeReadyManager();
    engine::AudioSource* source = nullptr;
    for (int shot = 0; shot < 3; ++shot) {
        source = m->PlayMultipleSound("Sound/none", source);
        m->PlaySingleSound("Sound/none", true);
    }
    // Three shots with two calls each make 3 x 2 = 6 load attempts.
    EXPECT_EQ(layer->loads["Sound/none"], 6);
    EXPECT_EQ(engine::AudioPlayLog::Count(), 0u);
    const std::vector<std::string> warnings = log().Messages(engine::LogType::Warning);
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& w) { return w.find("\"Sound/none\"") != std::string::npos; }),
              1)
        << ::testing::PrintToString(warnings);
}

TEST_F(AudioTest, ASixthPrioritySoundCutsOffTheOldestAndAnOrdinaryOneIsDropped) {
    AudioManager* m = MakeReadyManager();
    // No step runs in between, so all five single sources are still busy for the calls below.
    for (int i = 0; i < 5; ++i) m->PlaySingleSound("Sound/hit", true);
    engine::AudioSource* oldest = m->usedSingleAudioSourceList().front().get();
    // The false marks an ordinary sound: with no free source it is dropped.
    m->PlaySingleSound("Sound/fire", false);
    EXPECT_EQ(engine::AudioPlayLog::CountOf("fire"), 0u);
    m->PlaySingleSound("Sound/fire", true);
    EXPECT_EQ(engine::AudioPlayLog::CountOf("fire"), 1u);
    // The source that was cut off moves from the front of the used list to the back, which keeps
    // the list in order of age, with the next one to give up in front.
    EXPECT_EQ(m->usedSingleAudioSourceList().back().get(), oldest);
    EXPECT_EQ(oldest->clip()->name(), "fire");
    EXPECT_EQ(m->usedSingleAudioSourceList().size(), 5u);
}

TEST_F(AudioTest, SingleSourcesComeBackInTheFirstFrameAfterTheyFallSilent) {
    AudioManager* m = MakeReadyManager();
    m->PlaySingleSound("Sound/hit", false);  // 0.25 s
    EXPECT_EQ(m->unusedSingleAudioSourceList().size(), 4u);
    // 14 frames are about 0.233 s, so the 0.25 s clip is still playing; 16 frames are about 0.267
    // s.
    Step(14);
    EXPECT_EQ(m->unusedSingleAudioSourceList().size(), 4u);
    Step(2);  // the clip ends after 15 frames of 1/60 s, give or take the float sum of the frames
    EXPECT_EQ(m->unusedSingleAudioSourceList().size(), 5u);
    EXPECT_TRUE(m->usedSingleAudioSourceList().empty());
}

TEST_F(AudioTest, TheClipFormFollowsTheSoundSwitchAndCutsOffWhenAllPlay) {
    AudioManager* m = MakeReadyManager();
    auto clip = layer->Shared("Sound/fire");
    m->SetSoundIsOn(false);
    m->PlaySingleSound(clip);
    EXPECT_EQ(engine::AudioPlayLog::Count(), 0u);
    // With sound off the call hands back null instead of a source, so callers must be ready for
    // that.
    EXPECT_EQ(m->PlayMultipleSound("Sound/fire", nullptr), nullptr);
    m->SetSoundIsOn(true);
    // The sixth play finds all five sources busy and takes over one of them: six plays are logged,
    // but the used list stays at five.
    for (int i = 0; i < 6; ++i) m->PlaySingleSound(clip);
    EXPECT_EQ(engine::AudioPlayLog::CountOf("fire"), 6u);
    EXPECT_EQ(m->usedSingleAudioSourceList().size(), 5u);
}

TEST_F(AudioTest, BeforeInitThereIsNoSingleSourceAndNothingPlays) {
    AudioManager* m = MakeManager();
    // InitAsync has not run here, so the pool has nothing to hand out; the result is null and a
    // warning.
    EXPECT_EQ(m->SpawnSingleAudioSource(), nullptr);
    EXPECT_TRUE(log().Contains(engine::LogType::Warning, "no single audio source"));
    m->PlaySingleSound(layer->Shared("Sound/hit"));
    m->PlaySingleSound("Sound/hit", true);
    EXPECT_EQ(engine::AudioPlayLog::Count(), 0u);
}

TEST_F(AudioTest, BorrowedSourcesAreReusedAndGivenBack) {
    AudioManager* m = MakeReadyManager();
    engine::AudioSource* s = m->PlayMultipleSound("Sound/fire", nullptr);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(m->usedMultipleAudioSourceList().size(), 1u);
    // Passing in the source of the previous shot plays on it again rather than borrowing a second
    // one.
    EXPECT_EQ(m->PlayMultipleSound("Sound/fire", s), s);
    EXPECT_EQ(m->usedMultipleAudioSourceList().size(), 1u);
    m->DespawnMultipleAudioSource(s);
    EXPECT_EQ(m->unusedMultipleAudioSourceList().size(), 5u);
    m->DespawnMultipleAudioSource(s);  // already free: unchanged
    m->DespawnMultipleAudioSource(nullptr);
    EXPECT_EQ(m->unusedMultipleAudioSourceList().size(), 5u);
    // All five borrowed: a sixth is added.
    for (int i = 0; i < 6; ++i) m->SpawnMultipleAudioSource();
    EXPECT_EQ(m->usedMultipleAudioSourceList().size(), 6u);
    EXPECT_TRUE(m->unusedMultipleAudioSourceList().empty());
}

TEST_F(AudioTest, MusicReplaysLoopingWhenSwitchedBackOn) {
    AudioManager* m = MakeReadyManager();
    // No music has been chosen yet, so switching on starts nothing.
    m->SetMusicIsOn(true);
    EXPECT_FALSE(m->musicAudioSource()->isPlaying());
    m->PlayMusic("Music/battle", false);
    EXPECT_TRUE(m->musicAudioSource()->isPlaying());
    EXPECT_FALSE(m->musicAudioSource()->loop());
    m->SetMusicIsOn(false);
    EXPECT_FALSE(m->musicAudioSource()->isPlaying());
    m->SetMusicIsOn(true);
    EXPECT_TRUE(m->musicAudioSource()->isPlaying());
    // The replay uses the remembered resource name but not the earlier loop argument: the music
    // was started with false and now loops.
    EXPECT_TRUE(m->musicAudioSource()->loop());
    EXPECT_EQ(m->curBGMRes(), "Music/battle");
    m->PauseMusic();
    EXPECT_FALSE(m->musicAudioSource()->isPlaying());
    m->ResumeMusic();
    EXPECT_TRUE(m->musicAudioSource()->isPlaying());
}

TEST_F(AudioTest, VolumesAreWrittenButNeverReadBack) {
    AudioManager* m = MakeReadyManager();
    m->ChangeSoundVolume(0.5f);
    m->ChangeMusicVolume(0.25f);
    // The default of -1 differs from the volumes set here, so a value that was not stored would
    // show.
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("SoundVolume", -1.0f), 0.5f);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("MusicVolume", -1.0f), 0.25f);
    // The change also reaches sources that lie idle in the pool.
    EXPECT_FLOAT_EQ(m->unusedSingleAudioSourceList().front()->volume(), 0.5f);
    EXPECT_FLOAT_EQ(m->musicAudioSource()->volume(), 0.25f);
    // Sources added later start at full volume.
    for (int i = 0; i < 6; ++i) m->SpawnMultipleAudioSource();
    // The pool holds five, so the sixth source is newly made and did not get the 0.5.
    EXPECT_FLOAT_EQ(m->usedMultipleAudioSourceList().back()->volume(), 1.0f);
    // A new manager starts at full volume whatever was stored.
    engine::Object::DestroyImmediate(m->gameObject());
    EXPECT_EQ(AudioManager::Instance(), nullptr);
    AudioManager* fresh = MakeManager();
    // The stored 0.5 and 0.25 are still there, yet both volumes begin at 1.
    EXPECT_FLOAT_EQ(fresh->musicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(fresh->soundVolume(), 1.0f);
}

}  // namespace
}  // namespace audio_test
