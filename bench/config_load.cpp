// The whole configuration table load (descramble, parse, index into the holders) over the sample content
// grown to about 20 MB, beside a bare Boost.JSON parse of the same JSON bytes: the floor a loader on that
// library can reach. Both report bytes per second over the plain JSON text, so their ratio is the
// loader's cost over parsing alone.
//
// The content is grown by repeating the rows of every JSON table with their keys moved out of each
// other's way, and every table but "language" and "_hot_res_info" is stored scrambled, as a shipped
// build stores them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "RunsByName.h"
#include "config/ConfigSeams.h"
#include "config/DataInitializer.h"
#include "config/GameConst.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/text/Utf.h"
#include "foundation/CodingUtil.h"
#include "foundation/GameContext.h"

namespace {

namespace fs = std::filesystem;
namespace bj = boost::json;

constexpr size_t kTargetBytes = 20u * 1024u * 1024u;
// Far above every id of the sample, so the copies never meet.
constexpr int64_t kKeyStride = 1000000;

fs::path ContentDir() {
    if (const char* dir = std::getenv("ARCLANE_SOURCE_DIR")) return fs::path(dir) / "content";
    return fs::path(ARCLANE_BENCH_SOURCE_DIR) / "content";
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The plain text of a stored table: the scrambled ones are UTF-16LE with a byte-order mark.
std::string PlainText(const fs::path& path, const std::u16string& key) {
    const std::string bytes = ReadFile(path);
    if (bytes.size() < 2 || static_cast<uint8_t>(bytes[0]) != 0xFF || static_cast<uint8_t>(bytes[1]) != 0xFE)
        return bytes;
    std::u16string units;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        units.push_back(static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) |
                                              (static_cast<uint8_t>(bytes[i + 1]) << 8)));
    return engine::Utf16ToUtf8(CodingUtil::CharXorDecrypt(units, key).value_or(units));
}

struct Table {
    std::string key;
    std::string plain;
};

// One copy of a table's rows with the members every holder keys on moved by copy * kKeyStride.
void AppendCopy(const std::string& key, const bj::array& rows, int64_t copy, bj::array& out) {
    for (const bj::value& row : rows) {
        bj::value moved = row;
        if (bj::object* members = moved.if_object()) {
            for (const char* name : {"id", "day", "productId"}) {
                bj::value* v = members->if_contains(name);
                if (v != nullptr && v->is_int64() &&
                    !(std::string(name) == "productId" && v->as_int64() <= 0))
                    *v = v->as_int64() + copy * kKeyStride;
            }
            if (key == "user_level_config")
                if (bj::value* level = members->if_contains("level"); level && level->is_int64())
                    *level = level->as_int64() + copy * kKeyStride;
            // A repeated third-store id is logged for every row; keep them apart too.
            if (bj::value* store = members->if_contains("tamrik_android_product_id");
                store && store->is_string())
                *store = std::string(store->as_string().c_str()) + "_" + std::to_string(copy);
        }
        out.push_back(std::move(moved));
    }
}

std::vector<Table> GrownTables(size_t& jsonBytes) {
    const std::u16string key = engine::Utf8ToUtf16(GameConst::GetDK());
    std::vector<Table> tables;
    // The rows are written back compact, so one copy is measured in that form.
    size_t copyBytes = 0;
    for (const auto& entry : fs::directory_iterator(ContentDir() / "Config_QUILLON")) {
        Table t{entry.path().stem().string(), PlainText(entry.path(), key)};
        const bool grown =
            entry.path().extension() != ".csv" && t.key != "_hot_res_info" && t.key != "game_base_config";
        if (grown) copyBytes += bj::serialize(bj::parse(t.plain)).size();
        tables.push_back(std::move(t));
    }
    const int64_t copies = static_cast<int64_t>(kTargetBytes / copyBytes) + 1;
    jsonBytes = 0;
    for (Table& t : tables) {
        // The CSV language table stays as it is (a few kilobytes; its cells may span lines).
        if (t.key == "language") continue;
        bj::value doc = bj::parse(t.plain);
        bj::object* object = doc.if_object();
        if (t.key == "_hot_res_info" || t.key == "game_base_config" || object == nullptr ||
            !object->contains("array")) {
            jsonBytes += t.plain.size();
            continue;
        }
        const bj::array rows = object->at("array").as_array();
        bj::array grown;
        for (int64_t c = 0; c < copies; ++c) AppendCopy(t.key, rows, c, grown);
        (*object)["array"] = std::move(grown);
        t.plain = bj::serialize(doc);
        jsonBytes += t.plain.size();
    }
    return tables;
}

struct Fixture {
    engine::Engine engine;
    std::vector<Table> tables;
    size_t jsonBytes = 0;
    ConfigContentDic stored{64};
    std::unique_ptr<DataInitializer> loader;

    Fixture() {
        engine::Debug::SetEcho(false);
        if (!engine::AssetCatalog::Initialize(ContentDir().string()))
            std::fprintf(stderr, "no content catalog\n");
        tables = GrownTables(jsonBytes);
        const std::u16string key = engine::Utf8ToUtf16(GameConst::GetDK());
        for (const Table& t : tables) {
            const std::u16string plain = engine::Utf8ToUtf16(t.plain);
            const bool scrambled = t.key != "language" && t.key != "_hot_res_info";
            stored.insert_or_assign(t.key, scrambled ? CodingUtil::CharXorEncrypt(plain, key) : plain);
        }
        loader = std::make_unique<DataInitializer>();
        loader->PreinitConfig();
        loader->DK = GameConst::GetDK();
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void BM_TableLoad(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) {
        state.PauseTiming();
        f.loader->contentDic = f.stored;
        state.ResumeTiming();
        if (!f.loader->ParseStoredTexts()) {
            state.SkipWithError(("the load failed: " + f.loader->result().reason).c_str());
            break;
        }
    }
    int64_t rows = 0;
    for (const ConfigTableReport& t : f.loader->result().tables) rows += t.rows > 0 ? t.rows : 0;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(f.jsonBytes));
    state.counters["MiB"] = static_cast<double>(f.jsonBytes) / (1024.0 * 1024.0);
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_TableLoad)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_BareBoostJsonParse(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) {
        for (const Table& t : f.tables) {
            if (t.key == "language") continue;
            bj::value doc = bj::parse(t.plain);
            benchmark::DoNotOptimize(doc);
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(f.jsonBytes));
    state.counters["MiB"] = static_cast<double>(f.jsonBytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_BareBoostJsonParse)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    benchsupport::RunsByName reporter;
    if (!reporter.RunAll(argc, argv)) return 1;
    const double load = reporter.Counter("BM_TableLoad", "bytes_per_second");
    const double parse = reporter.Counter("BM_BareBoostJsonParse", "bytes_per_second");
    if (load > 0.0 && parse > 0.0) {
        constexpr double kMiB = 1024.0 * 1024.0;
        std::printf(
            "table load %.1f MiB/s, bare parse %.1f MiB/s (medians of %zu and %zu repetitions): the load "
            "runs at %.2f of the bare parse\n",
            load / kMiB, parse / kMiB, reporter.Repetitions("BM_TableLoad"),
            reporter.Repetitions("BM_BareBoostJsonParse"), load / parse);
    }
    return 0;
}
