/*
 * Checks how described structs are read from JSON and written back. FromJson starts from a default
 * record, FromJsonOverwrite fills an existing one, and TryFromJson reports failure through its
 * result and a message instead of throwing. Members are matched by name, and errors carry the path
 * to the member that failed. ToValue and FromValue do the same work on boost::json documents
 * without going through text. The last tests cover the hooks that records may define to run after
 * reading and before writing; they share gHookLog, which is set only while a JsonRecordHooks test
 * runs.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "engine/json/JsonRecord.h"

namespace {

using engine::json::FromJson;
using engine::json::FromJsonOverwrite;
using engine::json::FromValue;
using engine::json::JsonError;
using engine::json::ToJson;
using engine::json::ToValue;
using engine::json::TryFromJson;

// The underlying types differ on purpose of the range checks: an enum is read as its integer type,
// so 256 is out of range for Slot because it is stored as uint8_t.
enum class Rank : int32_t { Bronze = 0, Silver = 1, Gold = 2 };
enum class Slot : uint8_t { Head = 0, Body = 1 };

struct Reward {
    int32_t id = 0;
    // The default is 1, not 0, so a test can tell a kept default from a zeroed member.
    int32_t count = 1;
};
BOOST_DESCRIBE_STRUCT(Reward, (), (id, count))

struct Entity {
    int64_t uid = 0;
    std::string name = "unnamed";
};
BOOST_DESCRIBE_STRUCT(Entity, (), (uid, name))

struct Pilot : Entity {
    // Defaults here and below are mostly not zero, so a member that the reader wrongly resets
    // shows up in the checks.
    int32_t level = 1;
    float speed = 2.5f;
    double score = 0.0;
    bool active = true;
    Rank rank = Rank::Silver;
    Slot slot = Slot::Body;
    int8_t tiny = 0;
    uint64_t stamp = 0;
    Reward bonus;
    std::vector<Reward> rewards;
    // vector<bool> gives out proxy objects instead of bool references, so its elements cannot be
    // read in place like those of other vectors.
    std::vector<bool> flags;
    std::array<int32_t, 3> fixed{7, 8, 9};
    std::map<int32_t, std::string> names;
    std::unordered_map<std::string, int32_t> counts;
    // JSON keys are strings, so an enum key is written as its number in quotes: Rank::Gold becomes
    // "2".
    std::map<Rank, int32_t> byRank;
    std::optional<int32_t> limit;
};
// Only members listed here are read and written, in this order after those of the base. A new
// member of Pilot has to be added to the list to appear in JSON.
BOOST_DESCRIBE_STRUCT(Pilot, (Entity),
                      (level, speed, score, active, rank, slot, tiny, stamp, bonus, rewards, flags, fixed,
                       names, counts, byRank, limit))

TEST(JsonRecord, AbsentMembersKeepTheirValuesAndUnknownOnesAreIgnored) {
    Pilot p = FromJson<Pilot>(R"({"level": 4, "mystery": {"deep": [1, 2]}, "bonus": {"id": 3}})");
    EXPECT_EQ(p.level, 4);
    EXPECT_EQ(p.name, "unnamed");
    EXPECT_FLOAT_EQ(p.speed, 2.5f);
    EXPECT_EQ(p.bonus.id, 3);
    EXPECT_EQ(p.bonus.count, 1);  // nested records are read in place
    EXPECT_EQ(p.fixed, (std::array<int32_t, 3>{7, 8, 9}));

    Pilot q;
    q.level = 9;
    q.name = "kept";
    q.rewards = {{1, 1}, {2, 2}};
    // The whole number 4 is accepted for a float member.
    FromJsonOverwrite(R"({"speed": 4, "rewards": [{"id": 5}]})", q);
    EXPECT_EQ(q.level, 9);
    EXPECT_EQ(q.name, "kept");
    EXPECT_FLOAT_EQ(q.speed, 4.0f);
    ASSERT_EQ(q.rewards.size(), 1u);  // lists are replaced, their elements start from defaults
    EXPECT_EQ(q.rewards[0].id, 5);
    EXPECT_EQ(q.rewards[0].count, 1);
}

TEST(JsonRecord, NullKeepsValuesButEmptiesOptionals) {
    Pilot p;
    p.level = 3;
    p.limit = 10;
    p.rewards = {{1, 1}};
    // Null is skipped for numbers, lists and nested records alike; only the optional takes it as a
    // value, namely empty.
    FromJsonOverwrite(R"({"level": null, "rewards": null, "bonus": null, "limit": null})", p);
    EXPECT_EQ(p.level, 3);
    EXPECT_EQ(p.rewards.size(), 1u);
    EXPECT_FALSE(p.limit.has_value());

    // Zero is a real value and must leave the optional set, not empty.
    FromJsonOverwrite(R"({"limit": 0})", p);
    EXPECT_EQ(p.limit, 0);
    FromJsonOverwrite(R"({})", p);
    EXPECT_EQ(p.limit, 0);  // absent leaves it alone
}

TEST(JsonRecord, WritesFieldsInDeclarationOrderWithBasesFirst) {
    Pilot p;
    p.uid = 42;
    p.rewards = {{1, 2}};
    p.flags = {true, false};
    p.names = {{10, "ten"}, {-2, "minus two"}};
    // An unordered_map has no fixed iteration order, so the writer sorts the keys; otherwise the
    // expected text could not be compared. Integer keys come out in numeric order, -2 before 10.
    p.counts = {{"b", 2}, {"a", 1}, {"c", 3}};
    p.byRank = {{Rank::Gold, 5}};
    EXPECT_EQ(ToJson(p),
              R"({"uid":42,"name":"unnamed","level":1,"speed":2.5,"score":0,"active":true,"rank":1,"slot":1,)"
              R"("tiny":0,"stamp":0,"bonus":{"id":0,"count":1},"rewards":[{"id":1,"count":2}],)"
              R"("flags":[true,false],"fixed":[7,8,9],"names":{"-2":"minus two","10":"ten"},)"
              R"("counts":{"a":1,"b":2,"c":3},"byRank":{"2":5},"limit":null})");
}

TEST(JsonRecord, PrettyOutputIndentsByFourSpaces) {
    Reward r{3, 4};
    EXPECT_EQ(ToJson(r, true), "{\n    \"id\": 3,\n    \"count\": 4\n}");
    std::vector<Reward> none;
    // An empty list stays on one line even in pretty mode.
    EXPECT_EQ(ToJson(none, true), "[]");
}

TEST(JsonRecord, RoundTripKeepsEveryKindOfMember) {
    Pilot p;
    p.uid = -7;
    p.name = "quote \" slash \\ line\nbreak tab\t nul\x01 caf\xC3\xA9";
    p.level = -3;
    p.speed = 0.1f;
    p.score = 0.30000000000000004;
    p.active = false;
    p.rank = Rank::Gold;
    p.slot = Slot::Head;
    p.tiny = -128;
    // The largest uint64_t fits neither int64_t nor, exactly, a double, so it must be handled as
    // an unsigned integer all the way through.
    p.stamp = std::numeric_limits<uint64_t>::max();
    p.bonus = {9, 9};
    p.rewards = {{1, 2}, {3, 4}};
    p.flags = {false, true, true};
    p.fixed = {1, 2, 3};
    p.names = {{1, "one"}};
    p.counts = {{"x", 1}};
    p.byRank = {{Rank::Bronze, 3}};
    p.limit = 5;
    std::string text = ToJson(p);
    Pilot back = FromJson<Pilot>(text);
    // Comparing the two texts covers every described member without needing an equality operator
    // on Pilot.
    EXPECT_EQ(ToJson(back), text);
    EXPECT_EQ(back.name, p.name);
    EXPECT_EQ(back.speed, 0.1f);
    EXPECT_EQ(back.score, 0.30000000000000004);
    EXPECT_EQ(back.stamp, p.stamp);
    EXPECT_EQ(back.byRank, p.byRank);

    // Documents built in memory say the same as the text.
    EXPECT_EQ(engine::json::Serialize(ToValue(p)), text);
    EXPECT_EQ(ToJson(FromValue<Pilot>(ToValue(p))), text);
}

TEST(JsonRecord, Int64ExtremesSurvive) {
    struct Case {
        const char* text;
        int64_t expected;
    };
    // 9007199254740993 is 2^53 + 1, which a double would round to 9007199254740992, so integers
    // must not pass through one. A number written with a fraction or exponent is still accepted
    // when it is whole: 1.0e3 reads as 1000.
    for (const Case& c :
         {Case{R"({"uid": 9223372036854775807})", std::numeric_limits<int64_t>::max()},
          Case{R"({"uid": -9223372036854775808})", std::numeric_limits<int64_t>::min()},
          Case{R"({"uid": 9007199254740993})", 9007199254740993LL}, Case{R"({"uid": 1.0e3})", 1000}}) {
        Entity e = FromJson<Entity>(c.text);
        EXPECT_EQ(e.uid, c.expected) << c.text;
        EXPECT_EQ(FromJson<Entity>(ToJson(e)).uid, c.expected) << c.text;
    }
}

TEST(JsonRecord, FloatsRoundTripInTheirShortestForm) {
    struct Case {
        float value;
        const char* written;
    };
    const float denormal = std::numeric_limits<float>::denorm_min();
    // The values include the smallest and largest positive floats, minus zero, which keeps its
    // sign in the text, and 2^24, which is written in full without an exponent.
    for (const Case& c : {Case{0.1f, "0.1"}, Case{3.0f, "3"}, Case{-2.75f, "-2.75"}, Case{-0.0f, "-0.0"},
                          Case{1e20f, "1e+20"}, Case{denormal, "1e-45"},
                          Case{std::numeric_limits<float>::max(), "3.4028235e+38"},
                          // Shortest text that a double-then-float reader would round the wrong way.
                          Case{7.038531e-26f, "7.0385307e-26"}, Case{16777216.0f, "16777216"}}) {
        Pilot p;
        p.speed = c.value;
        std::string text = ToJson(p);
        // The trailing comma in the search string makes the whole number match; without it "3"
        // would also be found in "3.5".
        EXPECT_NE(text.find(std::string("\"speed\":") + c.written + ","), std::string::npos) << text;
        float back = FromJson<Pilot>(text).speed;
        // Compares bits because == treats 0.0f and -0.0f as equal and would miss a lost sign.
        EXPECT_EQ(std::memcmp(&back, &c.value, sizeof back), 0) << c.written;
    }
    EXPECT_EQ(FromJson<Pilot>(R"({"speed": 3})").speed, 3.0f);
    // The largest float itself must be accepted; 1e39 is among the rejected cases further down.
    EXPECT_EQ(FromJson<Pilot>(R"({"speed": 3.4028235e38})").speed, std::numeric_limits<float>::max());
}

TEST(JsonRecord, NonFiniteFloatsTravelAsNamedStrings) {
    Pilot p;
    p.speed = std::numeric_limits<float>::infinity();
    p.score = std::numeric_limits<double>::quiet_NaN();
    std::string text = ToJson(p);
    // JSON has no number for these values, so they are written as strings. The search relies on
    // speed and score being neighbours in the field list.
    EXPECT_NE(text.find(R"("speed":"Infinity","score":"NaN")"), std::string::npos) << text;
    Pilot back = FromJson<Pilot>(text);
    EXPECT_TRUE(std::isinf(back.speed) && back.speed > 0);
    EXPECT_TRUE(std::isnan(back.score));
    // The named strings are the exception: other text, such as "fast", is an error for a float.
    EXPECT_EQ(FromJson<Pilot>(R"({"speed": "-Infinity"})").speed, -std::numeric_limits<float>::infinity());
}

TEST(JsonRecord, EnumsAndIntegerKeyedMapsReadFromNumbersAndText) {
    // Enum values are read from numbers, while map keys arrive as text and are converted to the
    // key type, with a minus sign allowed.
    Pilot p = FromJson<Pilot>(
        R"({"rank": 2, "slot": 0, "names": {"7": "seven", "-1": "minus"}, "byRank": {"0": 4, "2": 6}})");
    EXPECT_EQ(p.rank, Rank::Gold);
    EXPECT_EQ(p.slot, Slot::Head);
    EXPECT_EQ(p.names, (std::map<int32_t, std::string>{{7, "seven"}, {-1, "minus"}}));
    EXPECT_EQ(p.byRank, (std::map<Rank, int32_t>{{Rank::Bronze, 4}, {Rank::Gold, 6}}));
}

struct Catalog {
    engine::OrderedMap<std::string, Reward> byName;
    engine::OrderedMap<int32_t, std::string> byId;
};
BOOST_DESCRIBE_STRUCT(Catalog, (), (byName, byId))

TEST(JsonRecord, InsertionOrderedMapsKeepTheTextOrder) {
    // The keys are deliberately unsorted: a std::map would give -4, 7, 30 instead of 30, -4, 7,
    // and the final text comparison would fail.
    const std::string text = R"({"byName":{"zeta":{"id":1,"count":1},"alpha":{"id":2,"count":5}},)"
                             R"("byId":{"30":"c","-4":"a","7":"b"}})";
    Catalog c = FromJson<Catalog>(text);
    EXPECT_EQ(c.byName.keys(), (std::vector<std::string>{"zeta", "alpha"}));
    EXPECT_EQ(c.byName.at("alpha").count, 5);
    EXPECT_EQ(c.byId.keys(), (std::vector<int32_t>{30, -4, 7}));
    EXPECT_EQ(ToJson(c), text);
}

TEST(JsonRecord, ArraysShorterThanTheFieldKeepTheRest) {
    // Only index 0 is overwritten; 8 and 9 are the defaults. The opposite case, four elements for
    // three places, is an error.
    Pilot p = FromJson<Pilot>(R"({"fixed": [1]})");
    EXPECT_EQ(p.fixed, (std::array<int32_t, 3>{1, 8, 9}));
}

// One bad input with the exact message expected for it: the member path, a colon and the reason.
struct WrongKindCase {
    const char* text;
    const char* message;
};

class JsonRecordWrongKind : public ::testing::TestWithParam<WrongKindCase> {};

// Each case runs through the throwing and the non-throwing call, which must give the same message.
TEST_P(JsonRecordWrongKind, NamesTheMemberPathAndTheReason) {
    const WrongKindCase& c = GetParam();
    try {
        FromJson<Pilot>(c.text);
        FAIL() << "no error for " << c.text;
    } catch (const JsonError& e) {
        EXPECT_STREQ(e.what(), c.message);
    }
    // The marker value shows that a failed read does not reset the caller's record to defaults.
    Pilot untouched;
    untouched.level = 77;
    std::string error;
    EXPECT_FALSE(TryFromJson(c.text, untouched, &error));
    EXPECT_EQ(error, c.message);
    EXPECT_EQ(untouched.level, 77);
}

// The numbers sit just past the limits: 2147483648 is one above int32, -129 one below int8, 256
// one above uint8. In paths a dot leads to a member, [1] to a list element and ["x"] to a map key.
// The last case fails at the root, so its message has no path at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonRecordWrongKind,
    ::testing::Values(WrongKindCase{R"({"level": "3"})", "level: expected integer"},
                      WrongKindCase{R"({"level": 2.5})", "level: expected integer"},
                      WrongKindCase{R"({"level": 2147483648})", "level: number out of range for int32"},
                      WrongKindCase{R"({"tiny": -129})", "tiny: number out of range for int8"},
                      WrongKindCase{R"({"stamp": -1})", "stamp: number out of range for uint64"},
                      WrongKindCase{R"({"uid": 9223372036854775808})", "uid: number out of range for int64"},
                      WrongKindCase{R"({"uid": 1e300})", "uid: number out of range for int64"},
                      WrongKindCase{R"({"slot": 256})", "slot: number out of range for uint8"},
                      WrongKindCase{R"({"rank": "Gold"})", "rank: expected integer"},
                      WrongKindCase{R"({"active": 1})", "active: expected boolean"},
                      WrongKindCase{R"({"name": 5})", "name: expected string"},
                      WrongKindCase{R"({"speed": "fast"})", "speed: expected number"},
                      WrongKindCase{R"({"speed": 1e39})", "speed: number out of range for float"},
                      WrongKindCase{R"({"score": 1e999})", "score: number out of range for double"},
                      WrongKindCase{R"({"bonus": []})", "bonus: expected object"},
                      WrongKindCase{R"({"bonus": {"count": true}})", "bonus.count: expected integer"},
                      WrongKindCase{R"({"rewards": {}})", "rewards: expected array"},
                      WrongKindCase{R"({"rewards": [{"id": 1}, {"id": []}]})",
                                    "rewards[1].id: expected integer"},
                      WrongKindCase{R"({"flags": [true, 0]})", "flags[1]: expected boolean"},
                      WrongKindCase{R"({"fixed": [1, 2, 3, 4]})", "fixed: expected at most 3 elements"},
                      WrongKindCase{R"({"names": []})", "names: expected object"},
                      WrongKindCase{R"({"names": {"x": "a"}})", R"(names["x"]: expected integer key)"},
                      WrongKindCase{R"({"names": {"99999999999": "a"}})",
                                    R"(names["99999999999"]: key out of range for int32)"},
                      WrongKindCase{R"({"counts": {"a": "b"}})", R"(counts["a"]: expected integer)"},
                      WrongKindCase{R"({"limit": "none"})", "limit: expected integer"},
                      WrongKindCase{R"([1, 2])", "expected object"}));

struct StageRow {
    int32_t id = 0;
};
BOOST_DESCRIBE_STRUCT(StageRow, (), (id))

struct StageTable {
    // The member's name is also its JSON key, so it has to match the "array" key of the text.
    std::vector<StageRow> array;
};
BOOST_DESCRIBE_STRUCT(StageTable, (), (array))

TEST(JsonRecord, CallerNamesTheRootOfThePath) {
    try {
        // The second argument is put in front of the path. List positions count from 0, so the
        // fourth row is array[3].
        FromJson<StageTable>(R"({"array": [{"id": 1}, {"id": 2}, {"id": 3}, {"id": "four"}]})",
                             "stage_config");
        FAIL();
    } catch (const JsonError& e) {
        EXPECT_STREQ(e.what(), "stage_config.array[3].id: expected integer");
        EXPECT_EQ(e.path(), "stage_config.array[3].id");
        EXPECT_EQ(e.reason(), "expected integer");
    }
}

TEST(JsonRecord, MalformedTextIsAnErrorAndLeavesTheRecordAlone) {
    // The reader takes strict JSON only: leading zeros, single quotes, trailing commas, text after
    // the value and invalid UTF-8 all fail. In {"id": 1,} the id comes before the mistake, yet 1
    // must not reach the record.
    for (const char* text : {"", "{", R"({"id": })", R"({"id": 1,})", R"({"id": 1} trailing)", "nul",
                             R"({"id": 01})", "{'id': 1}", "\xFF"}) {
        StageRow row;
        row.id = 5;
        EXPECT_THROW(FromJsonOverwrite(text, row), JsonError) << text;
        EXPECT_EQ(row.id, 5);
    }
    try {
        FromJson<StageRow>("{\n  \"id\": 1,\n  \"id\" 2\n}", "stage_row");
        FAIL();
    } catch (const JsonError& e) {
        // rfind with position 0 tests for a prefix, which leaves the parser's own wording open.
        // Lines and columns count from 1: on the third line the 2 stands at column 8, where a
        // colon was expected.
        EXPECT_EQ(std::string(e.what()).rfind("stage_row: malformed JSON at line 3, column 8: ", 0), 0u)
            << e.what();
    }
}

TEST(JsonRecord, AnyDamagedTextGivesAnErrorNotACrash) {
    Pilot p;
    p.rewards = {{1, 2}};
    p.names = {{3, "x"}};
    p.limit = 4;
    const std::string good = ToJson(p);
    size_t failures = 0;
    // The loop stops short of the full text. Each shorter piece lacks the closing brace, so every
    // one of them must fail.
    for (size_t cut = 0; cut < good.size(); ++cut) {
        Pilot out;
        failures += TryFromJson(good.substr(0, cut), out) ? 0 : 1;
    }
    EXPECT_EQ(failures, good.size());
    for (size_t i = 0; i < good.size(); ++i) {
        // Some replacements still give valid JSON, such as a 9 in place of another digit, so the
        // result is ignored; the call only has to return.
        for (char c : {'"', '[', '{', '}', '-', '9', 'e', '\0'}) {
            std::string damaged = good;
            damaged[i] = c;
            Pilot out;
            TryFromJson(damaged, out);
        }
    }
    // Nesting this deep must end in an error and not exhaust the stack.
    std::string deep(100000, '[');
    Pilot out;
    std::string error;
    EXPECT_FALSE(TryFromJson(deep, out, &error));
    EXPECT_NE(error.find("malformed JSON"), std::string::npos);
}

// Hooks: every record notes its name in a shared log, so the order across nesting levels is visible.
std::vector<std::string>* gHookLog = nullptr;

struct Leaf {
    std::string tag;
    // Not in the described list, so JSON never sets it; a value of 1 shows that the hook ran on
    // this very object.
    int32_t fixedUp = 0;
    // Runs once tag has been read, so the log entry can name it. Both hooks write through
    // gHookLog, which must be set before a Leaf is read or written.
    void OnAfterDeserialize() {
        gHookLog->push_back("after " + tag);
        fixedUp = 1;
    }
    void OnBeforeSerialize() { gHookLog->push_back("before " + tag); }
};
BOOST_DESCRIBE_STRUCT(Leaf, (), (tag))

struct Branch {
    Leaf first;
    std::vector<Leaf> leaves;
    std::map<std::string, Leaf> byName;
    // The stored form is a list; the map is rebuilt after reading and flattened before writing.
    std::vector<int32_t> storedIds;
    // Left out of the described list because it is derived: the two hooks convert between it and
    // storedIds.
    std::map<int32_t, bool> ids;
    void OnAfterDeserialize() {
        gHookLog->push_back("after branch");
        // Without this, reading over an existing record would keep ids that are no longer in the
        // list.
        ids.clear();
        for (int32_t id : storedIds) ids[id] = true;
    }
    void OnBeforeSerialize() {
        gHookLog->push_back("before branch");
        // Without this, each write would append the ids to those of the write before. The map is
        // walked in key order, so the stored list is ascending.
        storedIds.clear();
        for (auto& [id, on] : ids) storedIds.push_back(id);
    }
};
BOOST_DESCRIBE_STRUCT(Branch, (), (first, leaves, byName, storedIds))

class JsonRecordHooks : public ::testing::Test {
protected:
    void SetUp() override { gHookLog = &log; }
    // The log belongs to the fixture object, so the pointer would dangle after the test if it were
    // kept.
    void TearDown() override { gHookLog = nullptr; }
    std::vector<std::string> log;
};

TEST_F(JsonRecordHooks, AfterReadRunsInnerRecordsFirst) {
    Branch b = FromJson<Branch>(
        R"({"first": {"tag": "f"}, "leaves": [{"tag": "l0"}, {"tag": "l1"}], "byName": {"k": {"tag": "m"}},)"
        R"( "storedIds": [4, 2]})");
    // Inner records finish in field order and the branch comes last, so its hook can rely on
    // complete children.
    EXPECT_EQ(log, (std::vector<std::string>{"after f", "after l0", "after l1", "after m", "after branch"}));
    EXPECT_EQ(b.leaves[1].fixedUp, 1);
    EXPECT_EQ(b.ids, (std::map<int32_t, bool>{{2, true}, {4, true}}));
}

TEST_F(JsonRecordHooks, BeforeWriteRunsOuterFirstAndOnlyOnTheCopyOfAConstRecord) {
    Branch b;
    b.first.tag = "f";
    b.leaves = {Leaf{"l0"}};
    b.ids = {{3, true}, {1, true}};
    const Branch& view = b;
    // Writing goes the other way: the branch hook runs first because it fills storedIds, which is
    // written afterwards.
    EXPECT_EQ(ToJson(view), R"({"first":{"tag":"f"},"leaves":[{"tag":"l0"}],"byName":{},"storedIds":[1,3]})");
    EXPECT_EQ(log, (std::vector<std::string>{"before branch", "before f", "before l0"}));
    // The hook changes the record, so for a const one it works on a copy and the original list
    // stays empty.
    EXPECT_TRUE(b.storedIds.empty());

    // A record that is not const is changed directly, so the flattened list remains in it after
    // the call.
    ToJson(b);
    EXPECT_EQ(b.storedIds, (std::vector<int32_t>{1, 3}));
}

struct Shape {
    int32_t sides = 0;
    int32_t checked = 0;
    virtual ~Shape() = default;
    // Stores a different number than the override in Square, so checked tells which version ran;
    // it is not described and never comes from the JSON.
    virtual void OnAfterDeserialize() { checked = 1; }
};
BOOST_DESCRIBE_STRUCT(Shape, (), (sides))

struct Square : Shape {
    int32_t edge = 0;
    void OnAfterDeserialize() override { checked = 2; }
};
BOOST_DESCRIBE_STRUCT(Square, (Shape), (edge))

TEST(JsonRecord, VirtualHooksDispatchToTheRecordItself) {
    Square s = FromJson<Square>(R"({"sides": 4, "edge": 2})");
    EXPECT_EQ(s.sides, 4);
    EXPECT_EQ(s.checked, 2);
    Square target;
    // The static type decides which fields are read and the virtual call decides which hook runs.
    // Through Shape&, edge is ignored as an unknown member, yet the hook of Square sets checked to
    // 2.
    Shape& base = target;
    FromJsonOverwrite(R"({"sides": 4, "edge": 2})", base);
    EXPECT_EQ(target.checked, 2);
    EXPECT_EQ(target.edge, 0);  // only the fields of the static type are read
}

}  // namespace
