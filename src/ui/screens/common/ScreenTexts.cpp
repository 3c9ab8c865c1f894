/*
 * Fills labels with keyed text, run-time text or padded numbers, treating a TextLocalization label
 * apart from a plain one because it holds a key of its own.
 */
#include "ui/screens/common/ScreenTexts.h"

#include <utility>

#include "engine/ui/Text.h"
#include "ui/framework/TextLocalization.h"

namespace screentexts {

void SetDynamicText(engine::Text* text, const std::string& value) {
    if (text == nullptr) return;
    if (auto* label = dynamic_cast<TextLocalization*>(text)) {
        label->isDynamic = true;
        label->key.clear();
        label->aP.clear();
    }
    text->SetText(value);
}

void SetKeyText(engine::Text* text, const std::string& key, LocalizationArgs args) {
    if (text == nullptr) return;
    if (auto* label = dynamic_cast<TextLocalization*>(text)) {
        label->isDynamic = false;
        label->SetKeyAndParams(key, true, std::move(args));
        if (!TextLocalization::HasGetLocalization()) text->SetText(key);
        return;
    }
    // args is still whole here, since the move above happens on the branch that returns.
    text->SetText(args.empty() ? TextLocalization::GetLocalization(key)
                               : TextLocalization::FormatLocalization(key, args));
}

// 7 gives "07" and 123 stays "123"; a minus sign counts as a character, so -5 stays "-5".
std::string PadTwo(int64_t value) {
    std::string s = std::to_string(value);
    return s.size() < 2 ? std::string(2 - s.size(), '0') + s : s;
}

}  // namespace screentexts
