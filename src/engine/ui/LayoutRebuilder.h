#pragma once

namespace engine {

class RectTransform;

// Runs the layout of a subtree: sizes reported children first, then rects set parents first, the
// horizontal axis completely before the vertical one. Changes mark the nearest layout root (the top of
// a chain of enabled layout groups) and are laid out together after LateUpdate.
class LayoutRebuilder {
public:
    // Queues the layout root above `rect` for the next layout pass.
    static void MarkLayoutForRebuild(RectTransform* rect);
    // Lays out `layoutRoot` and everything below it now.
    static void ForceRebuildLayoutImmediate(RectTransform* layoutRoot);
};

}  // namespace engine
