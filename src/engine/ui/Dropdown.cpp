/*
 * Keeps the chosen index and the caption in step with the option list. Edits to the list, the
 * value or the caption targets end in RefreshShownValue; Set alone raises the change event.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

void Dropdown::Awake() {
    Selectable::Awake();
    RefreshShownValue();
}

void Dropdown::SetOptions(std::vector<OptionData> options) {
    m_Options = std::move(options);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) m_Options.push_back(OptionData{t, nullptr});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
    m_Options.insert(m_Options.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    m_Options.clear();
    m_Value = 0;
    RefreshShownValue();
}

void Dropdown::Set(int32_t v, bool notify) {
    const int32_t last = static_cast<int32_t>(m_Options.size()) - 1;
    // With three options 7 becomes 2. With none, last is -1 and is raised to 0, because std::clamp
    // needs an upper bound no lower than the lower one.
    const int32_t next = std::clamp(v, 0, std::max(last, 0));
    if (next == m_Value) return;
    m_Value = next;
    // Refreshed before the event, so listeners already find the new caption.
    RefreshShownValue();
    if (notify) m_OnValueChanged.Invoke(m_Value);
}

void Dropdown::SetCaptionText(Text* t) {
    m_CaptionText = Ptr<Text>(t);
    RefreshShownValue();
}

void Dropdown::SetCaptionImage(Image* i) {
    m_CaptionImage = Ptr<Image>(i);
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    const bool has = m_Value >= 0 && m_Value < static_cast<int32_t>(m_Options.size());
    // An index outside the list yields a default option, which blanks the text and disables the
    // image below.
    const OptionData shown = has ? m_Options[static_cast<size_t>(m_Value)] : OptionData{};
    if (Text* t = m_CaptionText.get()) t->SetText(shown.text);
    if (Image* i = m_CaptionImage.get()) {
        i->SetSprite(shown.image);
        i->SetEnabled(shown.image != nullptr);
    }
}

}  // namespace engine

ENGINE_COMPONENT_DEFINE(engine::Dropdown)
