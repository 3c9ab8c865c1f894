#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Text.h"
#include "engine/ui/VertexHelper.h"

enum class Whole : int32_t { EveryLine = 0, Whole = 1 };
BOOST_DESCRIBE_ENUM(Whole, EveryLine, Whole)
enum class GradientType : int32_t {
    TopToDown = 0,
    DownToTop = 1,
    LeftToRight = 2,
    RightToLeft = 3,
    LeftSlope = 4,
    RightSlope = 5
};
BOOST_DESCRIBE_ENUM(GradientType, TopToDown, DownToTop, LeftToRight, RightToLeft, LeftSlope, RightSlope)

// A mesh effect that recolours its graphic's vertices with a two-colour gradient, over the whole mesh or
// per group of vertices (one character of the triangle list by default). A box of zero height or width
// in the direction's axis leaves the colours as they are.
class GradientText : public engine::BaseMeshEffect {
    ENGINE_COMPONENT_DECLARED(GradientText)
public:
    struct Vector4 {
        float leftx = 0, rightx = 0, topy = 0, bottomy = 0;
    };

    engine::Color32 OneColor = engine::Color32(engine::Color::white());
    engine::Color32 TwoColor = engine::Color32(engine::Color::black());
    Whole m_Whole = Whole::EveryLine;
    GradientType m_GradientType = GradientType::TopToDown;
    int32_t m_Everyword = 6;

    void ModifyMesh(engine::VertexHelper& vh) override;
    void ApplyGradient(std::vector<engine::UIVertex>& list, int32_t start, int32_t end) const;
    void SettingEveryword(std::vector<engine::UIVertex>& list, int32_t groupStart, float right, float left,
                          float bottom, float top) const;
    void SettingWholeWord(std::vector<engine::UIVertex>& list, int32_t start, int32_t end, float right,
                          float left, float bottom, float top) const;
    engine::UIVertex SettingVertexColor(engine::UIVertex v, float right, float left, float bottom,
                                        float top) const;
    void SetOneColor(float r, float g, float b, float a) {
        OneColor = engine::Color32(engine::Color(r, g, b, a));
    }
    void SetTwoColor(float r, float g, float b, float a) {
        TwoColor = engine::Color32(engine::Color(r, g, b, a));
    }
    void SetAllDirty();

    BOOST_DESCRIBE_CLASS(GradientText, (engine::BaseMeshEffect), (m_Whole, m_GradientType, m_Everyword), (),
                         ())
};

struct HyperlinkInfo {
    int32_t startIndex = 0;
    int32_t endIndex = 0;
    std::string linkUrl;
    std::vector<engine::Rect> textValidAreas;
};

// A text whose anchor tags with an href draw as coloured labels that report their address when tapped.
// The glyph ranges count the characters of the raw text outside tags; rich-text tags placed before a
// link are counted as glyphs, which shifts that link's range (kept as the text component always did).
class HyperlinkText : public engine::Text, public engine::IPointerClickHandler {
    ENGINE_COMPONENT_DECLARED(HyperlinkText)
public:
    class HrefClickEvent : public engine::Event<const std::string&> {};

    static constexpr int32_t perCharVerCount = 4;
    static constexpr const char* pattern = "<a href=([^>\\n\\s]+)>(.*?)(</a>)";
    static constexpr const char* colorStartStr = "<color=#F9B75E>";
    static constexpr const char* colorEndStr = "</color>";

    std::string colorAddedStr;
    std::vector<HyperlinkInfo> hrefInfos;

    HrefClickEvent& onHrefClick() { return onHrefClickCB; }
    virtual std::string GetDealedText(const std::string& input);
    void OnPointerClick(engine::PointerEventData& data) override;
    void SetVerticesDirty() override;
    const std::string& textForMesh() const override { return colorAddedStr; }
    // Builds the mesh and the links' rectangles, one per line a label covers.
    void BuildMesh(engine::VertexHelper& vh);

private:
    HrefClickEvent onHrefClickCB;

    BOOST_DESCRIBE_CLASS(HyperlinkText, (engine::Text), (), (), ())
};
