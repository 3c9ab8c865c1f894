#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "data/PrstDataBase.h"
#include "engine/json/JsonRecord.h"

template <class Derived, class Base>
std::string PrstRecord<Derived, Base>::StoredText() {
    return engine::json::ToJson(static_cast<Derived&>(*this));
}

template <class Derived, class Base>
void PrstRecord<Derived, Base>::OverwriteFromStoredText(std::string_view text) {
    // Read into a copy: a wrong member halfway must not leave the record half overwritten.
    Derived copy(static_cast<const Derived&>(*this));
    engine::json::FromJsonOverwrite(text, copy, this->savedKey);
    static_cast<Derived&>(*this) = std::move(copy);
}
