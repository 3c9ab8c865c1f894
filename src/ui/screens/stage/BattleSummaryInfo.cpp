/*
 * Shows the settlement's requirement percentages and moves the experience bar across level
 * segments. SetContent stores both lists and puts the display at its start; SetExpProcess and
 * ApplyAnimProperties then work from those stored lists, so they have nothing to show before it
 * has run.
 */
#include "ui/screens/stage/BattleSummaryInfo.h"

#include <cmath>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/text/Format.h"
#include "ui/screens/common/AnimatableComponent.h"

namespace Veltrane::UI {

void BattleSummaryInfo::SetContent(const std::vector<UICommon::BattleSettleItem>& items,
                                   const std::vector<UICommon::ExpSettleItem>& expItems) {
    settleItems = items;
    expSettleItems = expItems;
    // Each loop stops at the shorter list, so surplus widgets keep their old content. The sliders
    // take their final value at once, while the texts start at 0% and are counted up by the
    // animation.
    for (size_t i = 0; i < settleItems.size() && i < requirementContentTL.size(); ++i)
        if (engine::Text* t = requirementContentTL[i].get()) t->SetText("0%");
    for (size_t i = 0; i < settleItems.size() && i < requirementS.size(); ++i)
        if (engine::Slider* s = requirementS[i].get()) s->SetValue(settleItems[i].pctValue);
    if (expSettleItems.empty()) return;
    const UICommon::ExpSettleItem& first = expSettleItems.front();
    if (engine::Text* t = playerLevelText.get()) t->SetText(std::to_string(first.level));
    if (engine::Text* t = playerExpText.get())
        t->SetText(engine::Format(expFmtStr, first.expFrom, first.fullExp));
    if (engine::Slider* s = playerExpSlider.get())
        s->SetValue(first.fullExp > 0 ? static_cast<float>(first.expFrom) / static_cast<float>(first.fullExp)
                                      : 0.0f);
}

void BattleSummaryInfo::SetExpProcess(float value) {
    if (value == 0.0f || std::abs(value - 1.0f) < 1e-6f || expSettleItems.empty()) return;
    float total = 0.0f;
    for (const UICommon::ExpSettleItem& e : expSettleItems) total += e.weight;
    if (total == 0.0f) return;
    // Rounding can leave the sum of the weights just below value; the last segment is then used,
    // with before left at its start.
    size_t index = expSettleItems.size() - 1;
    float before = 0.0f;
    float cumulative = 0.0f;
    for (size_t i = 0; i < expSettleItems.size(); ++i) {
        if (value <= cumulative + expSettleItems[i].weight) {
            index = i;
            before = cumulative;
            break;
        }
        cumulative += expSettleItems[i].weight;
        before = cumulative - expSettleItems[i].weight;
    }
    const UICommon::ExpSettleItem& seg = expSettleItems[index];
    // A segment of no weight or no length cannot be filled: nothing moves rather than a division by 0.
    if (seg.weight == 0.0f || seg.fullExp <= 0) return;
    const float local = index == 0 ? value / seg.weight : (value - before) / seg.weight;
    const float full = static_cast<float>(seg.fullExp);
    const float slider =
        static_cast<float>(seg.expFrom) / full + local * static_cast<float>(seg.expTo - seg.expFrom) / full;
    if (engine::Slider* s = playerExpSlider.get()) s->SetValue(slider);
    if (engine::Text* t = playerExpText.get())
        t->SetText(engine::Format(expFmtStr, static_cast<int64_t>(engine::Mathf::Round(slider * full)),
                                  seg.fullExp));
    if (engine::Text* t = playerLevelText.get()) t->SetText(std::to_string(seg.level));
}

// Only the first three rows are animated, one per scale. A pctValue of 0.5 at a scale of 0.5 reads
// as 25 percent.
void BattleSummaryInfo::ApplyAnimProperties(const AnimatableComponent& values) {
    const float scales[] = {values.valobjX.x, values.valobjX.y, values.valobjX.z};
    for (size_t i = 0; i < 3 && i < settleItems.size() && i < requirementContentTL.size(); ++i)
        if (engine::Text* t = requirementContentTL[i].get())
            t->SetText(engine::Format("{0:P2}", settleItems[i].pctValue * scales[i]));
    SetExpProcess(values.valobjX.w);
}

}  // namespace Veltrane::UI

ENGINE_COMPONENT_DEFINE(Veltrane::UI::BattleSummaryInfo)
