/*
 * Keeps a weight and the last reported progress for each segment and combines them into one
 * weighted mean. Segments have to be registered before they report, since a report for an unknown
 * one is dropped.
 */
#include "foundation/ProgressCollection.h"

namespace Common {

void ProgressCollection::RegisterSegment(int32_t segment, float weight) {
    weightDic.insert_or_assign(segment, weight);
}

void ProgressCollection::SetProgress(int32_t segment, float value) {
    if (!weightDic.contains(segment)) return;
    progressDic.insert_or_assign(segment, value);
}

float ProgressCollection::GetTotalProgress() {
    // The initial -1 marks a sum that has not been taken yet.
    if (totalWeight < 0.0f) {
        float sum = 0.0f;
        for (const auto& [segment, weight] : weightDic) sum += weight;
        totalWeight = sum;
    }
    // Nothing registered at the first call leaves a total of 0: there is nothing to divide.
    if (totalWeight == 0.0f) return 0.0f;
    float total = 0.0f;
    for (const auto& [segment, weight] : weightDic) {
        float progress = 0.0f;
        // Weights 1 and 3 with progress 1 and 0.5 give 0.25 + 0.375 = 0.625; a segment without a
        // report adds nothing.
        if (progressDic.TryGetValue(segment, progress)) total += progress * weight / totalWeight;
    }
    return total;
}

void ProgressCollection::Clear() {
    weightDic.clear();
    progressDic.clear();
}

}  // namespace Common
