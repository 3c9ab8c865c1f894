/*
 * Recolours text meshes with a gradient and turns anchor tags into tappable labels. The gradient
 * takes the mesh as a triangle list, measures a bounding box per group or for the whole list, and
 * colours each vertex by its place in that box. The link text works in two passes: marking the
 * vertices dirty rewrites the tags and records each label's vertex range, then building the mesh
 * turns those ranges into rectangles. Clicks are tested against these rectangles, so a link cannot
 * be hit before the mesh is built.
 */
#include "ui/framework/widgets/GradientText.h"

#include <cctype>
#include <cmath>
#include <regex>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransformUtility.h"

using engine::UIVertex;

// The stream is a copy of the mesh, so the recoloured list has to replace the helper's content;
// without Clear the old triangles would stay beside the new ones.
void GradientText::ModifyMesh(engine::VertexHelper& vh) {
    if (!IsActive()) return;
    std::vector<UIVertex> list;
    vh.GetUIVertexStream(list);
    if (list.empty()) return;
    ApplyGradient(list, 0, static_cast<int32_t>(list.size()));
    vh.Clear();
    vh.AddUIVertexTriangleStream(list);
}

void GradientText::ApplyGradient(std::vector<UIVertex>& list, int32_t start, int32_t end) const {
    if (list.empty() || start >= end) return;
    float left = list[static_cast<size_t>(start)].position.x, right = left;
    float bottom = list[static_cast<size_t>(start)].position.y, top = bottom;
    int32_t groupStart = start;
    // Falls back to 6 so the modulo below never divides by zero. SettingEveryword repeats this
    // fallback, and both must agree or the coloured range would not match the measured box.
    const int32_t every = m_Everyword > 0 ? m_Everyword : 6;
    for (int32_t i = start; i < end; ++i) {
        const auto& p = list[static_cast<size_t>(i)].position;
        if (p.y > top)
            top = p.y;
        else if (p.y < bottom)
            bottom = p.y;
        if (p.x > right)
            right = p.x;
        else if (p.x < left)
            left = p.x;
        // A group is coloured when its last vertex is reached, as its box is complete only then.
        // With 6 per group and 12 vertices this happens at i = 5 and i = 11.
        if (m_Whole == Whole::EveryLine && (i + 1) % every == 0) {
            SettingEveryword(list, groupStart, right, left, bottom, top);
            if (i + 1 < end) {
                // The box restarts at the next group's first vertex; otherwise it would keep
                // growing and the gradient would stretch over both groups.
                const auto& q = list[static_cast<size_t>(i + 1)].position;
                left = right = q.x;
                bottom = top = q.y;
                groupStart = i + 1;
            }
        }
    }
    if (m_Whole == Whole::Whole) SettingWholeWord(list, start, end, right, left, bottom, top);
}

void GradientText::SettingEveryword(std::vector<UIVertex>& list, int32_t groupStart, float right, float left,
                                    float bottom, float top) const {
    const int32_t every = m_Everyword > 0 ? m_Everyword : 6;
    for (int32_t i = groupStart; i < groupStart + every && i < static_cast<int32_t>(list.size()); ++i)
        list[static_cast<size_t>(i)] =
            SettingVertexColor(list[static_cast<size_t>(i)], right, left, bottom, top);
}

void GradientText::SettingWholeWord(std::vector<UIVertex>& list, int32_t start, int32_t end, float right,
                                    float left, float bottom, float top) const {
    for (int32_t i = start; i < end; ++i)
        list[static_cast<size_t>(i)] =
            SettingVertexColor(list[static_cast<size_t>(i)], right, left, bottom, top);
}

UIVertex GradientText::SettingVertexColor(UIVertex v, float right, float left, float bottom,
                                          float top) const {
    const float h = std::fabs(top - bottom), w = std::fabs(right - left);
    float num = 0, den = 0;
    switch (m_GradientType) {
        case GradientType::TopToDown:
            num = std::fabs(top - v.position.y), den = h;
            break;
        case GradientType::DownToTop:
            num = std::fabs(v.position.y - bottom), den = h;
            break;
        case GradientType::LeftToRight:
            num = std::fabs(v.position.x - left), den = w;
            break;
        case GradientType::RightToLeft:
            num = std::fabs(right - v.position.x), den = w;
            break;
        // Slopes add both distances from a corner. In a box 10 wide and 20 high, a vertex 5 right
        // of and 10 below the top left gives 15 / 30 = 0.5, an even mix.
        case GradientType::LeftSlope:
            num = std::fabs(top - v.position.y) + std::fabs(v.position.x - left), den = h + w;
            break;
        case GradientType::RightSlope:
            num = std::fabs(top - v.position.y) + std::fabs(right - v.position.x), den = h + w;
            break;
    }
    // A flat box has no direction to spread the colours over.
    if (den <= 0.0f) return v;
    // The blend replaces the vertex's former colour instead of tinting it. The ratio stays within
    // 0 and 1 for vertices inside the box.
    v.color = engine::Color32::LerpUnclamped(OneColor, TwoColor, num / den);
    return v;
}

