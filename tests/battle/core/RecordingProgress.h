/*
 * Stores each SetProgress call as a segment and value pair in call order, so a test can check the
 * whole sequence; registering and clearing have no effect and the total stays zero.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/ProgressCollection.h"

namespace battle_test {

// A progress collection that keeps every report, in order.
class RecordingProgress : public Common::IProgressCollection {
public:
    void RegisterSegment(int32_t, float) override {}
    void SetProgress(int32_t segment, float value) override { reports.push_back({segment, value}); }
    float GetTotalProgress() override { return 0.0f; }
    void Clear() override {}
    struct Report {
        int32_t segment;
        float value;
    };
    std::vector<Report> reports;
};

}  // namespace battle_test
