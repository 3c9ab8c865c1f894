/*
 * Keeps the entry's text and the two graphics that show it in step. Every text change goes through
 * Set, which cuts to the limit, compares, stores, refreshes the label and placeholder, and then
 * notifies if asked.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Code points of UTF-8 text: a byte that does not continue a sequence starts one.
size_t CodePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0u) != 0x80u ? 1u : 0u;
    return n;
}

// Cuts just before the first code point beyond the limit, so a multi-byte character is never
// split: "aéb" with limit 2 keeps the three bytes of "aé".
std::string CutToCodePoints(const std::string& s, size_t limit) {
    size_t count = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0u) != 0x80u) {
            if (count == limit) return s.substr(0, i);
            ++count;
        }
    }
    return s;
}

}  // namespace

void InputField::Awake() {
    Selectable::Awake();
    ForceLabelUpdate();
}

// The cut comes before the comparison, so text added beyond the limit raises no event. Listeners
// run last and find the label already up to date.
void InputField::Set(std::string value, bool notify) {
    if (m_CharacterLimit > 0) value = CutToCodePoints(value, static_cast<size_t>(m_CharacterLimit));
    if (value == m_Text) return;
    m_Text = std::move(value);
    ForceLabelUpdate();
    if (notify) m_OnValueChanged.Invoke(m_Text);
}

void InputField::SetCharacterLimit(int32_t limit) {
    m_CharacterLimit = limit < 0 ? 0 : limit;
    // Puts the current text through the new limit; listeners hear of it only if it got shorter.
    Set(m_Text, true);
}

bool InputField::isPasswordType() const {
    return m_ContentType == ContentType::Password || m_ContentType == ContentType::Pin;
}

void InputField::SetTextComponent(Text* t) {
    m_TextComponent = Ptr<Text>(t);
    ForceLabelUpdate();
}

void InputField::SetPlaceholder(Graphic* g) {
    m_Placeholder = Ptr<Graphic>(g);
    ForceLabelUpdate();
}

std::string InputField::displayedText() const {
    if (!isPasswordType()) return m_Text;
    // Counts code points, not bytes, so "é" shows as one mask character.
    return std::string(CodePoints(m_Text), m_AsteriskChar);
}

void InputField::ForceLabelUpdate() {
    if (Text* t = m_TextComponent.get()) t->SetText(displayedText());
    if (Graphic* p = m_Placeholder.get()) p->SetEnabled(m_Text.empty());
}

void InputField::EndEdit() { m_OnEndEdit.Invoke(m_Text); }

}  // namespace engine

ENGINE_COMPONENT_DEFINE(engine::InputField)
