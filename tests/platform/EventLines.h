#pragma once

#include <boost/json.hpp>
#include <string>
#include <vector>

#include "platform/EventLog.h"

namespace platformtest {

// One event-log line read back.
struct Logged {
    std::string outlet;
    std::string call;
    std::string name;
    boost::json::object props;
    std::string raw;

    // "outlet call name", the line without its properties.
    std::string Head() const { return outlet + " " + call + (name.empty() ? "" : " " + name); }
    // The property map exactly as the line wrote it.
    std::string PropsText() const {
        const size_t at = raw.find("\"props\":");
        return at == std::string::npos ? std::string() : raw.substr(at + 8, raw.size() - at - 9);
    }
    // The property as its line wrote it ({"int":3}), or null when absent.
    const boost::json::value* Prop(const std::string& key) const { return props.if_contains(key); }
};

// The run's lines from `from` on.
inline std::vector<Logged> LoggedSince(size_t from = 0) {
    std::vector<Logged> out;
    const std::vector<std::string>& lines = platform::EventLog::Lines();
    for (size_t i = from; i < lines.size(); ++i) {
        const boost::json::object o = boost::json::parse(lines[i]).as_object();
        out.push_back({std::string(o.at("outlet").as_string()), std::string(o.at("call").as_string()),
                       std::string(o.at("name").as_string()), o.at("props").as_object(), lines[i]});
    }
    return out;
}

inline std::vector<std::string> HeadsSince(size_t from = 0) {
    std::vector<std::string> out;
    for (const Logged& l : LoggedSince(from)) out.push_back(l.Head());
    return out;
}

// A property value as JSON text ({"int":3} -> "{\"int\":3}"), "absent" when missing.
inline std::string PropText(const Logged& line, const std::string& key) {
    const boost::json::value* v = line.Prop(key);
    return v ? boost::json::serialize(*v) : "absent";
}

}  // namespace platformtest
