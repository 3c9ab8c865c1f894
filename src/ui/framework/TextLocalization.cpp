/*
 * Keeps a key with its arguments and pushes the resulting text to the engine label from the
 * setters, on enabling and on a language change, listening for that change just while enabled.
 */
#include "ui/framework/TextLocalization.h"

#include "foundation/EventCenter.h"

void TextLocalization::SetKey(const std::string& newKey, bool refresh) {
    key = newKey;
    if (refresh) ShowLocalization();
}

// Without refresh the arguments wait for the next translation. With it the formatter runs even on
// an empty list, where Translated would use the plain lookup.
void TextLocalization::SetKeyAndParams(const std::string& newKey, bool refresh, LocalizationArgs args) {
    key = newKey;
    aP = std::move(args);
    if (refresh) SetText(FormatLocalization(key, aP));
}

void TextLocalization::SetDynamic(LocalizationArgs args) {
    aP = std::move(args);
    SetText(FormatLocalization(key, aP));
}

void TextLocalization::ShowLocalization() {
    if (isDynamic || key.empty() || !HasGetLocalization()) return;
    SetText(Translated());
}

void TextLocalization::RefreshText() { SetText(Translated()); }

std::string TextLocalization::Translated() const {
    return aP.empty() ? GetLocalization(key) : FormatLocalization(key, aP);
}

void TextLocalization::OnEnable() {
    engine::Text::OnEnable();
    ShowLocalization();
    // A label hidden during a language switch translates again when it is shown.
    Common::EventCenter::OnChangeLanguage.AddListener<&TextLocalization::RefreshText>(this);
}

// Undoes the registration from OnEnable, so a disabled label gets no language changes.
void TextLocalization::OnDisable() {
    Common::EventCenter::OnChangeLanguage.RemoveListener<&TextLocalization::RefreshText>(this);
    engine::Text::OnDisable();
}

ENGINE_COMPONENT_DEFINE(TextLocalization)
