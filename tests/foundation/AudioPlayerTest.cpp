/*
 * Checks the audio player, which is built on the first call to Impl and is the same object on the
 * next. It keeps three sources, the first for music and two for sounds, and adds another when
 * sounds overlap. Sounds are addressed by ids, while mute and volume can be set for sounds apart
 * from music.
 */
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "foundation/AudioPlayer.h"

namespace audio_test {
namespace {

using Kestrum::Common::AudioPlayer;
using Kestrum::Common::AudioPlayerImpl;

TEST_F(AudioTest, ThePlayerIsMadeOnFirstUseWithItsKeptSources) {
    AudioPlayerImpl* impl = AudioPlayer::Impl();
    ASSERT_NE(impl, nullptr);
    EXPECT_EQ(impl->gameObject()->name(), "[AudioPlayer]");
    EXPECT_EQ(AudioPlayer::Impl(), impl);
    ASSERT_EQ(impl->audioSources().size(), 3u);
    EXPECT_TRUE(impl->MusicSource()->loop());
    EXPECT_FLOAT_EQ(impl->MusicSource()->volume(), 0.3f);
}

TEST_F(AudioTest, SoundsGetGrowingIdsAndExtraSourcesGoAwayWhenTheyEnd) {
    AudioPlayerImpl* impl = AudioPlayer::Impl();
    auto clip = layer->Shared("Sound/hit");
    const int32_t a = impl->PlaySound(clip, false);
    const int32_t b = impl->PlaySound(clip, false);
    const int32_t c = AudioPlayer::PlaySoundOneShot(clip);  // both kept sound sources play: a new one
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 3);
    EXPECT_EQ(impl->audioSources().size(), 4u);
    // 20 frames are about 0.33 s, longer than the 0.25 s clip, so the sounds have ended, the extra
    // source is removed and the first id no longer resolves.
    Step(20);
    EXPECT_EQ(impl->audioSources().size(), 3u);
    EXPECT_EQ(impl->SourceOf(a), nullptr);
    // Ids go on counting after their sounds have ended, so an old id does not come to mean a newer
    // sound.
    EXPECT_EQ(impl->NewId(), 4);
    impl->StopSound(99);  // unknown ids are ignored
}

TEST_F(AudioTest, MutesApplyToMusicAndSoundsAndToSourcesAddedLater) {
    AudioPlayerImpl* impl = AudioPlayer::Impl();
    impl->SetMute(true);
    EXPECT_TRUE(impl->GetMusicMute());
    EXPECT_TRUE(impl->GetSoundMute());
    EXPECT_TRUE(impl->MusicSource()->mute());
    auto clip = layer->Shared("Sound/hit");
    impl->PlaySound(clip, true);
    impl->PlaySound(clip, true);
    // The third overlapping sound exceeds the two kept sound sources, so a fourth source is made,
    // which has to take on the mute.
    impl->PlaySound(clip, true);
    ASSERT_EQ(impl->audioSources().size(), 4u);
    EXPECT_TRUE(impl->audioSources().back()->mute());
    impl->SetMute(false);
    // Clearing the common mute first shows that the sound mute alone leaves the music unmuted.
    impl->SetSoundMute(true);
    EXPECT_FALSE(impl->MusicSource()->mute());
    EXPECT_TRUE(impl->audioSources()[1]->mute());
    impl->SetSoundVolume(0.5f);
    EXPECT_FLOAT_EQ(impl->audioSources()[2]->volume(), 0.5f);
    EXPECT_FLOAT_EQ(impl->MusicSource()->volume(), 0.3f);
}

TEST_F(AudioTest, MusicPlaysPausesAndStopsOnTheFirstSource) {
    AudioPlayerImpl* impl = AudioPlayer::Impl();
    impl->PlayMusic(layer->Shared("Music/battle"));
    EXPECT_TRUE(impl->MusicIsPlaying());
    impl->PauseMusic();
    EXPECT_FALSE(impl->MusicIsPlaying());
    impl->UnPauseMusic();
    EXPECT_TRUE(impl->MusicIsPlaying());
    impl->StopMusic();
    EXPECT_FALSE(impl->MusicIsPlaying());
    // Stopping also lets go of the clip, where a pause can be resumed.
    EXPECT_EQ(impl->MusicSource()->clip(), nullptr);
}

}  // namespace
}  // namespace audio_test
