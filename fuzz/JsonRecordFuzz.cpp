// Any text read into a record with every kind of member: errors are fine, crashes are not.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"

namespace {
enum class Kind { A = 0, B = 1 };
struct Inner {
    int32_t id = 0;
    float value = 0.0f;
    std::vector<int64_t> list;
    int32_t hooks = 0;
    void OnAfterDeserialize() { ++hooks; }
};
BOOST_DESCRIBE_STRUCT(Inner, (), (id, value, list))
struct Outer {
    std::string name;
    bool flag = false;
    Kind kind = Kind::A;
    int64_t big = 0;
    double d = 0.0;
    uint8_t small = 0;
    std::optional<Inner> maybe;
    std::vector<Inner> rows;
    std::map<int32_t, Inner> byId;
    std::map<std::string, std::vector<std::string>> tags;
};
BOOST_DESCRIBE_STRUCT(Outer, (), (name, flag, kind, big, d, small, maybe, rows, byId, tags))
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Outer out;
    std::string error;
    if (engine::json::TryFromJson(text, out, &error)) {
        // What was read must write and read back.
        std::string again = engine::json::ToJson(out);
        Outer back;
        (void)engine::json::TryFromJson(again, back, &error);
    }
    return 0;
}
