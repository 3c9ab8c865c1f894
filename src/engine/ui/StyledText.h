#pragma once

#include <boost/describe/class.hpp>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"

namespace engine {

// The four corner colours of a text's vertex gradient.
struct VertexGradient {
    Color topLeft{1.0f, 1.0f, 1.0f, 1.0f};
    Color topRight{1.0f, 1.0f, 1.0f, 1.0f};
    Color bottomLeft{1.0f, 1.0f, 1.0f, 1.0f};
    Color bottomRight{1.0f, 1.0f, 1.0f, 1.0f};

    bool operator==(const VertexGradient&) const = default;
};
BOOST_DESCRIBE_STRUCT(VertexGradient, (), (topLeft, topRight, bottomLeft, bottomRight))

// The styled-text package: texts with sprite tags ("<sprite=0>", kept as written), a size and a vertex
// gradient. Nothing is laid out headless; the state is what is observed.

// A styled text drawn in the world (faced to a camera by its owner); its alpha is its colour's.
class StyledText : public Renderer {
    ENGINE_COMPONENT_DECLARED(StyledText)
public:
    const std::string& text() const { return m_Text; }
    void SetText(std::string value) { m_Text = std::move(value); }
    float fontSize() const { return m_FontSize; }
    void SetFontSize(float size) { m_FontSize = size; }
    Color color() const { return m_Color; }
    void SetColor(const Color& c) { m_Color = c; }
    float alpha() const { return m_Color.a; }
    void SetAlpha(float a) { m_Color.a = a; }
    bool enableVertexGradient() const { return m_EnableVertexGradient; }
    void SetEnableVertexGradient(bool on) { m_EnableVertexGradient = on; }
    const VertexGradient& colorGradient() const { return m_ColorGradient; }
    void SetColorGradient(const VertexGradient& g) { m_ColorGradient = g; }

    std::string m_Text;
    float m_FontSize = 36.0f;
    Color m_Color{1.0f, 1.0f, 1.0f, 1.0f};
    bool m_EnableVertexGradient = false;
    VertexGradient m_ColorGradient;

    BOOST_DESCRIBE_CLASS(StyledText, (Renderer),
                         (m_Text, m_FontSize, m_Color, m_EnableVertexGradient, m_ColorGradient), (), ())
};

// A styled text on a canvas; colour and alpha are the graphic's.
class StyledTextUI : public MaskableGraphic {
    ENGINE_COMPONENT_DECLARED(StyledTextUI)
public:
    const std::string& text() const { return m_Text; }
    void SetText(std::string value) {
        if (value == m_Text) return;
        m_Text = std::move(value);
        SetVerticesDirty();
    }
    float fontSize() const { return m_FontSize; }
    void SetFontSize(float size) { m_FontSize = size; }
    float alpha() const { return color().a; }
    void SetAlpha(float a) {
        Color c = color();
        c.a = a;
        SetColor(c);
    }
    bool enableVertexGradient() const { return m_EnableVertexGradient; }
    void SetEnableVertexGradient(bool on) { m_EnableVertexGradient = on; }
    const VertexGradient& colorGradient() const { return m_ColorGradient; }
    void SetColorGradient(const VertexGradient& g) { m_ColorGradient = g; }

    std::string m_Text;
    float m_FontSize = 36.0f;
    bool m_EnableVertexGradient = false;
    VertexGradient m_ColorGradient;

    BOOST_DESCRIBE_CLASS(StyledTextUI, (MaskableGraphic),
                         (m_Text, m_FontSize, m_EnableVertexGradient, m_ColorGradient), (), ())
};

}  // namespace engine
