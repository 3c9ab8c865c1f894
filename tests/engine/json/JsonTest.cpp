/*
 * Checks the functions that work on boost::json values and raw text. Parse throws JsonError on bad
 * input, while TryParse returns false, fills in a message and leaves the target value alone; both
 * take options for strictness, depth and storage. The Get functions read one member of an object
 * and return a fallback when it is missing or of the wrong kind. AppendQuoted and AppendDouble add
 * escaped strings and numbers to the end of a string.
 */
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <charconv>
#include <limits>
#include <string>

#include "engine/json/Json.h"
#include "engine/json/JsonWriter.h"

namespace {

namespace bj = boost::json;
using engine::json::JsonError;
using engine::json::Parse;
using engine::json::Serialize;
using engine::json::TryParse;

TEST(Json, ParseAndSerializeKeepMembersInOrder) {
    const std::string text = R"({"type":3,"config":{"b":[1,2.5,"x",null,true]},"id":"12","a":{}})";
    bj::value v = Parse(text);
    EXPECT_EQ(Serialize(v), text);
    EXPECT_EQ(Serialize(Parse("[]"), true), "[]");
    EXPECT_EQ(Serialize(Parse(R"({"a":[1,{"b":2}]})"), true),
              "{\n    \"a\": [\n        1,\n        {\n            \"b\": 2\n        }\n    ]\n}");
}

TEST(Json, FractionalNumbersAreReadToTheNearestDouble) {
    // These are hard rounding cases. 9007199254740993.0 lies exactly between two doubles and goes
    // to the even one, 9007199254740992; the long 1.000... text lies just under the midpoint above
    // 1 and must give 1. The last number is too large for a 64-bit integer and so becomes a
    // double.
    for (const char* text :
         {"0.1", "2.2250738585072014e-308", "4.9e-324", "1.7976931348623157e308", "0.30000000000000004",
          "9007199254740993.0", "1.00000000000000011102230246251565404", "123456789012345678901234567890"}) {
        double expected = 0.0;
        // from_chars rounds to the nearest double and serves as the reference.
        std::from_chars(text, text + std::strlen(text), expected);
        bj::value v = Parse(text);
        ASSERT_TRUE(v.is_double()) << text;
        EXPECT_EQ(v.get_double(), expected) << text;
        // to_number accepts integer and double values, so it still works if the written text has
        // no fraction and is parsed as an integer.
        EXPECT_EQ(Parse(Serialize(v)).to_number<double>(), expected) << text;
    }
}

// A document parsed into a storage of its own is handed back on it, not copied to the default heap
// (a table of megabytes copied node by node costs as much as a good part of its parse).
TEST(Json, ADocumentParsedIntoAStorageStaysOnIt) {
    engine::json::ParseOptions options;
    options.storage = bj::make_shared_resource<bj::monotonic_resource>();
    const bj::value v = Parse(R"({"array":[{"id":1,"name":"a name long enough to leave the value"}]})", options);
    // Compares the storage itself, not the content; a copy on the default heap would be equal in
    // content but fail here and in the nested checks.
    EXPECT_EQ(v.storage(), options.storage);
    const bj::array& rows = v.at("array").as_array();
    EXPECT_EQ(rows.storage(), options.storage);
    EXPECT_EQ(rows.at(0).at("name").as_string().storage(), options.storage);
    EXPECT_EQ(v, Parse(R"({"array":[{"id":1,"name":"a name long enough to leave the value"}]})"));

    // TryParse fills a value that keeps its own storage.
    bj::value out;
    ASSERT_TRUE(TryParse(R"({"a":[1]})", out, nullptr, options));
    // A boost::json value keeps the storage it was constructed with, so the result is copied over
    // to the default one.
    EXPECT_EQ(out.storage().get(), bj::storage_ptr().get());
    EXPECT_EQ(out, Parse(R"({"a":[1]})"));
}

TEST(Json, ErrorsCarryThePositionAndTheReadersReason) {
    std::string error;
    bj::value v = 5;
    EXPECT_FALSE(TryParse("[1,\n 2,,3]", v, &error));
    EXPECT_EQ(error.rfind("malformed JSON at line 2, column 4: ", 0), 0u) << error;
    EXPECT_EQ(v, bj::value(5));
    // A complete value followed by more text is rejected, and so is a string that breaks off
    // inside a UTF-8 character.
    EXPECT_THROW(Parse("{\"a\":1}{"), JsonError);
    EXPECT_THROW(Parse("\"caf\xC3\""), JsonError);

    engine::json::ParseOptions lenient;
    lenient.allowInvalidUtf8 = true;
    lenient.allowComments = true;
    lenient.allowTrailingCommas = true;
    EXPECT_EQ(Parse("[\"caf\xC3\" /* note */,]", lenient).as_array()[0].as_string(), "caf\xC3");

    // Depth counts nested arrays: two levels are still allowed at a limit of 2, the third is not.
    lenient.maxDepth = 2;
    EXPECT_NO_THROW(Parse("[[1]]", lenient));
    EXPECT_THROW(Parse("[[[1]]]", lenient), JsonError);
}

TEST(Json, AccessorsGiveTheFallbackUnlessTheMemberConvertsExactly) {
    bj::value doc = Parse(R"({"i": 7, "d": 7.0, "h": 7.5, "big": 3000000000, "s": "12", "f": 0.25,)"
                          R"( "b": true, "n": null, "o": {"x": 1}, "a": [1]})");
    using engine::json::GetInt;
    EXPECT_EQ(GetInt(doc, "i", -1), 7);
    // 7.0 is whole and converts, while 7.5, 3000000000, which exceeds a 32-bit int, and the string
    // "12" all give the fallback.
    EXPECT_EQ(GetInt(doc, "d", -1), 7);
    EXPECT_EQ(GetInt(doc, "h", -1), -1);
    EXPECT_EQ(GetInt(doc, "big", -1), -1);
    EXPECT_EQ(GetInt(doc, "s", -1), -1);
    EXPECT_EQ(GetInt(doc, "missing", -1), -1);
    // A document that is not an object has no members, so it gives the fallback as well.
    EXPECT_EQ(GetInt(bj::value(3), "i", -1), -1);
    EXPECT_EQ(engine::json::GetInt64(doc, "big"), 3000000000LL);
    EXPECT_EQ(engine::json::GetFloat(doc, "f"), 0.25f);
    EXPECT_EQ(engine::json::GetDouble(doc, "i"), 7.0);
    EXPECT_TRUE(engine::json::GetBool(doc, "b"));
    EXPECT_TRUE(engine::json::GetBool(doc, "i", true));
    EXPECT_EQ(engine::json::GetString(doc, "s"), "12");
    EXPECT_EQ(engine::json::GetString(doc, "n", "none"), "none");
    ASSERT_NE(engine::json::GetObject(doc, "o"), nullptr);
    EXPECT_EQ(engine::json::GetObject(doc, "a"), nullptr);
    ASSERT_NE(engine::json::GetArray(doc, "a"), nullptr);
    // Find tells a null member from a missing one: the pointer is valid and the value is null.
    EXPECT_EQ(engine::json::Find(doc, "n")->kind(), bj::kind::null);
}

TEST(JsonWriter, EscapesOnlyWhatJsonRequires) {
    std::string out;
    engine::json::AppendQuoted(out, std::string("a\"b\\c\n\r\t\b\f\x01\x1f\x7f caf\xC3\xA9 \xFF", 21));
    EXPECT_EQ(out, "\"a\\\"b\\\\c\\n\\r\\t\\b\\f\\u0001\\u001f\x7f caf\xC3\xA9 \xFF\"");
    out.clear();
    // The length is given because a string built from the literal alone would end at the zero
    // byte.
    engine::json::AppendQuoted(out, std::string("nul\0byte", 8));
    EXPECT_EQ(out, "\"nul\\u0000byte\"");
}

TEST(JsonWriter, DoublesUseTheShortestExactText) {
    struct Case {
        double value;
        const char* text;
    };
    // Minus zero keeps its sign, whole numbers have no fraction, and values JSON cannot express as
    // numbers are written as quoted names.
    for (const Case& c : {Case{0.1, "0.1"}, Case{3.0, "3"}, Case{-0.0, "-0.0"}, Case{1e300, "1e+300"},
                          Case{std::numeric_limits<double>::quiet_NaN(), "\"NaN\""},
                          Case{-std::numeric_limits<double>::infinity(), "\"-Infinity\""}}) {
        std::string out;
        engine::json::AppendDouble(out, c.value);
        EXPECT_EQ(out, c.text);
    }
}

}  // namespace
