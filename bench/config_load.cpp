// The whole configuration table load (descramble, parse, index into the holders) over the sample content
// grown to about 20 MB, beside a bare Boost.JSON parse of the same JSON bytes: the floor a loader on that
// library can reach. Both report bytes per second over the plain JSON text, so their ratio is the
// loader's cost over parsing alone.
//
// Before the benchmarks proper, the process's first loads in a row (--loads=N, 100 unless told; 0 leaves
// them out), each beside a bare parse timed just before it: the ratio of the first load and of the last
// shows whether a load slows down with the ones before it (a growing or fragmented heap, a cache that
// fills). The sample content as it ships is loaded the same way after them.
//
// The content is grown by repeating the rows of every JSON table with their keys moved out of each
// other's way, and every table but "language" and "_hot_res_info" is stored scrambled, as a shipped
// build stores them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// The tables as they ship, unchanged.
std::vector<Table> SampleTables(size_t& jsonBytes) {
    const std::u16string key = engine::Utf8ToUtf16(GameConst::GetDK());
    std::vector<Table> tables;
    jsonBytes = 0;
    for (const auto& entry : fs::directory_iterator(ContentDir() / "Config_QUILLON")) {
        Table t{entry.path().stem().string(), PlainText(entry.path(), key)};
        if (t.key != "language") jsonBytes += t.plain.size();
        tables.push_back(std::move(t));
    }
    return tables;
}

// What the loader finds stored: every table but "language" and "_hot_res_info" scrambled.
ConfigContentDic Stored(const std::vector<Table>& tables) {
    ConfigContentDic stored(64);
    const std::u16string key = engine::Utf8ToUtf16(GameConst::GetDK());
    for (const Table& t : tables) {
        const std::u16string plain = engine::Utf8ToUtf16(t.plain);
        const bool scrambled = t.key != "language" && t.key != "_hot_res_info";
        stored.insert_or_assign(t.key, scrambled ? CodingUtil::CharXorEncrypt(plain, key) : plain);
    }
    return stored;
}

struct Content {
    std::vector<Table> tables;
    size_t jsonBytes = 0;
    ConfigContentDic stored{64};
};

struct Fixture {
    engine::Engine engine;
    Content grown;
    Content sample;
    std::unique_ptr<DataInitializer> loader;

    Fixture() {
        engine::Debug::SetEcho(false);
        if (!engine::AssetCatalog::Initialize(ContentDir().string()))
            std::fprintf(stderr, "no content catalog\n");
        grown.tables = GrownTables(grown.jsonBytes);
        grown.stored = Stored(grown.tables);
        sample.tables = SampleTables(sample.jsonBytes);
        sample.stored = Stored(sample.tables);
        loader = std::make_unique<DataInitializer>();
        loader->PreinitConfig();
        loader->DK = GameConst::GetDK();
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BareParse(const Content& c) {
    for (const Table& t : c.tables) {
        if (t.key == "language") continue;
        bj::value doc = bj::parse(t.plain);
        benchmark::DoNotOptimize(doc);
    }
}

// The stored texts handed over untimed, as the asset layer hands them; false when the load failed.
bool Load(Fixture& f, const Content& c, benchmark::State& state) {
    state.PauseTiming();
    f.loader->contentDic = c.stored;
    state.ResumeTiming();
    return f.loader->ParseStoredTexts();
}

int64_t Rows(const Fixture& f) {
    int64_t rows = 0;
    for (const ConfigTableReport& t : f.loader->result().tables) rows += t.rows > 0 ? t.rows : 0;
    return rows;
}

void BM_TableLoad(benchmark::State& state, Content Fixture::*content) {
    Fixture& f = Shared();
    const Content& c = f.*content;
    for (auto _ : state) {
        if (!Load(f, c, state)) {
            state.SkipWithError(("the load failed: " + f.loader->result().reason).c_str());
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(c.jsonBytes));
    state.counters["MiB"] = static_cast<double>(c.jsonBytes) / (1024.0 * 1024.0);
    state.counters["rows"] = static_cast<double>(Rows(f));
}
BENCHMARK_CAPTURE(BM_TableLoad, grown, &Fixture::grown)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_TableLoad, sample, &Fixture::sample)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_BareBoostJsonParse(benchmark::State& state, Content Fixture::*content) {
    Fixture& f = Shared();
    const Content& c = f.*content;
    for (auto _ : state) BareParse(c);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(c.jsonBytes));
    state.counters["MiB"] = static_cast<double>(c.jsonBytes) / (1024.0 * 1024.0);
}
BENCHMARK_CAPTURE(BM_BareBoostJsonParse, grown, &Fixture::grown)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_BareBoostJsonParse, sample, &Fixture::sample)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0);

// Loads in a row, each timed beside a bare parse of the same bytes run just before it; their ratio (bare
// parse time over load time: the load's speed as a share of the parse's) by load, first to last.
struct InARow {
    std::vector<double> loadMs;
    std::vector<double> parseMs;
    std::string error;

