/*
 * Passes vibration requests to one lazily chosen platform engine, provided the switch is on. The
 * three feedback calls test the switch first and then go through impl(), which fills the shared
 * slot when it is empty. The run-scope entries cover both the switch and the slot.
 */
#include "foundation/TapticEngine.h"

#include "engine/core/Application.h"
#include "engine/core/RunScope.h"
#include "foundation/AndroidTapticEngine.h"

namespace Kestrum::Native {

namespace {
std::unique_ptr<ITapticEngine>& Slot() {
    static std::unique_ptr<ITapticEngine> engine;
    return engine;
}

// The switch and the implementation chosen for the run's device.
const engine::RunScope::Entry enableEntry =
    engine::RunScope::Value("TapticEngine::enable", TapticEngine::enable, true);
const engine::RunScope::Entry implEntry(
    "TapticEngine::impl", [] { Slot().reset(); }, [] { return Slot() != nullptr; });
}  // namespace

ITapticEngine& TapticEngine::impl() {
    std::unique_ptr<ITapticEngine>& slot = Slot();
    if (!slot) {
        const bool onPhone = engine::Application::platform() == engine::RuntimePlatform::Android &&
                             !engine::Application::isEditor();
        // The Android engine is made only on a device; the editor takes the silent one even when
        // its platform reads Android.
        if (onPhone)
            slot = std::make_unique<AndroidTapticEngine>();
        else
            slot = std::make_unique<EditorTapticEngine>();
    }
    return *slot;
}

// Setting null empties the slot, so the next impl() call chooses again.
void TapticEngine::SetImpl(std::unique_ptr<ITapticEngine> engine) { Slot() = std::move(engine); }

void TapticEngine::Impact(ImpactFeedback feedback) {
    if (enable) impl().Impact(feedback);
}

void TapticEngine::Notification(NotificationFeedback feedback) {
    if (enable) impl().Notification(feedback);
}

void TapticEngine::Selection() {
    if (enable) impl().Selection();
}

}  // namespace Kestrum::Native
