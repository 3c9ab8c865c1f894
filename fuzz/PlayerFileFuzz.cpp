// The reference game server's player file as a crash, a disk fault or an edit may leave it, read by the
// player store. Loading must never throw or crash: an unreadable file is moved aside and false comes back;
// a readable one is written again at once and that file loads again to the same players.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Debug.h"
#include "server/GameServer.h"
#include "server/PlayerStore.h"
#include "ScratchFolder.h"

namespace fs = std::filesystem;
using testsupport::GameServer;
using testsupport::PlayerStore;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ScratchFolder scratch("players");
    const fs::path& folder = scratch.path();
    const fs::path file = folder / "players.json";
    fs::path aside = file;
    aside += ".unreadable";
    std::error_code ec;
    fs::remove(aside, ec);
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::string error;
    size_t players = 0;
    {
        GameServer server;
        if (!PlayerStore::Load(server, file, error)) {
            if (error.empty() || !fs::exists(aside)) std::abort();
            fs::remove(file, ec);
            return 0;
        }
        players = server.Snapshot().players.size();
    }
    GameServer again;
    if (!PlayerStore::Load(again, file, error)) std::abort();
    if (again.Snapshot().players.size() != players) std::abort();
    fs::remove(file, ec);
    return 0;
}
