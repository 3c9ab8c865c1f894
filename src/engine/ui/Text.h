#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

// A UI text. There is no font rasteriser, so sizes come from fixed metrics:
//   - every visible character (a code point; rich-text tags do not count when rich text is on) is
//     0.6 x fontSize wide, whatever the font and style;
//   - every line is 1.2 x fontSize x lineSpacing high;
//   - preferredWidth is the widest line ('\n' breaks lines), preferredHeight the line count times the line
//     height; with horizontal wrapping the lines are first wrapped at spaces (long words are broken) to the
//     rect's width, when it has one. An empty text has no line: 0 x 0.
class Text : public MaskableGraphic, public ILayoutElement {
public:
    ENGINE_COMPONENT_DECLARED(Text)
public:
    Text();

    const std::string& text() const { return m_Text; }
    void SetText(std::string value);
    Font* font() const { return m_Font.get(); }
    const std::shared_ptr<Font>& fontShared() const { return m_Font; }
    void SetFont(std::shared_ptr<Font> font);
    // The font's name, empty without a font.
    std::string fontName() const;
    int32_t fontSize() const { return m_FontSize; }
    void SetFontSize(int32_t size);
    FontStyle fontStyle() const { return m_FontStyle; }
    void SetFontStyle(FontStyle style);
    float lineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float spacing);
    TextAnchor alignment() const { return m_Alignment; }
    void SetAlignment(TextAnchor a);
    bool alignByGeometry() const { return m_AlignByGeometry; }
    void SetAlignByGeometry(bool on) { m_AlignByGeometry = on; }
    bool supportRichText() const { return m_RichText; }
    void SetSupportRichText(bool on);
    HorizontalWrapMode horizontalOverflow() const { return m_HorizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode verticalOverflow() const { return m_VerticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode m);
    bool resizeTextForBestFit() const { return m_BestFit; }
    void SetResizeTextForBestFit(bool on);
    int32_t resizeTextMinSize() const { return m_MinSize; }
    void SetResizeTextMinSize(int32_t v) { m_MinSize = v; }
    int32_t resizeTextMaxSize() const { return m_MaxSize; }
    void SetResizeTextMaxSize(int32_t v) { m_MaxSize = v; }

    // The characters that would be drawn: the text without rich-text tags (when rich text is on).
    std::string visibleText() const;

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.0f; }
    int32_t layoutPriority() const override { return 0; }

    // The fixed metrics, for callers that size things the way texts do.
    static float CharacterWidth(int32_t fontSize) { return static_cast<float>(fontSize) * 0.6f; }
    static float LineHeight(int32_t fontSize, float lineSpacing) {
        return static_cast<float>(fontSize) * 1.2f * lineSpacing;
    }
    static std::string StripRichTextTags(std::string_view text);
    // Lines of `text` at `fontSize`, wrapped to `width` when width > 0.
    static std::vector<std::string> LayoutLines(std::string_view text, int32_t fontSize, float width);
    static size_t CountCharacters(std::string_view utf8);

    // The text whose glyphs the mesh draws; by default the text itself.
    virtual const std::string& textForMesh() const { return m_Text; }

protected:
    // Four vertices per drawn glyph (lower left, upper left, upper right, lower right), none for white
    // space or rich-text tags; glyphs sit on the fixed metrics' grid, aligned in the rect, coloured by the
    // text colour or the innermost colour tag around them.
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    void Changed();

    std::string m_Text;
    std::shared_ptr<Font> m_Font;
    int32_t m_FontSize = 14;
    FontStyle m_FontStyle = FontStyle::Normal;
    float m_LineSpacing = 1.0f;
    TextAnchor m_Alignment = TextAnchor::UpperLeft;
    bool m_AlignByGeometry = false;
    bool m_RichText = true;
    HorizontalWrapMode m_HorizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_VerticalOverflow = VerticalWrapMode::Truncate;
    bool m_BestFit = false;
    int32_t m_MinSize = 10;
    int32_t m_MaxSize = 40;

    BOOST_DESCRIBE_CLASS(Text, (MaskableGraphic), (), (),
                         (m_Text, m_Font, m_FontSize, m_FontStyle, m_LineSpacing, m_Alignment,
                          m_AlignByGeometry, m_RichText, m_HorizontalOverflow, m_VerticalOverflow, m_BestFit,
                          m_MinSize, m_MaxSize))
};

}  // namespace engine
