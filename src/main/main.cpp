// arclane: the headless game. It runs whatever the system can do so far and says what it ran.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/path/PathCreator.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UITypes.h"
#include "foundation/GlobalEventDetector.h"
#include "foundation/Settings.h"
#include "main/Options.h"

namespace {

void RegisterEngineTypes() {
    engine::RegisterRenderTypes();
    engine::RegisterCameraTypes();
    engine::RegisterAudioTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterPathTypes();
    engine::RegisterUITypes();
}

}  // namespace

int main(int argc, char** argv) {
    arclane::Options options;
    std::string error;
    if (!arclane::ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "arclane: %s\n\n%s", error.c_str(), arclane::Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(arclane::Usage().c_str(), stdout);
        return 0;
    }
    if (options.seed) engine::Random::InitState(*options.seed);

    std::filesystem::path dataFolder =
        options.data.empty() ? engine::PlayerPrefs::DefaultDataFolder() : std::filesystem::path(options.data);
    engine::Application::SetPersistentDataPath(dataFolder.string());
    engine::Application::SetStreamingAssetsPath(options.content);
    engine::Application::SetDataPath(options.content);
    std::string settingsFile =
        options.settings.empty() ? (dataFolder / std::string(Settings::kFileName)).string() : options.settings;
    Settings::Load(settingsFile);

    engine::Engine engine;
    RegisterEngineTypes();
    engine::PlayerPrefs::Open(dataFolder);

    if (!engine::AssetCatalog::Initialize(options.content)) {
        std::fprintf(stderr, "arclane: cannot read the content catalog of %s\n", options.content.c_str());
        return 1;
    }
    std::printf("arclane: %s\n", engine::AssetCatalog::Describe().c_str());
    int32_t broken = engine::AssetCatalog::CheckContent();
    if (broken > 0) std::printf("arclane: %d assets of the content failed to load (see the error lines)\n", broken);

    GlobalEventDetector::Init();
    engine.SendApplicationFocus(true);
    engine.SendApplicationPause(false);

    engine.Run(options.frames, options.dt);
    engine.SendApplicationQuit();

    std::printf("arclane: ran the frame loop headless: %d frames of %.6f s (%.3f s of game time)\n",
                static_cast<int>(engine.frame()), static_cast<double>(options.dt), engine.time().time);
    std::printf("arclane: objects %zu, components with callbacks %zu\n", engine.ObjectCount(),
                engine.BehaviourCount());
    return engine::Application::exitCode();
}
