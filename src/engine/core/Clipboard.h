#pragma once

#include <string>
#include <vector>

namespace engine {

// The system clipboard. Headless there is no system to hand the text to: the last text put there is what
// a paste would give, and every copy is kept in order so a test or a tester can read what the game copied.
class GUIUtility {
public:
    static const std::string& systemCopyBuffer();
    static void SetSystemCopyBuffer(std::string text);
    // Every text copied this run, oldest first.
    static const std::vector<std::string>& copies();

    static void Reset();
};

}  // namespace engine
