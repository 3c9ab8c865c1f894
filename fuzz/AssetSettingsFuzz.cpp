// The asset layer's settings file as the content (or a hot update) brings it, read the way the start-up
// does: fetched from where the catalog found it and taken as the catalog locations, which then resolve to
// the remote, cached and packaged catalog paths. A bad file gives an error line and no settings; a crash,
// a hang or a throw is a fault.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/AAResources.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "foundation/CoroutineStarter.h"
#include "ScratchFolder.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ScratchFolder scratch("aa");
    static const fs::path file = [] {
        fs::create_directories(scratch.path() / "aa");
        return scratch.path() / "aa" / "settings.json";
    }();
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        engine::Engine engine;
        engine::Application::SetStreamingAssetsPath(file.parent_path().parent_path().string());
        engine::Application::SetPersistentDataPath("/data/player");
        AAResources::Reset();
        AAResources::RemotePath = "https://cdn.example/arclane";
        AAResources::settingsLocation = engine::ResourceLocation{"AASettings", file.string(), "text", {}};
        engine::Coroutine load = CoroutineStarter::StartCoroutine(AAResources::LoadSettings());
        // The file is fetched on the web layer's own thread.
        while (load.IsRunning()) {
            engine.Step(1.0f / 60.0f);
            if (load.IsRunning()) std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        std::string hashPath;
        for (auto key : {AAResources::CatalogKey::RemoteCatalogHash, AAResources::CatalogKey::CachedCatalogHash,
                         AAResources::CatalogKey::PackagedCatalog})
            (void)AAResources::GetCatalogPath(key, hashPath);
        AAResources::Reset();
    }
    return 0;
}
