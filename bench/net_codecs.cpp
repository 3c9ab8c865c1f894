// Request encoding and reply decoding of the game-server client: bytes per second through the codecs a
// request and its reply pass (AES-CBC + Base64 out; Base64 + gzip inflate + the five-character swap in).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "net/AesCrypt.h"
#include "net/Base64.h"
#include "net/ServiceRequest.h"
#include "net/ZipCompresser.h"

namespace {

std::string SampleJson(size_t approxBytes) {
    std::string s = "{\"opType\":\"UPGRADE_EQUIP\",\"gameID\":\"arclane\",\"token\":\"t\",\"items\":[";
    for (int i = 0; s.size() < approxBytes; ++i) {
        if (i > 0) s += ",";
        s += "{\"id\":" + std::to_string(i) + ",\"count\":3}";
    }
    return s + "]}";
}

const std::vector<uint8_t> kKey(16, 7);
const std::vector<uint8_t> kIv(16, 9);

void BM_EncodeRequest(benchmark::State& state) {
    const std::string body = SampleJson(static_cast<size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(AesCrypt::EncryptStringToBase64(body, kKey, kIv));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(body.size()));
}
BENCHMARK(BM_EncodeRequest)->Arg(512)->Arg(8192);

void BM_DecodeReply(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    const std::string reply = SampleJson(static_cast<size_t>(state.range(0)));
    std::vector<uint8_t> raw(reply.begin(), reply.end());
    std::vector<uint8_t> gz = ZipCompresser::CompressByte(raw);
    std::string wire = Base64::Encode(gz);
    wire.replace(0, 5, "#####");  // the client never trusts the first five characters
    for (auto _ : state) benchmark::DoNotOptimize(ServiceRequesterBase::DecompressRespText(wire));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(reply.size()));
}
BENCHMARK(BM_DecodeReply)->Arg(512)->Arg(65536);

}  // namespace

BENCHMARK_MAIN();
