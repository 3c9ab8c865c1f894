#pragma once

#include <boost/describe/class.hpp>
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {

// A timeline a director plays: here only its name and length.
class PlayableAsset : public Object {
public:
    PlayableAsset() = default;
    explicit PlayableAsset(std::string name, double duration = 0.0)
        : Object(std::move(name)), duration_(duration) {}
    static constexpr std::string_view StaticTypeName() { return "PlayableAsset"; }
    std::string_view GetTypeName() const override { return "PlayableAsset"; }
    double duration() const { return duration_; }

private:
    double duration_ = 0.0;
};

enum class PlayState { Paused = 0, Playing = 1 };
enum class DirectorWrapMode { Hold = 0, Loop = 1, None = 2 };

// Plays a timeline asset. Nothing is evaluated headless: the asset, the play state, the time and the
// number of starts are what is observed. Play starts the asset from the beginning; a director without
// an asset does not play.
class PlayableDirector : public Behaviour {
    ENGINE_COMPONENT_DECLARED(PlayableDirector)
public:
    PlayableAsset* playableAsset() const { return m_PlayableAsset.get(); }
    const std::shared_ptr<PlayableAsset>& playableAssetShared() const { return m_PlayableAsset; }
    void SetPlayableAsset(std::shared_ptr<PlayableAsset> asset) { m_PlayableAsset = std::move(asset); }

    void Play();
    void Play(std::shared_ptr<PlayableAsset> asset);
    void Pause();
    void Resume();
    // Stops and rewinds.
    void Stop();

    PlayState state() const { return state_; }
    double time() const { return time_; }
    void SetTime(double t) { time_ = t; }
    double duration() const { return m_PlayableAsset ? m_PlayableAsset->duration() : 0.0; }
    int32_t playCount() const { return playCount_; }
    bool playOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool on) { m_PlayOnAwake = on; }
    DirectorWrapMode extrapolationMode() const { return m_ExtrapolationMode; }
    void SetExtrapolationMode(DirectorWrapMode m) { m_ExtrapolationMode = m; }

    std::shared_ptr<PlayableAsset> m_PlayableAsset;
    bool m_PlayOnAwake = true;
    DirectorWrapMode m_ExtrapolationMode = DirectorWrapMode::None;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    PlayState state_ = PlayState::Paused;
    double time_ = 0.0;
    int32_t playCount_ = 0;

    BOOST_DESCRIBE_CLASS(PlayableDirector, (Behaviour), (m_PlayableAsset, m_PlayOnAwake, m_ExtrapolationMode),
                         (), ())
};

}  // namespace engine
