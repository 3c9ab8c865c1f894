// A reply of the game server: decoded (Base64 of gzip with five untrusted characters) and parsed.
#include <cstdint>
#include <exception>
#include <string>

#include "net/ServiceRequest.h"

namespace {
struct Result {
    int32_t energy = 0;
    std::string token;
};
BOOST_DESCRIBE_STRUCT(Result, (), (energy, token))
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        std::string decoded = ServiceRequesterBase::DecompressRespText(text);
        (void)ServiceRequest::ParseResponse<Result>(decoded);
    } catch (const std::exception&) {
    }
    (void)ServiceRequest::ParseResponse<Result>(text);
    (void)ServiceRequest::ParseOpType(text);
    return 0;
}
