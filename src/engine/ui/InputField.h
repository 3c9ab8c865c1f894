#pragma once

#include <boost/describe/enum.hpp>
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A selectable text entry. onValueChanged is raised with the whole text whenever it changes (never by
// SetTextWithoutNotify); the label (the text component) shows the text, masked by the asterisk for the
// password kinds, and the placeholder shows while the text is empty. Changing the content type changes
// how the label would show the text; ForceLabelUpdate shows it at once. Headless there is no keyboard:
// callers set the text, and the text is what they observe.
class InputField : public Selectable {
public:
    ENGINE_COMPONENT_DECLARED(InputField)
public:
    // The content types of a text entry, with the numbers scripts and templates use.
    enum class ContentType {
        Standard = 0,
        Autocorrected = 1,
        IntegerNumber = 2,
        DecimalNumber = 3,
        Alphanumeric = 4,
        Name = 5,
        EmailAddress = 6,
        Password = 7,
        Pin = 8,
        Custom = 9,
    };
    BOOST_DESCRIBE_NESTED_ENUM(ContentType, Standard, Autocorrected, IntegerNumber, DecimalNumber,
                               Alphanumeric, Name, EmailAddress, Password, Pin, Custom)
    class OnChangeEvent : public UIEvent<std::string> {};
    class SubmitEvent : public UIEvent<std::string> {};

    const std::string& text() const { return m_Text; }
    void SetText(std::string value) { Set(std::move(value), true); }
    void SetTextWithoutNotify(std::string value) { Set(std::move(value), false); }
    // 0: no limit; otherwise texts are cut to that many characters (code points).
    int32_t characterLimit() const { return m_CharacterLimit; }
    void SetCharacterLimit(int32_t limit);

    ContentType contentType() const { return m_ContentType; }
    void SetContentType(ContentType type) { m_ContentType = type; }
    // True for the kinds whose label masks the text.
    bool isPasswordType() const;
    char asteriskChar() const { return m_AsteriskChar; }
    void SetAsteriskChar(char c) { m_AsteriskChar = c; }

    Text* textComponent() const { return m_TextComponent.get(); }
    void SetTextComponent(Text* t);
    Graphic* placeholder() const { return m_Placeholder.get(); }
    void SetPlaceholder(Graphic* g);
    // What the label shows for the current text and content type.
    std::string displayedText() const;
    // Shows the text in the label now, in the current content type's form.
    void ForceLabelUpdate();

    OnChangeEvent& onValueChanged() { return m_OnValueChanged; }
    const OnChangeEvent& onValueChanged() const { return m_OnValueChanged; }
    SubmitEvent& onEndEdit() { return m_OnEndEdit; }
    // Ends an edit: raises onEndEdit with the text.
    void EndEdit();

protected:
    void Awake() override;

private:
    void Set(std::string value, bool notify);

    std::string m_Text;
    int32_t m_CharacterLimit = 0;
    ContentType m_ContentType = ContentType::Standard;
    char m_AsteriskChar = '*';
    Ptr<Text> m_TextComponent;
    Ptr<Graphic> m_Placeholder;
    OnChangeEvent m_OnValueChanged;
    SubmitEvent m_OnEndEdit;

    BOOST_DESCRIBE_CLASS(InputField, (Selectable), (), (),
                         (m_Text, m_CharacterLimit, m_ContentType, m_AsteriskChar, m_TextComponent,
                          m_Placeholder, m_OnValueChanged, m_OnEndEdit))
};

}  // namespace engine
