#pragma once

#include <boost/json/value.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "config/ConfigExceptions.h"
#include "engine/core/OrderedMap.h"
#include "engine/json/JsonRecord.h"
#include "engine/text/Format.h"

// What the table reads of the current load have seen: the table being read (an error that escapes a
// holder's parse is put down to it) and the row count of every table read. Main thread only.
class TableReadLog {
public:
    static void Reset();
    static void Enter(std::string_view table);
    static void Rows(std::string_view table, int32_t rows);
    static const std::string& Current();
    // Row counts by table key, in the order the tables were read.
    static const engine::OrderedMap<std::string, int32_t>& Counts();
};

// The text of a table checked to be a JSON object with an "array" member holding an array. Throws
// engine::json::JsonError naming the table for malformed JSON and ConfigTextException for any other
// shape. Enters the table in the read log and counts its rows.
boost::json::value ReadTableValue(std::string_view text, std::string_view table);

// A table text read into its row wrapper (a record whose one field `array` holds the rows), with the
// rows' after-read hooks run. Member errors name the row: "sound_config.array[2].id: expected integer".
template <class Wrapper>
Wrapper ReadTable(std::string_view text, std::string_view table) {
    const boost::json::value value = ReadTableValue(text, table);
    return engine::json::FromValue<Wrapper>(value, table);
}

// The plain insert of the parse convention: a key already present throws the map's own duplicate-key
// error, which stops the load.
template <class K, class V>
void AddRow(engine::OrderedMap<K, V>& map, const K& key, V row) {
    if (!map.TryAdd(key, std::move(row)))
        throw engine::ArgumentException(
            engine::Format("An item with the same key has already been added. Key: {0}", key));
}

// The checked insert of the stage and fighter tables: a repeated key throws DuplicatedIdException with
// the table's own message ("Duplicated id, stageId={0}").
template <class K, class V>
void AddUniqueRow(engine::OrderedMap<K, V>& map, const K& key, V row, std::string_view message) {
    if (!map.TryAdd(key, std::move(row))) throw DuplicatedIdException(engine::Format(message, key));
}

// The throwing lookup: the row, or UndefinedException with the table's message ({0}: the key).
template <class K, class V>
V RequireRow(const engine::OrderedMap<K, V>& map, const K& key, std::string_view message) {
    auto it = map.find(key);
    if (it == map.end()) throw UndefinedException(engine::Format(message, key));
    return it->second;
}

// The row under a key, or none (the quiet lookup).
template <class K, class V>
V FindRow(const engine::OrderedMap<K, V>& map, const K& key) {
    auto it = map.find(key);
    return it == map.end() ? V{} : it->second;
}
