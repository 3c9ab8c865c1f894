/*
 * Gives the data tests a common starting point: process-wide stores are emptied, the clock, device
 * id and app version are pinned, and console output is captured for the length of one test. SetUp
 * and TearDown do this around the test body, so a derived fixture that overrides either must call
 * the base version too. The two doubles answer for the analytics and app-data interfaces: one
 * turns calls into strings that a test can compare, the other hands out a token the test may
 * change.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/DataSeams.h"
#include "data/DataStorage.h"
#include "data/GemData.h"
#include "data/PrstRecords.h"
#include "data/RequestTimestamp.h"
#include "data/UserAttribute.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/RunScope.h"
#include "engine/device/SystemInfo.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/GameContext.h"
#include "data/FixtureClock.h"

namespace datatest {


// What the records tell the analytics side.
struct RecordingAnalytics : IPlayerDataAnalytics {
    // All four overrides append here, so the relative order of different calls can be checked too.
    // A gem "u7" used in slot 2 gives "gem 2 u7".
    std::vector<std::string> calls;
    void TrackUsedGem(int32_t slotId, const GemData::GemEntity& gem) override {
        calls.push_back("gem " + std::to_string(slotId) + " " + gem.uniqueId);
    }
    void TrackUsedGem(const std::vector<PrstData::GemUsedRecord>& usedGems,
                      const std::vector<GemData::GemEntity>&) override {
        // An empty list still records "gems"; two records give a text such as "gems 1:a 2:b". The
        // full gem entities are ignored.
        std::string text = "gems";
        for (const auto& used : usedGems) text += " " + std::to_string(used.slotId) + ":" + used.uniqueId;
        calls.push_back(text);
    }
    void TrackUserEmail(const std::string& email) override { calls.push_back("email " + email); }
    void TrackUserWxOpenId(const std::string& id) override { calls.push_back("wx " + id); }
};

struct FixedAppData : IAppData {
    std::string token = "tk1";
    std::string Token() override { return token; }
};

// An empty in-memory preference store, an empty registry and identity, a pinned clock and device, and the
// console captured.
class DataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The capture is made first and dropped last, so output of the resets at both ends falls
        // inside it.
        log_ = std::make_unique<engine::LogCapture>(true);
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::DeleteAll();
        DataStorage::Clear();
        UserAttribute::Reset();
        RequestTimestamp::Shared().Reset();
        clock = std::make_shared<engine::ManualClock>(kNowMs);
        clock->SetAutoAdvance(false);
        engine::Clock::Set(clock);
        engine::SystemInfo::SetDeviceUniqueIdentifier("device-0001");
        engine::Application::SetVersion("2.0.1");
    }
    void TearDown() override {
        engine::PlayerPrefs::DeleteAll();
        // No engine here: the test is the run, and its end clears what the run set.
        engine::RunScope::Clear();
        log_.reset();
    }

    // Valid only between SetUp and TearDown, since the pointer is null outside them.
    engine::LogCapture& log() { return *log_; }
    static std::string Stored(const std::string& key) { return engine::PlayerPrefs::GetString(key); }
    static void Store(const std::string& key, const std::string& text) {
        engine::PlayerPrefs::SetString(key, text);
    }

    std::shared_ptr<engine::ManualClock> clock;

private:
    std::unique_ptr<engine::LogCapture> log_;
};

}  // namespace datatest
