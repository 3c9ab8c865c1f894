#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::json {

// Streams JSON text. Compact by default; pretty output puts every member and element on its own line,
// indented by four spaces, and keeps empty containers as "{}" / "[]".
//
// Number forms: integers exactly; floats and doubles in the shortest text that reads back to the same
// bits (0.1f -> 0.1, 3.0f -> 3, -0.0f -> -0.0 so the sign survives a reader that sees "-0" as an
// integer). JSON has no NaN or infinity, so those are written as the strings "NaN", "Infinity" and
// "-Infinity", which the record reader accepts for floating-point members.
class JsonWriter {
public:
    explicit JsonWriter(bool pretty = false) : pretty_(pretty) {}

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // Names the next value inside an object.
    void Key(std::string_view key);

    void Null();
    void Bool(bool value);
    void Int(int64_t value);
    void UInt(uint64_t value);
    void Float(float value);
    void Double(double value);
    void String(std::string_view value);

    const std::string& str() const { return out_; }
    std::string Take() { return std::move(out_); }

private:
    void BeforeValue();
    void NewLine();

    std::string out_;
    std::vector<uint32_t> counts_;  // values written so far in each open container
    bool pretty_ = false;
    bool afterKey_ = false;
};

// Text helpers shared by the writer and the preference store.
void AppendQuoted(std::string& out, std::string_view text);
void AppendFloat(std::string& out, float value);
void AppendDouble(std::string& out, double value);

// The double a parsed document holds for a float written by AppendFloat, so documents built in memory
// serialise the same as text written directly.
double FloatAsWrittenDouble(float value);

}  // namespace engine::json
