/*
 * Shared base for the audio tests: an in-memory asset layer with three clips, and a fixture that
 * installs it before a test runs. The fixture's helpers create an audio manager and, if asked,
 * step its initialisation to the end. The layer owns the clips, and tests read its load counts to
 * tell a cached clip from a new load.
 */
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/AudioManager.h"
#include "foundation/ResourceManager.h"
#include "support/EngineFixture.h"

namespace audio_test {

// An asset layer that knows a few clips by resource name and counts the loads.
class ClipLayer : public Veltrane::IAssetLayer {
public:
    ClipLayer() {
        // The part after the slash becomes the clip name, and a leading M makes the clip long:
        // "Sound/hit" gives hit at 0.25 s, "Music/battle" gives battle at 30 s.
        for (const char* name : {"Sound/hit", "Sound/fire", "Music/battle"})
            clips[name] = std::make_unique<engine::AudioClip>(
                std::string(name).substr(std::string(name).find('/') + 1), name[0] == 'M' ? 30.0f : 0.25f);
    }
    engine::Object* LoadAsset(std::string_view key, const Acceptor& accept, std::string_view) override {
        // Counted before the lookup, so failed loads are included.
        ++loads[std::string(key)];
        auto it = clips.find(std::string(key));
        if (it == clips.end()) return nullptr;
        return accept ? accept(it->second.get()) : it->second.get();
    }
    void UnloadAsset(const engine::Object*) override {}
    engine::Sprite* LoadSpriteFromAtlas(std::string_view, std::string_view) override { return nullptr; }
    bool ContainsKey(std::string_view key) override { return clips.count(std::string(key)) != 0; }

    // The deleter does nothing because the map owns the clip; the pointer must not be used once
    // the layer is gone. An unknown key throws std::out_of_range from at().
    std::shared_ptr<engine::AudioClip> Shared(const std::string& key) {
        return std::shared_ptr<engine::AudioClip>(clips.at(key).get(), [](engine::AudioClip*) {});
    }
    std::unordered_map<std::string, std::unique_ptr<engine::AudioClip>> clips;
    std::unordered_map<std::string, int> loads;
};

class AudioTest : public testsupport::EngineTest {
protected:
    // Preferences and the play log are reached through static calls, so they are emptied here to
    // keep one test's entries out of the next.
    void SetUp() override {
        EngineTest::SetUp();
        layer = std::make_shared<ClipLayer>();
        Veltrane::ResourceManager::SetAssetLayer(layer);
        engine::PlayerPrefs::DeleteAll();
        engine::AudioPlayLog::Clear();
    }
    Veltrane::AudioManager* MakeManager() {
        return engine::GameObject::Create("AudioManager")->AddComponent<Veltrane::AudioManager>();
    }
    // Gives the routine at most 100 steps. A failing ASSERT leaves just this function, so the
    // caller still goes on.
    void Run(engine::MonoBehaviour* on, engine::Routine routine) {
        engine::Coroutine c = on->StartCoroutine(std::move(routine));
        for (int i = 0; i < 100 && c.IsRunning(); ++i) Step();
        ASSERT_FALSE(c.IsRunning());
    }
    // Fills the pools without a clip table to preload or a progress to report to.
    Veltrane::AudioManager* MakeReadyManager() {
        Veltrane::AudioManager* m = MakeManager();
        Run(m, m->InitAsync(std::nullopt, nullptr, 0));
        return m;
    }
    std::shared_ptr<ClipLayer> layer;
};

}  // namespace audio_test
