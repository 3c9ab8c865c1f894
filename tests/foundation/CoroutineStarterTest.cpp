/*
 * Starts a routine through the static starter and checks that it runs up to its first wait at once
 * and finishes a frame later. The host object is then destroyed, to show that the next access
 * makes a new one.
 */
#include <gtest/gtest.h>

#include "foundation/CoroutineStarter.h"
#include "foundation/RoutineTestSupport.h"

using engine::Routine;

namespace {

using namespace foundation_test;

TEST_F(RoutineRunnersTest, StarterRunsOnAPersistentObjectMadeAgainWhenGone) {
    int steps = 0;
    auto routine = [&]() -> Routine {
        ++steps;
        co_yield nullptr;
        ++steps;
    };
    engine::Coroutine handle = CoroutineStarter::StartCoroutine(routine());
    EXPECT_EQ(steps, 1);  // ran to its first wait inside the call
    Step();
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(handle.IsRunning());

    CoroutineStarterHost* host = CoroutineStarter::Inst();
    EXPECT_EQ(host->gameObject()->name(), "[CoroutineStarter]");
    EXPECT_EQ(host->GetTypeName(), "_CoroutineStarter");
    EXPECT_EQ(host->gameObject()->scene().name(), "DontDestroyOnLoad");
    engine::Object::DestroyImmediate(host->gameObject());
    EXPECT_NE(CoroutineStarter::Inst(), nullptr);
    // Exactly one host means the destroyed one is gone and the access made no duplicate.
    EXPECT_EQ(engine::FindObjectsOfType<CoroutineStarterHost>().size(), 1u);
}

}  // namespace
