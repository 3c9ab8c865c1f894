// A save of one persisted record, which writes the sample player's whole preference store to disk
// (encode, write a temporary file, flush it, rename it over the store, flush the folder), beside the
// encoding alone. The argument is the number of owned gems added to the player, to show how the cost
// grows with the store: the flushes are a fixed cost per save, the encoding and the write grow with the
// bytes of the store.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "data/CorePrstData.h"
#include "data/DataStorage.h"
#include "data/GemPrstData.h"
#include "data/LocalPrstData.h"
#include "data/PrstDataBase.h"
#include "data/UserAttribute.h"
#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsFormat.h"

namespace {

namespace fs = std::filesystem;

// The records the start-up makes, each saved once, with `gems` owned gems: the player's whole store.
struct SampleStore {
    fs::path folder;
    std::shared_ptr<PrstData::CorePrstData> core;

    explicit SampleStore(int64_t gems)
        : folder(fs::temp_directory_path() / ("arclane-bench-prefs-" + std::to_string(::getpid()))) {
        engine::Debug::SetEcho(false);
        fs::remove_all(folder);
        engine::PlayerPrefs::Open(folder);
        DataStorage::Clear();
        LocalPrstData::PreinitLocalPrstData();
        LocalPrstData::InitLocalPrstData({});
        UserAttribute::Get();  // the pseudo id
        auto gem = DataStorage::GetPart<PrstData::GemPrstData>(std::string(PrstDataKey::GEM));
        for (int64_t i = 0; i < gems; ++i)
            gem->ownedGems.emplace_back("gem-" + std::to_string(i), 0, static_cast<int32_t>(i % 8) + 1, 3);
        for (const std::string& key : DataStorage::Keys()) {
            auto record = DataStorage::GetPart<IPrstData>(key);
            if (record) record->Save();
        }
        core = DataStorage::GetPart<PrstData::CorePrstData>(std::string(PrstDataKey::CORE));
    }
    ~SampleStore() {
        engine::PlayerPrefs::Close();
        DataStorage::Clear();
        UserAttribute::Reset();
        fs::remove_all(folder);
    }
    int64_t StoreBytes() const {
        return static_cast<int64_t>(fs::file_size(folder / std::string(engine::PlayerPrefs::kFileName)));
    }
};

void BM_RecordSave(benchmark::State& state) {
    SampleStore store(state.range(0));
    for (auto _ : state) {
        // A changed record: an unchanged one costs no write at all.
        ++store.core->currLevel;
        store.core->Save();
    }
    state.counters["store_bytes"] = static_cast<double>(store.StoreBytes());
    state.SetBytesProcessed(state.iterations() * store.StoreBytes());
}
// Wall time: the flushes wait for the disk, which CPU time does not count.
BENCHMARK(BM_RecordSave)->Arg(0)->Arg(100)->Arg(1000)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The same record saved with no store open: the record's own text alone, without the store or the file.
void BM_RecordEncodeOnly(benchmark::State& state) {
    SampleStore store(state.range(0));
    engine::PlayerPrefs::Close();
    for (auto _ : state) {
        ++store.core->currLevel;
        store.core->Save();
    }
}
BENCHMARK(BM_RecordEncodeOnly)->Arg(0)->Unit(benchmark::kMicrosecond);

// Encoding the whole store text, the part of a save that grows with the store.
void BM_StoreEncode(benchmark::State& state) {
    SampleStore store(state.range(0));
    std::ifstream in(store.folder / std::string(engine::PlayerPrefs::kFileName), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::prefs::Values values;
    if (!engine::prefs::DecodeStore(text, values).empty()) state.SkipWithError("the store does not decode");
    for (auto _ : state) benchmark::DoNotOptimize(engine::prefs::EncodeStore(values));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_StoreEncode)->Arg(0)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
