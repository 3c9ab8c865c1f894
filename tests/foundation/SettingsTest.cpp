/*
 * Tests a static settings store that merges four sources: environment, values set by the program,
 * a JSON file and built-in defaults. The fixture gives each test a folder of its own for the file
 * and resets the store before and after, since its state outlives a single test. Warnings and
 * errors are read back through a log capture.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Debug.h"
#include "foundation/Settings.h"

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::Reset();
        dir_ = std::filesystem::temp_directory_path() /
               ("arclane-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        // Variables set by a test stay in the process, and the environment outranks the other
        // sources, so a leftover would override what a later test loads or sets.
        for (const char* env : {"ARCLANE_TEST_HOST", "ARCLANE_TEST_SECRET_VALUE"}) ::unsetenv(env);
        Settings::Reset();
        std::filesystem::remove_all(dir_);
    }
    std::string Write(const std::string& text) {
        const auto path = dir_ / "settings.json";
        // The stream is a temporary, closed at the end of this statement, so the text is in the
        // file before Load opens it. A second call replaces the earlier text.
        std::ofstream(path) << text;
        return path.string();
    }

    std::filesystem::path dir_;
    engine::LogCapture log_;
};

constexpr SettingDef kHost{"test_host", "default.example"};
// The third member marks the value as secret, so Describe masks it while Get still returns it.
constexpr SettingDef kSecret{"test_secret_value", "built-in-secret", true};

TEST_F(SettingsTest, EnvironmentBeatsProgramBeatsFileBeatsDefault) {
    EXPECT_EQ(Settings::Get(kHost), "default.example");
    ASSERT_TRUE(Settings::Load(Write(R"({"test_host": "file.example"})")));
    EXPECT_EQ(Settings::Get(kHost), "file.example");
    Settings::Set("test_host", "set.example");
    EXPECT_EQ(Settings::Get(kHost), "set.example");
    ::setenv("ARCLANE_TEST_HOST", "env.example", 1);
    // The variable was set after Load and Set, so it must be looked up later than those calls to
    // win here.
    EXPECT_EQ(Settings::Get(kHost), "env.example");
}

TEST_F(SettingsTest, ScalarsBecomeTextAndOtherMembersAreSkipped) {
    ASSERT_TRUE(
        Settings::Load(Write(R"({"port": 8080, "ratio": 0.5, "debug": true, "list": [1], "name": "x"})")));
    EXPECT_EQ(Settings::GetInt("port", 0), 8080);
    EXPECT_EQ(Settings::Get("ratio"), "0.5");
    EXPECT_TRUE(Settings::GetBool("debug", false));
    EXPECT_FALSE(Settings::Has("list"));
    EXPECT_TRUE(log_.Contains(engine::LogType::Warning, "list"));
    // Values that do not parse fall back with a warning.
    EXPECT_EQ(Settings::GetInt("name", 3), 3);
    EXPECT_FALSE(Settings::GetBool("name", false));
}

TEST_F(SettingsTest, MissingOrBrokenFilesKeepTheDefaults) {
    EXPECT_FALSE(Settings::Load((dir_ / "absent.json").string()));
    EXPECT_EQ(Settings::Get(kHost), "default.example");

    const std::pair<const char*, const char*> broken[] = {
        {"{\"test_host\": ", "not readable JSON"},
        {"[\"test_host\"]", "must hold a JSON object"},
    };
    for (const auto& [text, message] : broken) {
        // Without this, a message from the previous round could satisfy the check of the next one.
        log_.Clear();
        EXPECT_FALSE(Settings::Load(Write(text)));
        EXPECT_TRUE(log_.Contains(engine::LogType::Error, message)) << text;
        EXPECT_EQ(Settings::Get(kHost), "default.example");
    }
}

TEST_F(SettingsTest, LoadingAgainReplacesTheFileValues) {
    ASSERT_TRUE(Settings::Load(Write(R"({"test_host": "first", "only_first": "1"})")));
    ASSERT_TRUE(Settings::Load(Write(R"({"test_host": "second"})")));
    EXPECT_EQ(Settings::Get(kHost), "second");
    // The second file replaces the first as a whole; the two are not merged key by key.
    EXPECT_FALSE(Settings::Has("only_first"));
}

TEST_F(SettingsTest, SecretsAreMaskedEverywhereTheyAreDescribed) {
    ::setenv("ARCLANE_TEST_SECRET_VALUE", "from-env-secret", 1);
    ASSERT_TRUE(Settings::Load(Write(R"({"api_token": "tok-123", "test_host": "file.example"})")));
    Settings::Declare(kSecret);
    Settings::Declare(kHost);

    std::string all;
    for (const std::string& line : Settings::Describe()) all += line + "\n";
    EXPECT_NE(all.find("test_host = file.example (file)"), std::string::npos) << all;
    EXPECT_NE(all.find("test_secret_value = **** (env)"), std::string::npos) << all;
    // This key was never declared, yet its value is masked too; the source in brackets stays
    // visible.
    EXPECT_NE(all.find("api_token = **** (file)"), std::string::npos) << all;
    for (const char* secret : {"from-env-secret", "tok-123", "built-in-secret"})
        EXPECT_EQ(all.find(secret), std::string::npos) << secret;
    // The value itself is still there for the program.
    EXPECT_EQ(Settings::Get(kSecret), "from-env-secret");
}

TEST_F(SettingsTest, EnvironmentNames) {
    EXPECT_EQ(Settings::EnvironmentName("scramble_key"), "ARCLANE_SCRAMBLE_KEY");
    // Letters go to upper case, dots and dashes become underscores, and digits stay.
    EXPECT_EQ(Settings::EnvironmentName("chat.port-2"), "ARCLANE_CHAT_PORT_2");
}

}  // namespace
