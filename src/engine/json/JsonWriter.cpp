#include "engine/json/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace engine::json {
namespace {

// Non-finite values have no JSON number form; returns true when one was written.
template <class F>
bool AppendSpecial(std::string& out, F value) {
    if (std::isnan(value)) {
        out += "\"NaN\"";
        return true;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
        return true;
    }
    if (value == 0) {
        // "-0" would come back as the integer 0 and lose the sign.
        out += std::signbit(value) ? "-0.0" : "0";
        return true;
    }
    return false;
}

// The reader turns number text into the nearest double and then into a float. For a handful of floats
// the shortest text lands a double exactly between two floats and the second rounding goes the wrong
// way, so the written text is checked against that path.
bool ReadsBackAsFloat(const char* first, const char* last, float value) {
    double d = 0.0;
    auto [ptr, ec] = std::from_chars(first, last, d);
    if (ec != std::errc() || ptr != last) return false;
    float back = static_cast<float>(d);
    return std::memcmp(&back, &value, sizeof value) == 0;
}

// Shortest text of a finite non-zero float that survives the reader; returns its end in buf.
char* FormatFloat(char* buf, char* end, float value) {
    auto r = std::to_chars(buf, end, value);
    if (ReadsBackAsFloat(buf, r.ptr, value)) return r.ptr;
    for (int precision = 8; precision <= 17; ++precision) {
        r = std::to_chars(buf, end, value, std::chars_format::general, precision);
        if (ReadsBackAsFloat(buf, r.ptr, value)) break;
    }
    return r.ptr;
}

}  // namespace

void AppendQuoted(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    size_t run = 0;  // start of the pending run of bytes that need no escape
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(text.data() + run, i - run);
        run = i + 1;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
                break;
        }
    }
    out.append(text.data() + run, text.size() - run);
    out += '"';
}

void AppendFloat(std::string& out, float value) {
    if (AppendSpecial(out, value)) return;
    char buf[64];
    out.append(buf, FormatFloat(buf, buf + sizeof buf, value));
}

void AppendDouble(std::string& out, double value) {
    if (AppendSpecial(out, value)) return;
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr);
}

double FloatAsWrittenDouble(float value) {
    if (!std::isfinite(value) || value == 0) return static_cast<double>(value);
    char buf[64];
    char* last = FormatFloat(buf, buf + sizeof buf, value);
    double d = static_cast<double>(value);
    std::from_chars(buf, last, d);
    return d;
}

void JsonWriter::NewLine() {
    out_ += '\n';
    out_.append(counts_.size() * 4, ' ');
}

void JsonWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (counts_.empty()) return;
    if (counts_.back()++ > 0) out_ += ',';
    if (pretty_) NewLine();
}

void JsonWriter::BeginObject() {
    BeforeValue();
    out_ += '{';
    counts_.push_back(0);
}

void JsonWriter::EndObject() {
    bool any = !counts_.empty() && counts_.back() > 0;
    if (!counts_.empty()) counts_.pop_back();
    if (pretty_ && any) NewLine();
    out_ += '}';
}

void JsonWriter::BeginArray() {
    BeforeValue();
    out_ += '[';
    counts_.push_back(0);
}

void JsonWriter::EndArray() {
    bool any = !counts_.empty() && counts_.back() > 0;
    if (!counts_.empty()) counts_.pop_back();
    if (pretty_ && any) NewLine();
    out_ += ']';
}

void JsonWriter::Key(std::string_view key) {
    BeforeValue();
    AppendQuoted(out_, key);
    out_ += pretty_ ? ": " : ":";
    afterKey_ = true;
}

void JsonWriter::Null() {
    BeforeValue();
    out_ += "null";
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    out_ += value ? "true" : "false";
}

void JsonWriter::Int(int64_t value) {
    BeforeValue();
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    out_.append(buf, r.ptr);
}

void JsonWriter::UInt(uint64_t value) {
    BeforeValue();
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    out_.append(buf, r.ptr);
}

void JsonWriter::Float(float value) {
    BeforeValue();
    AppendFloat(out_, value);
}

void JsonWriter::Double(double value) {
    BeforeValue();
    AppendDouble(out_, value);
}

void JsonWriter::String(std::string_view value) {
    BeforeValue();
    AppendQuoted(out_, value);
}

}  // namespace engine::json
