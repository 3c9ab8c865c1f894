/*
 * Stores a text asset's bytes and notes the length of a leading byte-order mark.
 */
#include "engine/assets/AssetTypes.h"

namespace engine {

TextAsset::TextAsset(std::string name, std::string data) : Object(std::move(name)), data_(std::move(data)) {
    if (data_.size() >= 3 && data_.compare(0, 3, "\xEF\xBB\xBF") == 0) bomLength_ = 3;
}

}  // namespace engine
