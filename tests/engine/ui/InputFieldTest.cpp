/*
 * Drives an InputField through text, content type and limit changes, watching its label, its
 * placeholder and the change events it raises.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

class InputFieldTest : public uitest::UiTest {};

TEST_F(InputFieldTest, TextChangesAreRaisedAndTheLabelMasksPasswordKinds) {
    auto* f = MakeRect("field")->gameObject()->AddComponent<InputField>();
    auto* label = MakeRect("label")->gameObject()->AddComponent<Text>();
    auto* hint = MakeRect("hint")->gameObject()->AddComponent<Text>();
    f->SetTextComponent(label);
    f->SetPlaceholder(hint);
    std::vector<std::string> seen;
    f->onValueChanged().AddListener([&](std::string t) { seen.push_back(t); });
    EXPECT_TRUE(hint->enabled());
    f->SetText("h\xC3\xA9llo");
    // Setting the same text again raises no event, so `seen` holds it once.
    f->SetText("h\xC3\xA9llo");
    EXPECT_EQ(label->text(), "h\xC3\xA9llo");
    EXPECT_FALSE(hint->enabled());
    f->SetContentType(InputField::ContentType::Password);
    EXPECT_EQ(label->text(), "h\xC3\xA9llo");  // shown anew only when the label is refreshed
    f->ForceLabelUpdate();
    // Five stars for six bytes: the two-byte é counts as one character.
    EXPECT_EQ(label->text(), "*****");
    f->SetCharacterLimit(2);
    // The limit also counts characters, and cutting the existing text raises a change event.
    EXPECT_EQ(f->text(), "h\xC3\xA9");
    f->SetTextWithoutNotify("");
    EXPECT_TRUE(hint->enabled());
    EXPECT_EQ(seen, (std::vector<std::string>{"h\xC3\xA9llo", "h\xC3\xA9"}));
}

}  // namespace
