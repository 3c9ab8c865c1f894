#pragma once

#include <boost/describe/class.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

// A text drawn as a mesh in the world (beside the object's mesh renderer). Nothing is rasterised
// headless; the text, colour and sizes are what is observed.
class TextMesh : public Component {
    ENGINE_COMPONENT_DECLARED(TextMesh)
public:
    const std::string& text() const { return m_Text; }
    void SetText(std::string value) { m_Text = std::move(value); }
    Color color() const { return m_Color; }
    void SetColor(const Color& c) { m_Color = c; }
    int32_t fontSize() const { return m_FontSize; }
    void SetFontSize(int32_t size) { m_FontSize = size; }
    float characterSize() const { return m_CharacterSize; }
    void SetCharacterSize(float size) { m_CharacterSize = size; }

    std::string m_Text;
    Color m_Color{1.0f, 1.0f, 1.0f, 1.0f};
    int32_t m_FontSize = 0;  // 0: the font's own size
    float m_CharacterSize = 1.0f;

    BOOST_DESCRIBE_CLASS(TextMesh, (Component), (m_Text, m_Color, m_FontSize, m_CharacterSize), (), ())
};

}  // namespace engine
