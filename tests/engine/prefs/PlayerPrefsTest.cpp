/*
 * Runs the static PlayerPrefs store against real files: a fixture test gets its own temporary
 * folder, opens the store there, changes values and checks them through the API, the bytes on disk
 * or the captured log. The open store is shared by the whole process, so the fixture closes it
 * before and after each test, and Reopen makes later reads come from prefs.json rather than
 * memory. Several tests damage the file, block the folder or leave a temporary file behind, and
 * pin what Open does then. The environment, the engine clock and the quit event are global too, so
 * the tests that change them also put them back or reset them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogType;
using engine::PlayerPrefs;

// Binary mode keeps every byte as stored. A file that cannot be opened gives an empty string, the
// same as an empty file, so existence has to be checked separately where it matters.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the whole content. The stream closes on return, so the bytes are on file before the
// next Open reads them. The parent folder must already exist.
void WriteAll(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// rfind with position 0 can only match at the start of the name, which makes it a prefix test.
// Directory order is unspecified, so a caller that compares several results has to sort them.
std::vector<fs::path> SetAsideFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0)
            found.push_back(entry.path());
    return found;
}

// Returns 0 when the file cannot be examined. A file replaced by a rename gets another inode even
// when its text is identical, which a comparison of contents would miss.
ino_t Inode(const fs::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so it needs a mutable buffer, and
        // afterwards the same string holds the name of the created folder.
        std::string pattern = (fs::temp_directory_path() / "arclane-prefs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        file = folder / "prefs.json";
        PlayerPrefs::Close();
    }
    void TearDown() override {
        // Closing writes pending changes, so it must come before the folder is removed. The
        // error_code overload keeps a failed removal from throwing out of the teardown.
        PlayerPrefs::Close();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    // There is no Save here on purpose: Close alone has to write the changes, and Open then has to
    // find them in the file.
    void Reopen() {
        PlayerPrefs::Close();
        PlayerPrefs::Open(folder);
    }

    fs::path folder;
    fs::path file;
};

TEST_F(PlayerPrefsTest, EveryTypeSurvivesCloseAndOpenExactly) {
    // These values need escaping or are not valid UTF-8. The length 13 covers the twelve
    // characters and the terminator of the literal, so that string holds one NUL in the middle and
    // another at its end.
    const std::vector<std::string> strings = {"",
                                              "plain",
                                              "line\nbreak \"quoted\" back\\slash\ttab",
                                              "caf\xC3\xA9 \xE6\xBC\xA2\xE5\xAD\x97",
                                              std::string("nul\0inside\x01\x7f", 13),
                                              "not utf-8 \xFF\xC3"};
    const std::vector<int32_t> ints = {0, -1, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()};
    // Values that a careless text conversion loses: the sign of zero, the smallest denormal, the
    // largest finite float, an infinity and fractions with no exact decimal form.
    const std::vector<float> floats = {0.1f,
                                       -0.0f,
                                       3.0f,
                                       1.0f / 3.0f,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::max(),
                                       7.038531e-26f,
                                       -std::numeric_limits<float>::infinity()};
    PlayerPrefs::Open(folder);
    for (size_t i = 0; i < strings.size(); ++i) PlayerPrefs::SetString("s" + std::to_string(i), strings[i]);
    for (size_t i = 0; i < ints.size(); ++i) PlayerPrefs::SetInt("i" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) PlayerPrefs::SetFloat("f" + std::to_string(i), floats[i]);
    // NaN is kept out of the list because only its being NaN is checked, not its exact bits.
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    // Keys go through the same escaping as values, including a quote, a line break and a byte that
    // is not UTF-8.
    PlayerPrefs::SetInt(std::string("key \"with\"\nodd\xFF bytes"), 12);
    Reopen();

    for (size_t i = 0; i < strings.size(); ++i)
        EXPECT_EQ(PlayerPrefs::GetString("s" + std::to_string(i)), strings[i]);
    for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(PlayerPrefs::GetInt("i" + std::to_string(i)), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) {
        float back = PlayerPrefs::GetFloat("f" + std::to_string(i));
        // Comparing bytes tells -0.0f from 0.0f, which == would treat as equal.
        EXPECT_EQ(std::memcmp(&back, &floats[i], sizeof back), 0) << floats[i];
    }
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
    EXPECT_EQ(PlayerPrefs::GetInt(std::string("key \"with\"\nodd\xFF bytes")), 12);
}

TEST_F(PlayerPrefsTest, AnotherTypeReadsAsTheDefaultAndSettingReplaces) {
    PlayerPrefs::Open(folder);
    PlayerPrefs::SetInt("volume", 5);
    // A key holds one typed value and reads do not convert: the int 5 is neither "5" nor 5.0f, so
    // the caller's default comes back.
    EXPECT_EQ(PlayerPrefs::GetString("volume", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetFloat("volume", 0.5f), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("volume", -1), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("missing"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString("missing"), "");

    PlayerPrefs::SetFloat("volume", 0.75f);
    // Setting a float under the same key removes the int instead of keeping both, so the int read
    // falls back to -1.
    EXPECT_EQ(PlayerPrefs::GetInt("volume", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.75f);
    // The type has to be stored along with the value, or 0.75 could not be told from an int entry
    // after loading.
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.75f);
    EXPECT_EQ(PlayerPrefs::GetInt("volume", -1), -1);
}

TEST_F(PlayerPrefsTest, DeletesArePersisted) {
    PlayerPrefs::Open(folder);
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetString("b", "two");
    PlayerPrefs::SetFloat("c", 3.0f);
    PlayerPrefs::DeleteKey("b");
    // Deleting a key that does not exist is allowed and must not disturb the others.
    PlayerPrefs::DeleteKey("never there");
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    Reopen();
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_TRUE(PlayerPrefs::HasKey("c"));

    // Emptying the store counts as a change too: if it were not written, "a" and "c" would return
    // from the old file after Reopen.
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
}

TEST_F(PlayerPrefsTest, SaveWritesTheStoreAndReadsNeverRewriteIt) {
    PlayerPrefs::Open(folder);
    // Success here means that nothing is left unsaved, not that a file exists.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(fs::exists(file));  // nothing changed, nothing written
    PlayerPrefs::SetInt("level", 3);
    EXPECT_TRUE(PlayerPrefs::Save());
    ASSERT_TRUE(fs::exists(file));
    const std::string before = ReadAll(file);
    const ino_t inode = Inode(file);

    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
    EXPECT_FALSE(PlayerPrefs::HasKey("other"));
    PlayerPrefs::SetInt("level", 3);  // same value: no change
    // Deleting an absent key must not mark the store as changed, or the Save below would write the
    // file again.
    PlayerPrefs::DeleteKey("other");
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    EXPECT_EQ(ReadAll(file), before);
    // Equal text alone would also pass if the file had been written again with the same content;
    // an unchanged inode rules out a replacement by rename.
    EXPECT_EQ(Inode(file), inode);
    EXPECT_FALSE(fs::exists(folder / "prefs.json.tmp"));
}

TEST_F(PlayerPrefsTest, ATornTemporaryFileIsNeverReadAsTheStore) {
    PlayerPrefs::Open(folder);
    PlayerPrefs::SetString("name", "last good");
    PlayerPrefs::Close();
    // A save killed halfway, and one killed just before its rename: neither is the store.
    for (const std::string& temp :
         {std::string("{\"format\": 1, \"values\": {\"name\": {\"str"),
          std::string(R"({"format": 1, "values": {"name": {"string": "newer"}}})")}) {
        // The first text is cut off, but the second is complete and valid, so being readable is
        // not enough for a temporary file to count. Open deletes both without logging an error.
        WriteAll(folder / "prefs.json.tmp", temp);
        LogCapture capture;
        PlayerPrefs::Open(folder);
        EXPECT_EQ(PlayerPrefs::GetString("name"), "last good");
        EXPECT_EQ(capture.Count(LogType::Error), 0u);
        EXPECT_FALSE(fs::exists(folder / "prefs.json.tmp"));
        PlayerPrefs::Close();
    }
}

TEST_F(PlayerPrefsTest, AnUnreadableStoreIsSetAsideLoggedAndReplacedByAnEmptyOne) {
    // An empty file counts as damage, not as a new store. One bad entry condemns the whole store:
    // 4294967296 is 2^32 and does not fit an int32, and an entry may carry only one type.
    const std::vector<std::string> damaged = {
        "",
        "{\"format\": 1, \"values\": {\"a\": {\"int\"",
        "[1, 2]",
        R"({"format": 7, "values": {}})",
        R"({"format": 1})",
        R"({"format": 1, "values": {"a": {"int": "five"}}})",
        R"({"format": 1, "values": {"a": {"int": 4294967296}}})",
        R"({"format": 1, "values": {"a": {"int": 1, "float": 2}}})",
        R"({"format": 1, "values": {"a": {"colour": 1}}})",
    };
    for (const std::string& text : damaged) {
        WriteAll(file, text);
        // The capture is made anew for each text and before Open, so the count of one error below
        // belongs to this text alone.
        LogCapture capture;
        PlayerPrefs::Open(folder);
        EXPECT_FALSE(PlayerPrefs::HasKey("a")) << text;
        std::vector<std::string> errors = capture.Messages(LogType::Error);
        ASSERT_EQ(errors.size(), 1u) << text;
        EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("unreadable ("), std::string::npos) << errors[0];

        std::vector<fs::path> aside = SetAsideFiles(folder);
        ASSERT_EQ(aside.size(), 1u) << text;
        // The damaged bytes are moved, not lost: the copy must match the input exactly and the log
        // must name it, so that the content can still be recovered by hand.
        EXPECT_EQ(ReadAll(aside[0]), text);
        EXPECT_NE(errors[0].find(aside[0].string()), std::string::npos) << errors[0];
        EXPECT_FALSE(fs::exists(file));

        // After the damage the store has to work normally, so a new value is written and read back
        // through a new prefs.json.
        PlayerPrefs::SetInt("fresh", 1);
        PlayerPrefs::Close();
        Reopen();
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
        PlayerPrefs::Close();
        // Without this removal the next pass would find two copies and fail its count of one. The
        // new prefs.json can stay, since WriteAll overwrites it.
        fs::remove(aside[0]);
    }
}

TEST_F(PlayerPrefsTest, TheSetAsideCopyIsNamedByTheEngineClock) {
    // 2023-11-14 22:13:20 UTC.
    engine::Clock::Set(std::make_shared<engine::ManualClock>(1700000000000));
    WriteAll(file, "damage");
    {
        LogCapture capture;
        PlayerPrefs::Open(folder);
    }
    engine::Clock::Set(nullptr);
    EXPECT_EQ(ReadAll(folder / "prefs.json.corrupt-20231114T221320"), "damage");
}

// Names built from the clock are exact only to the second, and both damaged files are likely to be
// set aside within one second, so the second copy must not overwrite the first.
TEST_F(PlayerPrefsTest, RepeatedDamageKeepsEverySetAsideCopy) {
    WriteAll(file, "first damage");
    {
        LogCapture capture;
        PlayerPrefs::Open(folder);
        PlayerPrefs::Close();
        WriteAll(file, "second damage");
        PlayerPrefs::Open(folder);
    }
    std::vector<fs::path> aside = SetAsideFiles(folder);
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents = {ReadAll(aside[0]), ReadAll(aside[1])};
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first damage", "second damage"}));
}

TEST_F(PlayerPrefsTest, OpenCreatesAMissingFolder) {
    // Two levels are missing here, so creating just the last folder would not be enough.
    fs::path nested = folder / "a" / "b";
    PlayerPrefs::Open(nested);
    EXPECT_EQ(PlayerPrefs::StorePath(), nested / "prefs.json");
    PlayerPrefs::SetInt("x", 1);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(fs::exists(nested / "prefs.json"));
}

TEST_F(PlayerPrefsTest, WithoutAnOpenStoreNothingIsKept) {
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    PlayerPrefs::SetInt("x", 1);
    // While no store is open, values still live in memory and can be read, but Save reports
    // failure because there is no file to write.
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 1);
    EXPECT_FALSE(PlayerPrefs::Save());
    LogCapture capture;
    PlayerPrefs::Open(folder);
    // Open starts from the file's content and drops what was set earlier. The single warning tells
    // the caller that values were lost.
    EXPECT_FALSE(PlayerPrefs::HasKey("x"));
    EXPECT_EQ(capture.Count(LogType::Warning), 1u);
}

TEST_F(PlayerPrefsTest, AFailedSaveIsLoggedAndKeepsTheValues) {
    const fs::path blocked = folder / "not-a-folder";
    // A regular file at the folder's path makes creating the folder fail, whatever the permissions
    // of the user running the test.
    WriteAll(blocked, "a file where the data folder should be");
    LogCapture capture;
    PlayerPrefs::Open(blocked);
    EXPECT_TRUE(capture.Contains(LogType::Error, "cannot create the data folder " + blocked.string()));
    PlayerPrefs::SetInt("x", 1);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(capture.Contains(LogType::Error, "could not save " + (blocked / "prefs.json").string()));
    // A failed save must not clear the values in memory; the game goes on with them.
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 1);
    EXPECT_EQ(ReadAll(blocked), "a file where the data folder should be");
    PlayerPrefs::Close();  // still failing, and still logged inside the capture
}

TEST(PlayerPrefsFolder, DefaultFollowsXdgThenHome) {
    // setenv may invalidate what getenv returned, so the text is copied first. Later the old
    // pointers are only compared with null, to tell an unset variable from an empty one.
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    std::string savedXdg = oldXdg ? oldXdg : "";
    std::string savedHome = oldHome ? oldHome : "";

    ::setenv("XDG_DATA_HOME", "/xdg/data", 1);
    ::setenv("HOME", "/home/pilot", 1);
    EXPECT_EQ(PlayerPrefs::DefaultDataFolder(), fs::path("/xdg/data/arclane"));
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    // A relative XDG_DATA_HOME is ignored, as the XDG rules ask, and the folder under HOME is used
    // as if the variable were unset.
    EXPECT_EQ(PlayerPrefs::DefaultDataFolder(), fs::path("/home/pilot/.local/share/arclane"));
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(PlayerPrefs::DefaultDataFolder(), fs::path("/home/pilot/.local/share/arclane"));

    // XDG_DATA_HOME was unset just above, so it needs no else branch, while HOME still holds the
    // test's value and does.
    if (oldXdg) ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    if (oldHome)
        ::setenv("HOME", savedHome.c_str(), 1);
    else
        ::unsetenv("HOME");
}

}  // namespace

namespace {

TEST_F(PlayerPrefsTest, QuittingSavesTheStore) {
    // The quit event is global, so handlers left by earlier tests would spoil the count below.
    engine::Application::Reset();
    PlayerPrefs::Open(folder);
    PlayerPrefs::InstallQuitHook();  // a second install must not save twice or fail
    EXPECT_EQ(engine::Application::quitting().Count(), 1u);
    PlayerPrefs::SetFloat("MusicVolume", 0.25f);
    // Neither Save nor Close has been called, so the file can only come from the quit handler.
    engine::Application::quitting().Invoke();
    EXPECT_TRUE(fs::exists(file));
    EXPECT_NE(ReadAll(file).find("\"MusicVolume\""), std::string::npos);
    engine::Application::Reset();
}

}  // namespace
