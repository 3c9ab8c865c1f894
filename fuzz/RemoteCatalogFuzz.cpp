// A catalog as a content server may send it: the asset catalog reads it (a download that matches its hash
// file is taken as it is). Reading must never throw or crash, and every remote entry it keeps must have a
// file that stays below the catalog's folder and a cache name made only of its MD5 and a plain extension.

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/CatalogIndex.h"
#include "engine/web/HttpRemoteContent.h"
#include "ScratchFolder.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ScratchFolder scratch("catalog");
    if (!scratch.ok()) return 0;
    const fs::path& folder = scratch.path();
    const fs::path file = folder / "catalog.json";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::CatalogIndex assets, resources;
    std::vector<std::string> errors;
    engine::ReadCatalogFile(file, folder, "fuzz", assets, resources, errors);
    for (const engine::CatalogEntry& entry : assets.entries()) {
        if (!entry.IsRemote()) continue;
        if (!engine::IsContainedRelativePath(entry.file) || entry.size < 0) std::abort();
        const std::string name = engine::HttpRemoteContent::CacheFileName(entry);
        if (name.size() < 32 || name.compare(0, 32, entry.md5) != 0) std::abort();
        for (char c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.') std::abort();
    }
    return 0;
}
