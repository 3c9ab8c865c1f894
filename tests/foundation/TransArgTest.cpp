/*
 * Checks TransArg, a value that can hold several kinds at once and marks each with its own flag. A
 * getter for a kind that was not set logs an error line and still returns, so the tests read the
 * captured log as well as the values.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "foundation/TransArg.h"

namespace {

TEST(TransArgTest, KindsFlagsAndErrorLines) {
    engine::LogCapture log;
    TransArg five = 5;
    EXPECT_EQ(five.IntVal(), 5);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
    // The stored 5 is not converted: a float was never set, so the answer is 0 and an error is
    // logged.
    EXPECT_EQ(five.FloatValue(), 0.0f);
    EXPECT_EQ(log.Messages(engine::LogType::Error), (std::vector<std::string>{"TransVal is not a Float"}));

    // A setter adds a kind and keeps the others.
    five.SetStringVal("five");
    log.Clear();
    EXPECT_EQ(five.IntVal(), 5);
    EXPECT_EQ(five.StringVal(), "five");
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);

    struct Case {
        TransArg value;
        bool i, f, d, b, s, o;
    };
    // The type of the argument decides the single flag: 1.5f sets float and 2.5 double. Text must
    // not end up as bool, to which C++ converts a pointer readily, and an int inside std::any
    // counts as an object.
    const Case cases[] = {
        {TransArg(1), true, false, false, false, false, false},
        {TransArg(1.5f), false, true, false, false, false, false},
        {TransArg(2.5), false, false, true, false, false, false},
        {TransArg(true), false, false, false, true, false, false},
        {TransArg("text"), false, false, false, false, true, false},
        {TransArg(std::any(3)), false, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.settedInt, c.i);
        EXPECT_EQ(c.value.settedFloat, c.f);
        EXPECT_EQ(c.value.settedDouble, c.d);
        EXPECT_EQ(c.value.settedBool, c.b);
        EXPECT_EQ(c.value.settedString, c.s);
        EXPECT_EQ(c.value.settedObj, c.o);
    }

    log.Clear();
    const TransArg empty;
    empty.IntVal();
    empty.DoubleVal();
    empty.BoolVal();
    empty.StringVal();
    empty.ObjVal();
    // Texts and order are compared exactly; of these five, only the int message begins with
    // "TransValue".
    EXPECT_EQ(log.Messages(engine::LogType::Error),
              (std::vector<std::string>{"TransValue is not a Int", "TransVal is not a Double",
                                        "TransVal is not a Bool", "TransVal is not a String",
                                        "TransVal is not a object"}));

    TransArg cleared("x");
    // Both the flag and the stored text have to go.
    cleared.SetDefaut();
    EXPECT_FALSE(cleared.settedString);
    EXPECT_TRUE(cleared.stringVal.empty());
}

}  // namespace