// The colour setters just store their value; this asks the graphic for the rebuild that makes it
// show.
void GradientText::SetAllDirty() {
    if (engine::Graphic* g = graphic()) g->SetAllDirty();
}

namespace {

// The cast matters for UTF-8 bytes above 127: a negative char passed to isspace is undefined
// behaviour.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Characters of a UTF-8 text.
int32_t CodePointCount(const std::string& s) {
    return static_cast<int32_t>(engine::Text::CountCharacters(s));
}

}  // namespace

// Swaps each link's tags for colour tags and records its vertex range, four vertices per glyph.
// For "Hi " followed by a link labelled "Go", n is 2 because the space is not counted, so the
// range is 8 to 16, end excluded.
std::string HyperlinkText::GetDealedText(const std::string& input) {
    // The label may span line breaks: "." of the pattern matches them too.
    static const std::regex hrefRegex([] {
        std::string p = pattern;
        // The 5 is the length of the group being replaced. If the pattern loses that exact group,
        // find fails and replace throws.
        p.replace(p.find("(.*?)"), 5, "([\\s\\S]*?)");
        return p;
    }());
    std::string out;
    hrefInfos.clear();
    size_t p = 0;
    int32_t g = 0;
    for (auto it = std::sregex_iterator(input.begin(), input.end(), hrefRegex); it != std::sregex_iterator();
         ++it) {
        const std::smatch& m = *it;
        const auto matchStart = static_cast<size_t>(m.position(0));
        const std::string before = input.substr(p, matchStart - p);
        out += before;
        out += colorStartStr;
        int32_t n = 0;
        for (size_t i = 0; i < before.size();) {
            // Steps over UTF-8 continuation bytes, so a multi-byte character counts once. Only
            // single-byte white space is left out of the count.
            size_t j = i + 1;
            while (j < before.size() && (static_cast<unsigned char>(before[j]) & 0xC0u) == 0x80u) ++j;
            if (!(j == i + 1 && IsSpace(before[i]))) ++n;
            i = j;
        }
        const std::string label = m.str(2);
        const int32_t labelLength = CodePointCount(label);
        HyperlinkInfo info;
        info.startIndex = (g + n) * perCharVerCount;
        info.endIndex = (g + n + labelLength) * perCharVerCount;
        info.linkUrl = m.str(1);
        hrefInfos.push_back(std::move(info));
        out += label;
        out += colorEndStr;
        p = matchStart + static_cast<size_t>(m.length(0));
        // Carries the glyph total past this link, so the next link's range starts from everything
        // before it.
        g = g + n + labelLength;
    }
    out += input.substr(p);
    return out;
}

// textForMesh hands out colorAddedStr, so it is refreshed here along with hrefInfos, whose
// rectangles stay empty until BuildMesh.
void HyperlinkText::SetVerticesDirty() {
    engine::Text::SetVerticesDirty();
    colorAddedStr = GetDealedText(text());
}

void HyperlinkText::BuildMesh(engine::VertexHelper& vh) {
    GenerateMesh(vh);
    const std::vector<UIVertex>& verts = vh.vertices();
    const auto count = static_cast<int32_t>(verts.size());
    for (HyperlinkInfo& info : hrefInfos) {
        info.textValidAreas.clear();
        // A label that starts beyond the generated vertices keeps no rectangle and cannot be
        // tapped.
        if (info.startIndex >= count) continue;
        const auto& first = verts[static_cast<size_t>(info.startIndex)].position;
        float minX = first.x, minY = first.y, maxX = first.x, maxY = first.y;
        for (int32_t i = info.startIndex + 1; i < info.endIndex && i < count; ++i) {
            const auto& p = verts[static_cast<size_t>(i)].position;
            if (p.x < minX || p.y < minY) {
                // A glyph left of or below the box starts the label's next line.
                info.textValidAreas.emplace_back(minX, minY, maxX - minX, maxY - minY);
                minX = maxX = p.x;
                minY = maxY = p.y;
                continue;
            }
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
        info.textValidAreas.emplace_back(minX, minY, maxX - minX, maxY - minY);
    }
}

// The click is converted to local space because the rectangles are in mesh coordinates. The first
// hit ends the search, and the loops must not go on after the callback: it may set new text, which
// rebuilds hrefInfos.
void HyperlinkText::OnPointerClick(engine::PointerEventData& data) {
    engine::Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), data.position,
                                                                          data.pressEventCamera(), local))
        return;
    for (const HyperlinkInfo& info : hrefInfos)
        for (const engine::Rect& r : info.textValidAreas)
            if (r.Contains(local)) {
                onHrefClickCB.Invoke(info.linkUrl);
                return;
            }
}

ENGINE_COMPONENT_DEFINE(GradientText)
ENGINE_COMPONENT_DEFINE(HyperlinkText)
