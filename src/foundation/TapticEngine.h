#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Kestrum::Native {

enum class ImpactFeedback { Light = 0, Medium = 1, Heavy = 2 };
enum class NotificationFeedback { Success = 0, Warning = 1, Failure = 2 };

// A platform's way of giving short vibrations.
class ITapticEngine {
public:
    virtual ~ITapticEngine() = default;
    virtual void Notification(NotificationFeedback feedback) = 0;
    virtual void Impact(ImpactFeedback feedback) = 0;
    virtual void Selection() = 0;
};

// Desktop runs: no vibrations at all.
class EditorTapticEngine : public ITapticEngine {
public:
    void Notification(NotificationFeedback) override {}
    void Impact(ImpactFeedback) override {}
    void Selection() override {}
    bool IsSupport() const { return false; }
};

// The game's vibrations behind one switch, which the game controller keeps in step with the player's
// vibration setting.
class TapticEngine {
public:
    static inline bool enable = true;
    static inline const std::string logTag = "taptic";

    // The platform engine: until one is set, the Android engine on Android and the editor engine elsewhere
    // (and inside the editor), chosen at first use.
    static ITapticEngine& impl();
    static void SetImpl(std::unique_ptr<ITapticEngine> engine);

    static void Impact(ImpactFeedback feedback);
    static void Notification(NotificationFeedback feedback);
    static void Selection();
};

}  // namespace Kestrum::Native
