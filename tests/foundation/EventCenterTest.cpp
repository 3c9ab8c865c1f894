/*
 * Checks that the shared language event calls a listener until it is removed. The delegate is kept
 * in a variable so that the same one can be handed to RemoveListener.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "foundation/EventCenter.h"

namespace {

TEST(EventCenterTest, LanguageChangeReachesListenersUntilRemoved) {
    int calls = 0;
    const engine::Delegate<void()> h([&] { ++calls; });
    Common::EventCenter::OnChangeLanguage.AddListener(h);
    Common::EventCenter::OnChangeLanguage.Invoke();
    Common::EventCenter::OnChangeLanguage.RemoveListener(h);
    Common::EventCenter::OnChangeLanguage.Invoke();
    EXPECT_EQ(calls, 1);
}

}  // namespace
