/*
 * Checks that a director enters the playing state only once it has been given an asset, and that
 * disabling it brings it back to Paused.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/PlayableDirector.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

class PlayableDirectorTest : public testsupport::EngineTest {};

TEST_F(PlayableDirectorTest, PlaysOnlyWithAnAssetAndStopsWhenDisabled) {
    auto* d = GameObject::Create("director")->AddComponent<PlayableDirector>();
    EXPECT_EQ(d->state(), PlayState::Paused);  // play on awake without an asset
    d->Play();
    EXPECT_EQ(d->playCount(), 0);
    d->Play(std::make_shared<PlayableAsset>("intro", 2.5));
    EXPECT_EQ(d->state(), PlayState::Playing);
    EXPECT_DOUBLE_EQ(d->duration(), 2.5);
    d->SetTime(1.0);
    // Play without an argument reuses the asset from the earlier call and rewinds from 1.0 to 0.0,
    // counting as the second start.
    d->Play();
    EXPECT_DOUBLE_EQ(d->time(), 0.0);
    EXPECT_EQ(d->playCount(), 2);
    d->SetEnabled(false);
    EXPECT_EQ(d->state(), PlayState::Paused);
}

}  // namespace
