/*
 * Holds a sound's name and length and derives its sample figures from them; no audio data is kept,
 * so loading and unloading only move the state flag.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Object.h"

namespace engine {

enum class AudioDataLoadState { Unloaded = 0, Loading = 1, Loaded = 2, Failed = 3 };

// A sound: only its name and length matter headless (sources use the length to stop playing).
class AudioClip : public Object {
public:
    AudioClip() = default;
    AudioClip(std::string name, float length) : Object(std::move(name)), length_(length) {}
    static constexpr std::string_view StaticTypeName() { return "AudioClip"; }
    std::string_view GetTypeName() const override { return "AudioClip"; }
    float length() const { return length_; }
    int32_t frequency() const { return 44100; }
    int32_t channels() const { return 2; }
    // Truncates towards zero: a clip of 1.5 seconds gives 66150 samples.
    int32_t samples() const { return static_cast<int32_t>(length_ * 44100.0f); }
    AudioDataLoadState loadState() const { return loadState_; }
    // Succeeds at once, whatever the state was. AudioSource never looks at this state, so an
    // unloaded clip plays just the same.
    bool LoadAudioData() {
        loadState_ = AudioDataLoadState::Loaded;
        return true;
    }
    bool UnloadAudioData() {
        loadState_ = AudioDataLoadState::Unloaded;
        return true;
    }

private:
    float length_ = 0.0f;
    AudioDataLoadState loadState_ = AudioDataLoadState::Unloaded;
};

}  // namespace engine
