/*
 * Supplies the base field values and the body writing behind PostDataExt's templates. Trimming
 * works on a parsed JSON value; the text version parses, trims and writes the text again, so
 * whitespace may change even when nothing is removed.
 */
#include "data/PostDataExt.h"

#include "config/GameConst.h"
#include "data/DataSeams.h"
#include "data/RequestTimestamp.h"
#include "data/UserAttribute.h"
#include "engine/json/Json.h"

namespace bj = boost::json;

std::string PostDataExt::GameId() { return GameConst::ARC_LANE_ID(); }

std::string PostDataExt::PlayerId() { return UserAttribute::GetPlayerId(); }

std::string PostDataExt::Token() {
    auto appData = FindSeam<IAppData>();
    // Without a registered IAppData the token is empty and the request is still built.
    return appData ? appData->Token() : std::string();
}

int32_t PostDataExt::NextTimestamp() { return RequestTimestamp::Shared().Next(); }

std::string PostDataExt::SerializeBody(const bj::value& body) { return engine::json::Serialize(body); }

std::string PostDataExt::ToJson(const PostData::SaveMinor& record) {
    bj::value body = engine::json::ToValue(record);
    bj::object parts;
    for (const auto& [name, part] : record.airData) parts[name] = part;
    // The describe line omits airData, so this adds the key after the base fields; with no parts
    // set it is an empty object.
    body.as_object()["airData"] = std::move(parts);
    return engine::json::Serialize(body);
}

namespace {

// Only integers count as zero; a text "0" or a floating 0.0 stays.
bool IsZero(const bj::value& v) {
    return (v.is_int64() && v.get_int64() == 0) || (v.is_uint64() && v.get_uint64() == 0);
}

void TrimItemData(bj::value& value) {
    if (bj::array* array = value.if_array()) {
        for (bj::value& element : *array) TrimItemData(element);
        return;
    }
    bj::object* object = value.if_object();
    if (object == nullptr) return;
    for (auto& member : *object) TrimItemData(member.value());
    // Tested before the loop, because the loop may erase this very member.
    // {"item_pieces":[],"item_a":0,"item_b":3} becomes {"item_b":3}.
    if (!object->contains("item_pieces")) return;
    for (auto it = object->begin(); it != object->end();) {
        const std::string_view key(it->key().data(), it->key().size());
        const bool emptyPieces =
            key == "item_pieces" && it->value().is_array() && it->value().get_array().empty();
        const bool zeroCount = key.starts_with("item_") && key != "item_pieces" && IsZero(it->value());
        // boost::json::object::erase moves the last member into the gap; the stable form keeps the order.
        if (emptyPieces || zeroCount)
            it = object->stable_erase(it);
        else
            ++it;
    }
}

}  // namespace

void PostDataExt::FormatItemDataJson(bj::value& body) { TrimItemData(body); }

std::string PostDataExt::FormatItemDataJson(std::string_view text) {
    bj::value body;
    if (!engine::json::TryParse(text, body)) return std::string(text);
    TrimItemData(body);
    return engine::json::Serialize(body);
}
