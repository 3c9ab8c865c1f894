/*
 * Supports the record templates with the parts that need no template: ReadContext spells out where
 * a read failed, ParseRecordText parses a record's text, and ValueBuilder grows a value tree from
 * writer-style calls. Begin and End calls must pair up, and inside an object each value needs a
 * Key call before it.
 */
#include "engine/json/JsonRecord.h"

#include <cmath>

namespace engine::json::detail {

// Root "cfg", member "items", index 3 and key "a" give cfg.items[3]["a"]. With an empty root the
// first member gets no leading dot.
std::string ReadContext::Path() const {
    std::string path(root_);
    for (const Segment& s : path_) {
        switch (s.kind) {
            case Kind::Member:
                if (!path.empty()) path += '.';
                path += s.text;
                break;
            case Kind::Index:
                path += '[';
                path += std::to_string(s.index);
                path += ']';
                break;
            case Kind::Key:
                path += "[\"";
                path += s.text;
                path += "\"]";
                break;
        }
    }
    return path;
}

void ReadContext::Fail(std::string reason) const { throw JsonError(Path(), std::move(reason)); }

bj::value ParseRecordText(std::string_view text, std::string_view root) {
    bj::value value;
    std::string error;
    if (!TryParse(text, value, &error)) throw JsonError(std::string(root), std::move(error));
    return value;
}

// Growing a container may move its elements, but a nested one is closed before its parent grows
// again, so the pointers in open_ stay valid.
bj::value& ValueBuilder::Place(bj::value value) {
    if (open_.empty()) {
        root_ = std::move(value);
        return root_;
    }
    bj::value& top = *open_.back();
    if (bj::array* array = top.if_array()) {
        array->push_back(std::move(value));
        return array->back();
    }
    // The key is used up at once, so nested objects may overwrite key_. A repeated key replaces
    // the earlier value.
    bj::value& slot = top.get_object()[bj::string_view(key_.data(), key_.size())];
    slot = std::move(value);
    return slot;
}

void ValueBuilder::BeginObject() { open_.push_back(&Place(bj::object())); }
void ValueBuilder::EndObject() { open_.pop_back(); }
void ValueBuilder::BeginArray() { open_.push_back(&Place(bj::array())); }
void ValueBuilder::EndArray() { open_.pop_back(); }
void ValueBuilder::Key(std::string_view key) { key_.assign(key); }
void ValueBuilder::Null() { Place(nullptr); }
void ValueBuilder::Bool(bool value) { Place(value); }
void ValueBuilder::Int(int64_t value) { Place(value); }
void ValueBuilder::UInt(uint64_t value) { Place(value); }

void ValueBuilder::Float(float value) {
    if (std::isnan(value)) {
        Place(bj::string("NaN"));
    } else if (std::isinf(value)) {
        Place(bj::string(value > 0 ? "Infinity" : "-Infinity"));
    } else {
        Place(FloatAsWrittenDouble(value));
    }
}

void ValueBuilder::Double(double value) {
    if (std::isnan(value)) {
        Place(bj::string("NaN"));
    } else if (std::isinf(value)) {
        Place(bj::string(value > 0 ? "Infinity" : "-Infinity"));
    } else {
        Place(value);
    }
}

void ValueBuilder::String(std::string_view value) { Place(bj::string(value.data(), value.size())); }

}  // namespace engine::json::detail
