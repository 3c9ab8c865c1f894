// arclane: the headless game. It runs whatever the system can do so far and says what it ran.
#include <cstdio>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "main/Options.h"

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
    engine::Application::SetStreamingAssetsPath(options.content);
    if (!options.data.empty()) engine::Application::SetPersistentDataPath(options.data);

    engine::Engine engine;
    engine.Run(options.frames, options.dt);
    engine.SendApplicationQuit();

    std::printf("arclane: ran the engine frame loop headless: %d frames of %.6f s (%.3f s of game time)\n",
                static_cast<int>(engine.frame()), static_cast<double>(options.dt), engine.time().time);
    std::printf("arclane: objects %zu, components with callbacks %zu; no game content is loaded yet\n",
                engine.ObjectCount(), engine.BehaviourCount());
    return engine::Application::exitCode();
}
