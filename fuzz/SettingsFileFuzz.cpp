// A settings file as a user may write it. Loading must never crash or throw; whatever it loads must be
// readable through every getter, and a malformed file leaves the built-in values.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Debug.h"
#include "foundation/Settings.h"

namespace {

const std::filesystem::path& FilePath() {
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("arclane-fuzz-settings-" + std::to_string(::getpid()) + ".json");
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream out(FilePath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Settings::Reset();
    const SettingDef key{"server_key", "built-in", true};
    Settings::Declare(key);
    const bool loaded = Settings::Load(FilePath().string());
    for (const std::string& line : Settings::Describe()) {
        const std::string name = line.substr(0, line.find(" = "));
        (void)Settings::Get(name);
        (void)Settings::GetInt(name, 0);
        (void)Settings::GetBool(name, false);
        // A secret is never shown, whatever the file holds.
        if (Settings::IsSecret(name) && line.find("****") == std::string::npos) std::abort();
    }
    if (!loaded && Settings::Get(key) != "built-in") std::abort();
    Settings::Reset();
    std::filesystem::remove(FilePath());
    return 0;
}
