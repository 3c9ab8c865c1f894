#pragma once

#include <gtest/gtest.h>

#include <string>

#include "data/UserAttribute.h"
#include "engine/android/FakeJava.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/Settings.h"
#include "platform/PlatformController.h"
#include "support/EngineFixture.h"

namespace platform_test {

// A fresh engine and an empty preference store, so each sign-in starts from what the test stores.
class AccountTest : public testsupport::EngineTest {
protected:
    static constexpr const char* kMarkerKey = "local_marker";

    void SetUp() override {
        EngineTest::SetUp();
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::DeleteAll();
        UserAttribute::Reset();
        engine::AndroidJava::Reset();
        // Anything of the local data: a wipe takes it away.
        engine::PlayerPrefs::SetString(kMarkerKey, "kept");
    }
    void TearDown() override {
        Tarvolin::PlatformContorller::PlatformController::SetInst(nullptr);
        engine::AndroidJava::Reset();
        engine::PlayerPrefs::DeleteAll();
        UserAttribute::Reset();
        Settings::Reset();
        EngineTest::TearDown();
    }
    static bool Wiped() { return !engine::PlayerPrefs::HasKey(kMarkerKey); }
};

}  // namespace platform_test
