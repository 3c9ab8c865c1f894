/*
 * Checks the text form of an event-log line and the way Append numbers lines, writes them to the
 * file named by the setting and lists them for the run. FormatLine is tested alone with a given
 * sequence number, while Append supplies its own.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "foundation/Settings.h"
#include "platform/EventLog.h"
#include "support/EngineFixture.h"
#include "support/ScratchFolder.h"

namespace {

using platform::EventLog;
using platform::EventValue;

// Resets the settings after each test, so a log path set by one test does not reach the next.
class EventLogTest : public testsupport::EngineTest {
protected:
    void TearDown() override {
        Settings::Reset();
        EngineTest::TearDown();
    }
};

// The type sits beside the value because the number alone can't tell it: a float of 3000 is
// written as {"float":3000}. The quote and the line break must come out escaped, which keeps an
// event on one line. The props have to stay last, since Logged::PropsText cuts them out by
// dropping only the final brace.
TEST_F(EventLogTest, LineCarriesEachPropertyWithItsType) {
    const std::string line = EventLog::FormatLine(
        7, "sdk", "track", "Stage\"Begin",
        {{"stage_id", EventValue::Int(101)},
         {"progress", EventValue::Float(0.5)},
         {"is_enter", EventValue::Bool(true)},
         {"name", EventValue::Text("a\nb")},
         {"regist_time", EventValue::Date("2026-12-29T14:02:01")}});
    EXPECT_EQ(line,
              "{\"seq\":7,\"outlet\":\"sdk\",\"call\":\"track\",\"name\":\"Stage\\\"Begin\",\"props\":{"
              "\"stage_id\":{\"int\":101},\"progress\":{\"float\":0.5},\"is_enter\":{\"bool\":true},"
              "\"name\":{\"text\":\"a\\nb\"},\"regist_time\":{\"datetime\":\"2026-12-29T14:02:01\"}}}");
}

TEST_F(EventLogTest, AppendsWholeLinesToTheNamedFileAndKeepsNoneWhenOff) {
    testsupport::ScratchFolder folder("eventlog");
    const std::string path = (folder.root() / "log" / "events.jsonl").string();
    Settings::Set(EventLog::FileSetting.name, path);
    EventLog::Append("engine", "custom_event", "Preload Start");
    EventLog::Append("adnetwork", "logAction", "START_APP");
    // Read right after the appends with nothing closed in between, so Append must have written its
    // lines out by the time it returns.
    std::ifstream in(path);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(first, "{\"seq\":1,\"outlet\":\"engine\",\"call\":\"custom_event\",\"name\":\"Preload Start\",\"props\":{}}");
    EXPECT_EQ(second.rfind("{\"seq\":2,", 0), 0u);

    Settings::Set(EventLog::FileSetting.name, "");
    EXPECT_EQ(EventLog::Path(), "");
    EventLog::Append("sdk", "track", "GameStart");
    EXPECT_EQ(EventLog::Lines().size(), 3u);  // still listed for the run, but no file is written
}

}  // namespace
