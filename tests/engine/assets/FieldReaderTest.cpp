/*
 * Reads animation curves from JSON into a described struct, without a catalog or scene, and checks
 * the resulting keys, slopes and errors. ReadCurve does the work for both tests and hands back the
 * filled holder together with the reader that collected the errors.
 */
#include <gtest/gtest.h>

#include <boost/describe/class.hpp>
#include <boost/json/parse.hpp>
#include <cmath>
#include <string>

#include "engine/assets/FieldReader.h"

namespace {

using namespace engine;

// Reads plain records: no hierarchy and no assets.
class PlainReader : public FieldReader {
public:
    // Recording an error makes ok() false, so an asset reference would show up as a failed read.
    Object* LoadAsset(std::string_view address, std::shared_ptr<Object>*) override {
        Error("no asset \"" + std::string(address) + "\"");
        return nullptr;
    }
};

struct CurveHolder {
    // A flat line at 5, a value the malformed rows would not produce, so a curve that was touched
    // can be told from one left alone.
    AnimationCurve curve = AnimationCurve::Linear(0, 5, 1, 5);
};
// Makes the member known by name, which is how ReadDescribedFields matches it to the "curve" key.
BOOST_DESCRIBE_STRUCT(CurveHolder, (), (curve))

struct Read {
    CurveHolder holder;
    PlainReader reader;
};

Read ReadCurve(const char* json) {
    Read out;
    const boost::json::value v = boost::json::parse(json);
    ReadDescribedFields(out.reader, v.as_object(), out.holder);
    return out;
}

TEST(FieldReaderTest, CurvesReadKeysWithTheirSlopesOrStraightLinesBetweenThem) {
    // Given slopes are kept as written; keys are sorted by time.
    Read a =
        ReadCurve(R"({"curve": [[1, 1, 0, 0], {"time": 0, "value": 0, "inTangent": 0, "outTangent": 2}]})");
    // The streamed text is evaluated only on failure, so errors()[0] is not reached while the list
    // is empty.
    ASSERT_TRUE(a.reader.ok()) << a.reader.errors()[0];
    const auto& keys = a.holder.curve.keys();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_FLOAT_EQ(keys[0].time, 0.0f);
    EXPECT_FLOAT_EQ(keys[0].outTangent, 2.0f);
    EXPECT_FLOAT_EQ(keys[1].value, 1.0f);
    EXPECT_FLOAT_EQ(keys[1].inTangent, 0.0f);
    // Hermite halfway with slopes 2 and 0 over one unit: 0.125 * 2 + 0.5 * 1.
    EXPECT_FLOAT_EQ(a.holder.curve.Evaluate(0.5f), 0.75f);

    // Keys without slopes lie on straight lines to their neighbours, in time order.
    Read b = ReadCurve(R"({"curve": [[1, 2], [0, 0], {"time": 2, "value": 0}]})");
    ASSERT_TRUE(b.reader.ok()) << b.reader.errors()[0];
    const auto& lin = b.holder.curve.keys();
    ASSERT_EQ(lin.size(), 3u);
    // Sorted, the keys are (0, 0), (1, 2), (2, 0): the slope is 2 up to the middle key and -2
    // after it, so that key has two different slopes.
    EXPECT_FLOAT_EQ(lin[0].outTangent, 2.0f);
    EXPECT_FLOAT_EQ(lin[1].inTangent, 2.0f);
    EXPECT_FLOAT_EQ(lin[1].outTangent, -2.0f);
    EXPECT_FLOAT_EQ(lin[2].inTangent, -2.0f);
    EXPECT_FLOAT_EQ(b.holder.curve.Evaluate(0.25f), 0.5f);
    // Halfway down from 2 to 0 gives 1.
    EXPECT_FLOAT_EQ(b.holder.curve.Evaluate(1.5f), 1.0f);

    // An empty list is valid and replaces the default curve with one that has no keys.
    Read empty = ReadCurve(R"({"curve": []})");
    EXPECT_TRUE(empty.reader.ok());
    EXPECT_EQ(empty.holder.curve.length(), 0);
}

TEST(FieldReaderTest, MalformedCurvesAreReportedAndLeaveTheCurveAsItWas) {
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {R"({"curve": 3})", "curve: expected a list of curve keys, got a number"},
        {R"({"curve": [[0, 1], [1, 2, 3]]})", "curve[1]: expected [time, value] or [time, value, inTangent"},
        {R"({"curve": [[0, "x"]]})", "curve[0][1]: expected a number, got a string"},
        {R"({"curve": [{"time": 0}]})", "curve[0]: a key needs \"time\" and \"value\""},
        {R"({"curve": [{"time": 0, "value": 1, "inTangent": 0}]})",
         "curve[0]: a key gives both slopes or neither"},
        {R"({"curve": [{"time": 0, "value": 1, "weight": 2}]})", "curve[0].weight: unknown member"},
        {R"({"curve": ["key"]})", "curve[0]: expected a key, got a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Read r = ReadCurve(c.json);
        // Must stop the row here, since the next line reads the first error.
        ASSERT_FALSE(r.reader.ok());
        EXPECT_NE(r.reader.errors()[0].find(c.error), std::string::npos) << r.reader.errors()[0];
        // Still the default 5, even where a good key precedes the bad one, as in [[0, 1], [1, 2,
        // 3]].
        EXPECT_FLOAT_EQ(r.holder.curve.Evaluate(0.5f), 5.0f);
    }
}

}  // namespace
