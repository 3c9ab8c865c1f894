#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Stopwatch.h"
#include "foundation/MessageDispatcher.h"
#include "foundation/QuarnSingleton.h"
#include "foundation/TransArg.h"

// Times what calling the scripts costs: many calls of a script global with a one-entry map, holding a
// plain int or a broadcast value.
class MyTest : public QuarnSingleton<MyTest> {
    ENGINE_COMPONENT_DECLARED(MyTest)
public:
    using Handler = MessageDispatcher::DelBroadcastDelivery1;

    engine::Stopwatch stopwatch;
    int32_t testCount = 1000;
    std::map<int32_t, std::vector<Handler>> dic;

    // "TTST" testCount times, each with a new map {"1": 10}.
    void test1();
    // "TTSTC" testCount times, each with a new map {"1": broadcast value 10}.
    void test2();
    // Time one of the tests and log the milliseconds it took; a script error is logged instead.
    void TimeTest1();
    void TimeTest2();
    void AddListener(int32_t msg, Handler action);
    void OnMessage() {}
    void OnMessage2() {}

    BOOST_DESCRIBE_CLASS(MyTest, (QuarnSingleton<MyTest>), (testCount), (), ())

private:
    void RunTimed(const char* name, void (MyTest::*test)());
};