    double Ratio(size_t i) const { return parseMs[i] / loadMs[i]; }
    // The median ratio of loads [from, to).
    double MedianRatio(size_t from, size_t to) const {
        std::vector<double> ratios;
        for (size_t i = from; i < to && i < loadMs.size(); ++i) ratios.push_back(Ratio(i));
        return benchsupport::RunsByName::Median(ratios);
    }
};

InARow LoadInARow(Fixture& f, const Content& c, int loads) {
    InARow run;
    // The floor's own first run meets a heap the process has not grown yet; once run, it is steady.
    BareParse(c);
    for (int i = 0; i < loads; ++i) {
        Clock::time_point start = Clock::now();
        BareParse(c);
        run.parseMs.push_back(MsSince(start));
        f.loader->contentDic = c.stored;
        start = Clock::now();
        const bool ok = f.loader->ParseStoredTexts();
        run.loadMs.push_back(MsSince(start));
        if (!ok) {
            run.error = "load " + std::to_string(i + 1) + " failed: " + f.loader->result().reason;
            break;
        }
    }
    return run;
}

void ReportInARow(const char* what, const Content& c, const InARow& run) {
    if (!run.error.empty()) {
        std::printf("%s: %s\n", what, run.error.c_str());
        return;
    }
    const size_t n = run.loadMs.size();
    if (n == 0) return;
    const size_t tenth = std::max<size_t>(1, n / 10);
    std::printf("%s (%.1f MiB of JSON), %zu loads in a row, each beside a bare parse just before it:\n", what,
                static_cast<double>(c.jsonBytes) / (1024.0 * 1024.0), n);
    std::printf("  load 1: %.2f ms against a bare parse of %.2f ms: the load runs at %.2f of the bare parse\n",
                run.loadMs[0], run.parseMs[0], run.Ratio(0));
    std::printf("  load %zu: %.2f ms against a bare parse of %.2f ms: the load runs at %.2f of the bare parse\n",
                n, run.loadMs[n - 1], run.parseMs[n - 1], run.Ratio(n - 1));
    std::printf("  median ratio of loads 1-%zu: %.2f, of loads %zu-%zu: %.2f; load %zu took %.2f of load 1's time\n",
                tenth, run.MedianRatio(0, tenth), n - tenth + 1, n, run.MedianRatio(n - tenth, n), n,
                run.loadMs[n - 1] / run.loadMs[0]);
    // The medians by tenth, to show a trend the first and last alone would hide.
    std::printf("  by tenth, median load ms / bare parse ms:");
    for (size_t from = 0; from < n; from += tenth) {
        const size_t to = std::min(n, from + tenth);
        std::vector<double> l(run.loadMs.begin() + from, run.loadMs.begin() + to);
        std::vector<double> p(run.parseMs.begin() + from, run.parseMs.begin() + to);
        std::printf(" %.1f/%.1f", benchsupport::RunsByName::Median(l), benchsupport::RunsByName::Median(p));
    }
    std::printf("\n");
}

// Takes "--loads=N" off the command line; 100 when it is not there.
int TakeLoadsFlag(int& argc, char** argv) {
    int loads = 100;
    constexpr std::string_view kFlag = "--loads=";
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (arg.starts_with(kFlag))
            loads = std::max(0, std::atoi(argv[i] + kFlag.size()));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return loads;
}

}  // namespace

int main(int argc, char** argv) {
    const int loads = TakeLoadsFlag(argc, argv);
    if (loads > 0) {
        Fixture& f = Shared();
        // The grown content first: its first load is the process's first.
        const InARow grown = LoadInARow(f, f.grown, loads);
        // A fresh loader for the sample, so its first load does not free the grown content's rows.
        f.loader->UnregisterHolders();
        f.loader = std::make_unique<DataInitializer>();
        f.loader->PreinitConfig();
        f.loader->DK = GameConst::GetDK();
        const InARow sample = LoadInARow(f, f.sample, loads);
        ReportInARow("grown content", f.grown, grown);
        ReportInARow("sample content", f.sample, sample);
        std::fflush(stdout);
    }
    benchsupport::RunsByName reporter;
    if (!reporter.RunAll(argc, argv)) return 1;
    for (const char* content : {"grown", "sample"}) {
        const std::string loadRun = std::string("BM_TableLoad/") + content;
        const std::string parseRun = std::string("BM_BareBoostJsonParse/") + content;
        const double load = reporter.Counter(loadRun, "bytes_per_second");
        const double parse = reporter.Counter(parseRun, "bytes_per_second");
        if (load <= 0.0 || parse <= 0.0) continue;
        constexpr double kMiB = 1024.0 * 1024.0;
        std::printf(
            "%s content: table load %.1f MiB/s, bare parse %.1f MiB/s (medians of %zu and %zu repetitions): "
            "the load runs at %.2f of the bare parse\n",
            content, load / kMiB, parse / kMiB, reporter.Repetitions(loadRun), reporter.Repetitions(parseRun),
            load / parse);
    }
    return 0;
}
