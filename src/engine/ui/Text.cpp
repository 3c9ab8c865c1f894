/*
 * Turns a string with optional tags into wrapped lines, a preferred size and coloured quads.
 * TagLength alone decides what counts as a tag, so StripRichTextTags, which feeds the preferred
 * sizes, and ColourGlyphs, which feeds the mesh, drop the same bytes. Both paths then go through
 * LayoutLines and the same character and line metrics, which keeps measured and drawn text in
 * step. The setters here mark the graphic dirty only when a value really changes.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Returns whether the field changed, so a setter given the current value causes no rebuild.
template <class T>
bool Assign(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}

// Matches bytes of the form 10xxxxxx, which in UTF-8 follow a lead byte and never begin a code
// point.
bool IsContinuation(unsigned char c) { return (c & 0xC0u) == 0x80u; }

// The code points of a UTF-8 text, each as its own bytes.
std::vector<std::string_view> CodePoints(std::string_view text) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < text.size()) {
        // Takes at least one byte, so the loop advances even on malformed text. The views point
        // into the caller's text and must not outlive it.
        size_t j = i + 1;
        while (j < text.size() && IsContinuation(static_cast<unsigned char>(text[j]))) ++j;
        out.push_back(text.substr(i, j - i));
        i = j;
    }
    return out;
}

// Length of a rich-text tag starting at text[pos] ('<'), or 0 when it is not one the text system knows.
size_t TagLength(std::string_view text, size_t pos) {
    size_t close = text.find('>', pos);
    if (close == std::string_view::npos) return 0;
    std::string_view body = text.substr(pos + 1, close - pos - 1);
    bool closing = false;
    if (!body.empty() && body.front() == '/') {
        closing = true;
        body.remove_prefix(1);
    }
    const size_t eq = body.find('=');
    std::string_view name = body.substr(0, eq);
    const bool hasValue = eq != std::string_view::npos && eq + 1 < body.size();
    // Lengths include both brackets: a bracketed b gives 3 and /b gives 4, while b=1 gives 0 and
    // stays visible as plain text.
    if (name == "b" || name == "i") return eq == std::string_view::npos ? close - pos + 1 : 0;
    if (name == "size" || name == "color" || name == "material") {
        // A closing tag must carry no value and an opening one needs it: color=red gives 11 with
        // its brackets, but a bare color is left as text.
        if (closing) return eq == std::string_view::npos ? close - pos + 1 : 0;
        return hasValue ? close - pos + 1 : 0;
    }
    // There is no closing form, and a longer name must continue with a space, so quadrant is not
    // taken for a tag.
    if (!closing && body.substr(0, 4) == "quad" && (body.size() == 4 || body[4] == ' '))
        return close - pos + 1;
    return 0;
}

}  // namespace

Text::Text() { m_Color = Color(50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f); }

void Text::Changed() {
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetText(std::string value) {
    if (m_Text == value) return;
    m_Text = std::move(value);
    Changed();
}

void Text::SetFont(std::shared_ptr<Font> font) {
    if (m_Font == font) return;
    m_Font = std::move(font);
    Changed();
}

std::string Text::fontName() const { return m_Font ? m_Font->name() : std::string(); }

void Text::SetFontSize(int32_t size) {
    if (Assign(m_FontSize, size)) Changed();
}
void Text::SetFontStyle(FontStyle style) {
    if (Assign(m_FontStyle, style)) Changed();
}
void Text::SetLineSpacing(float spacing) {
    if (Assign(m_LineSpacing, spacing)) Changed();
}
void Text::SetAlignment(TextAnchor a) {
    // Alignment moves glyphs within the rect but is not read by the preferred sizes, so the layout
    // stays valid.
    if (Assign(m_Alignment, a)) SetVerticesDirty();
}
void Text::SetSupportRichText(bool on) {
    if (Assign(m_RichText, on)) Changed();
}
void Text::SetHorizontalOverflow(HorizontalWrapMode m) {
    if (Assign(m_HorizontalOverflow, m)) Changed();
}
void Text::SetVerticalOverflow(VerticalWrapMode m) {
    if (Assign(m_VerticalOverflow, m)) Changed();
}
void Text::SetResizeTextForBestFit(bool on) {
    if (Assign(m_BestFit, on)) Changed();
}

std::string Text::StripRichTextTags(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            // A bracket that opens no known tag falls through and is copied like any other
            // character.
            if (size_t n = TagLength(text, i); n > 0) {
                i += n;
                continue;
            }
        }
        out.push_back(text[i]);
        ++i;
    }
    return out;
}

std::string Text::visibleText() const { return m_RichText ? StripRichTextTags(m_Text) : m_Text; }

size_t Text::CountCharacters(std::string_view utf8) {
    size_t n = 0;
    for (char c : utf8)
        if (!IsContinuation(static_cast<unsigned char>(c))) ++n;
    return n;
}

// Splits at line breaks first, then wraps each paragraph by itself. Wrapping may drop spaces but
// keeps the other characters in order, which OnPopulateMesh relies on to find their colours.
std::vector<std::string> Text::LayoutLines(std::string_view text, int32_t fontSize, float width) {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    const float charWidth = CharacterWidth(fontSize);
    size_t maxChars = 0;  // 0: no wrapping
    // At size 10 a character is 6 wide, so a width of 33 gives 5 per line. The floor of 1 matters
    // for very narrow rects, because 0 would switch wrapping off.
    if (width > 0.0f && charWidth > 0.0f)
        maxChars = static_cast<size_t>(Mathf::Max(1, Mathf::FloorToInt(width / charWidth)));
    size_t start = 0;
    while (true) {
        // After a trailing break start equals the text size and the paragraph is empty, so "a"
        // plus a break gives two lines.
        const size_t nl = text.find('\n', start);
        std::string_view paragraph =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (maxChars == 0) {
            lines.emplace_back(paragraph);
        } else {
            // Greedy wrap: words stay whole where they fit; a word longer than a line is broken.
            auto glyphs = CodePoints(paragraph);
            std::string line;
            size_t lineLen = 0;
            size_t i = 0;
            bool emitted = false;
            while (i < glyphs.size()) {
                // The word is empty where two spaces meet or a paragraph starts with one. It then
                // adds a lone space inside a line and nothing at the start of one.
                size_t j = i;
                while (j < glyphs.size() && glyphs[j] != " ") ++j;
                size_t wordLen = j - i;
                // The extra 1 is the joining space: with 5 per line, "ab" and "cd" need 5 and
                // share a line, while "abc" and "de" need 6 and do not.
                const size_t needed = lineLen == 0 ? wordLen : lineLen + 1 + wordLen;
                if (needed <= maxChars) {
                    if (lineLen > 0) line += ' ';
                    for (size_t k = i; k < j; ++k) line += glyphs[k];
                    lineLen = needed;
                } else if (wordLen <= maxChars) {
                    // The line holds text here, since a word that fits by itself can only overflow
                    // behind earlier words.
                    lines.push_back(line);
                    emitted = true;
                    line.clear();
                    for (size_t k = i; k < j; ++k) line += glyphs[k];
                    lineLen = wordLen;
                } else {
                    size_t k = i;
                    if (lineLen > 0) {
                        lines.push_back(line);
                        emitted = true;
                        line.clear();
                        lineLen = 0;
                    }
                    // Strictly greater, so a last piece of 1 to maxChars glyphs stays open for the
                    // next word: with 5 per line, "abcdefgh" emits "abcde" and keeps "fgh".
                    while (j - k > maxChars) {
                        std::string chunk;
                        for (size_t m = k; m < k + maxChars; ++m) chunk += glyphs[m];
                        lines.push_back(chunk);
                        emitted = true;
                        k += maxChars;
                    }
                    for (; k < j; ++k) line += glyphs[k];
                    lineLen = CountCharacters(line);
                }
                i = j < glyphs.size() ? j + 1 : j;
            }
            // A paragraph that emitted nothing still yields one empty line, so blank lines keep
            // their height. One that did emit adds no blank line for leftover trailing spaces.
            if (lineLen > 0 || !emitted) lines.push_back(line);
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

float Text::preferredWidth() const {
    // Width 0 turns wrapping off, so this measures the text's own lines whatever the overflow
    // mode: at size 10, lines of 2 and 4 characters give 4 x 6 = 24.
    const auto lines = LayoutLines(visibleText(), m_FontSize, 0.0f);
    size_t widest = 0;
    for (const auto& l : lines) widest = std::max(widest, CountCharacters(l));
    return static_cast<float>(widest) * CharacterWidth(m_FontSize);
}

float Text::preferredHeight() const {
    // Stays 0, meaning unwrapped, in overflow mode or without a rect. When wrapping, the result
    // follows the rect's current width, so that width has to be set before the height is read.
    float width = 0.0f;
    if (m_HorizontalOverflow == HorizontalWrapMode::Wrap)
        if (RectTransform* rt = rectTransform()) width = rt->rect().width;
    const auto lines = LayoutLines(visibleText(), m_FontSize, width);
    return static_cast<float>(lines.size()) * LineHeight(m_FontSize, m_LineSpacing);
}

}  // namespace engine

namespace engine {

namespace {

// The visible characters of `text` with the colour each is drawn in.
struct ColouredGlyph {
    // A view into the text passed to ColourGlyphs, which must outlive the glyph.
    std::string_view glyph;
    Color32 color;
};

std::vector<ColouredGlyph> ColourGlyphs(std::string_view text, bool richText, const Color& base) {
    std::vector<ColouredGlyph> out;
    // The base colour sits at the bottom and is never popped, so back() is valid even after
    // surplus closing tags.
    std::vector<Color32> stack{Color32(base)};
    for (size_t i = 0; i < text.size();) {
        if (richText && text[i] == '<') {
            if (size_t n = TagLength(text, i); n > 0) {
                std::string_view tag = text.substr(i + 1, n - 2);
                if (tag.substr(0, 6) == "color=") {
                    Color32 c = stack.back();
                    ColorUtility::TryParseHtmlString(tag.substr(6), c);
                    // Pushed whatever the parse returned, so that the matching closing tag pops
                    // this entry and not the enclosing colour.
                    stack.push_back(c);
                } else if (tag == "/color" && stack.size() > 1) {
                    stack.pop_back();
                }
                i += n;
                continue;
            }
        }
        size_t j = i + 1;
        while (j < text.size() && IsContinuation(static_cast<unsigned char>(text[j]))) ++j;
        out.push_back(ColouredGlyph{text.substr(i, j - i), stack.back()});
        i = j;
    }
    return out;
}

bool IsWhiteSpace(std::string_view g) { return g == " " || g == "\t" || g == "\n" || g == "\r"; }

}  // namespace

void Text::OnPopulateMesh(VertexHelper& vh) {
    const std::string& source = textForMesh();
    if (source.empty()) return;
    const RectTransform* rt = rectTransform();
    const Rect r = rt != nullptr ? rt->rect() : Rect();
    const std::vector<ColouredGlyph> glyphs = ColourGlyphs(source, m_RichText, m_Color);
    std::string visible;
    // Layout runs on the text rebuilt from the glyphs, so lines and colours come from the same
    // characters.
    for (const ColouredGlyph& g : glyphs) visible += g.glyph;
    const float wrapWidth = m_HorizontalOverflow == HorizontalWrapMode::Wrap ? r.width : 0.0f;
    const std::vector<std::string> lines = LayoutLines(visible, m_FontSize, wrapWidth);
    const float cw = CharacterWidth(m_FontSize);
    const float lh = LineHeight(m_FontSize, m_LineSpacing);
    const int anchor = static_cast<int>(m_Alignment);
    // The anchor is read as row x 3 + column: 5 gives column 2, the right edge, and row 1, the
    // middle.
    const int column = anchor % 3, row = anchor / 3;
    const float blockHeight = lh * static_cast<float>(lines.size());
    float top = r.yMax();
    // Half the spare height goes above the block: a rect 100 high with a block of 40 starts 30
    // below its top edge. A block taller than the rect sticks out equally at both ends.
    if (row == 1) top = r.yMax() - (r.height - blockHeight) * 0.5f;
    if (row == 2) top = r.yMin() + blockHeight;
    size_t next = 0;  // the glyph of `glyphs` the layout reaches next
    for (size_t l = 0; l < lines.size(); ++l) {
        const float lineWidth = static_cast<float>(CountCharacters(lines[l])) * cw;
        float x = r.xMin();
        if (column == 1) x = r.xMin() + (r.width - lineWidth) * 0.5f;
        if (column == 2) x = r.xMax() - lineWidth;
        const float yTop = top - lh * static_cast<float>(l);
        const float yBottom = yTop - lh;
        std::string_view line = lines[l];
        for (size_t i = 0; i < line.size();) {
            size_t j = i + 1;
            while (j < line.size() && IsContinuation(static_cast<unsigned char>(line[j]))) ++j;
            std::string_view g = line.substr(i, j - i);
            // Wrapping drops spaces and line breaks only, so the glyph is the next one that matches.
            while (next < glyphs.size() && glyphs[next].glyph != g) ++next;
            // The text colour is the fallback once no glyph is left to match.
            const Color32 c = next < glyphs.size() ? glyphs[next].color : Color32(m_Color);
            if (next < glyphs.size()) ++next;
            if (!IsWhiteSpace(g)) {
                vh.AddUIVertexQuad({UIVertex{Vector3(x, yBottom, 0), c, Vector2(0, 0)},
                                    UIVertex{Vector3(x, yTop, 0), c, Vector2(0, 1)},
                                    UIVertex{Vector3(x + cw, yTop, 0), c, Vector2(1, 1)},
                                    UIVertex{Vector3(x + cw, yBottom, 0), c, Vector2(1, 0)}});
            }
            // White space advances too, so it leaves an empty cell although it has no quad.
            x += cw;
            i = j;
        }
    }
}

}  // namespace engine

ENGINE_COMPONENT_DEFINE(engine::Text)
