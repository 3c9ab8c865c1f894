#pragma once

#include <boost/json/value.hpp>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "data/PostData.h"
#include "engine/json/Fields.h"
#include "engine/json/JsonRecord.h"

// How every sender turns a request record into a body: SetBaseField fills the base fields the record has,
// ToJson writes it (trimming the item data of the records that carry it), Build does both.
class PostDataExt {
public:
    // Fills, in this order and only where the record has a field of that name, "gameID" (the game id
    // setting), "playerID" (UserAttribute::GetPlayerId), "token" (the login token) and "timestamp" (one
    // fresh request stamp), each converted to the field's type: a text field takes the stamp's digits.
    template <class T>
    requires engine::json::DescribedRecord<T>
    static T& SetBaseField(T& part) {
        Assign(part, "gameID", [] { return BaseValue{GameId(), 0, false}; });
        Assign(part, "playerID", [] { return BaseValue{PlayerId(), 0, false}; });
        Assign(part, "token", [] { return BaseValue{Token(), 0, false}; });
        Assign(part, "timestamp", [] { return BaseValue{{}, NextTimestamp(), true}; });
        return part;
    }

    // The body of a request record. The records that carry item data leave out every zero item count and
    // every empty piece list of their item data, so an item data of nothing but zeros is written as {}.
    template <class T>
    static std::string ToJson(const T& record) {
        if constexpr (CarriesItemData<T>) {
            boost::json::value body = engine::json::ToValue(record);
            FormatItemDataJson(body);
            return SerializeBody(body);
        } else {
            return engine::json::ToJson(record);
        }
    }
    // The minor-data save: its parts as one object by part name after the base fields.
    static std::string ToJson(const PostData::SaveMinor& record);

    template <class T>
    static std::string Build(T& record) {
        SetBaseField(record);
        return ToJson(record);
    }

    // A request body with the empty item entries of its item data removed; a text that is no JSON comes
    // back unchanged.
    static std::string FormatItemDataJson(std::string_view text);
    // The same on a body being built. Item data are the objects with an "item_pieces" member; only their
    // item counts of exactly 0 and an empty piece list are left out, and no text value is ever touched.
    static void FormatItemDataJson(boost::json::value& body);

private:
    template <class T>
    static constexpr bool CarriesItemData = requires {
        requires T::kCarriesItemData;
    };

    struct BaseValue {
        std::string text;
        int32_t number = 0;
        bool isNumber = false;
    };

    static std::string GameId();
    static std::string PlayerId();
    static std::string Token();
    static int32_t NextTimestamp();
    static std::string SerializeBody(const boost::json::value& body);

    template <class T, class Make>
    static void Assign(T& part, std::string_view name, Make&& make) {
        engine::json::VisitField(part, name, [&](auto& field) {
            using F = std::remove_cvref_t<decltype(field)>;
            if constexpr (std::is_same_v<F, std::string>) {
                BaseValue value = make();
                field = value.isNumber ? std::to_string(value.number) : value.text;
            } else if constexpr (std::is_integral_v<F> && !std::is_same_v<F, bool>) {
                BaseValue value = make();
                if (value.isNumber) {
                    field = static_cast<F>(value.number);
                } else {
                    F parsed{};
                    const char* end = value.text.data() + value.text.size();
                    auto [ptr, ec] = std::from_chars(value.text.data(), end, parsed);
                    if (ec == std::errc() && ptr == end) field = parsed;
                }
            }
        });
    }
};
