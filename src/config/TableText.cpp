#include "config/TableText.h"

#include <boost/json/monotonic_resource.hpp>

#include "engine/core/RunScope.h"
#include "engine/json/Json.h"

namespace {

struct ReadState {
    std::string current;
    engine::OrderedMap<std::string, int32_t> counts{64};
};

// Never destroyed: the run scope clears it from the engine's destructor, which may run at exit after
// the statics of this file are gone.
ReadState& State() {
    static ReadState& state = *new ReadState;
    return state;
}

// Cleared with the run, but never counted as left behind: it only reports which tables were read, and
// nothing reads it back to decide anything.
const engine::RunScope::Entry readLogEntry("TableReadLog", &TableReadLog::Reset, [] { return false; });

}  // namespace

void TableReadLog::Reset() {
    State().current.clear();
    State().counts.clear();
}

void TableReadLog::Enter(std::string_view table) { State().current.assign(table); }

void TableReadLog::Rows(std::string_view table, int32_t rows) {
    State().counts.insert_or_assign(std::string(table), rows);
}

const std::string& TableReadLog::Current() { return State().current; }

const engine::OrderedMap<std::string, int32_t>& TableReadLog::Counts() { return State().counts; }

boost::json::value ReadTableValue(std::string_view text, std::string_view table) {
    TableReadLog::Enter(table);
    // The document lives in an arena of its own, which the value shares (so it lives as long as the
    // value): a table load reads tens of megabytes of documents and drops them, and freeing their nodes
    // one by one fragmented the heap, so every later load in the process ran slower.
    engine::json::ParseOptions options;
    options.storage = boost::json::make_shared_resource<boost::json::monotonic_resource>();
    // Returned as parsed, on the arena: a copy of the tree, to the heap or back, would cost about a sixth
    // of the load.
    boost::json::value value = [&] {
        try {
            return engine::json::Parse(text, options);
        } catch (const engine::json::JsonError& e) {
            throw engine::json::JsonError(std::string(table), e.what());
        }
    }();
    const boost::json::array* rows = engine::json::GetArray(value, "array");
    if (rows == nullptr)
        throw ConfigTextException(std::string(table) + ": expected a JSON object {\"array\": [rows]}");
    TableReadLog::Rows(table, static_cast<int32_t>(rows->size()));
    return value;
}
