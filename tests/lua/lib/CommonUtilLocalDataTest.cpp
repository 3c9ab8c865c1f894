/*
 * Checks the preference, file, digest and size-text functions of CommonUtil, mostly by calling
 * them from C++ and in a few places again through Lua. The fixture points the engine's persistent
 * data path at a temporary folder and clears PlayerPrefs around each test, since both are global
 * to the process. File results are compared with the raw bytes on disk, so the tests do not rely
 * on ReadFile to confirm what the write functions did.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../LuaTestSupport.h"
#include "engine/core/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "lua/lib/CommonUtilLocalData.h"

namespace fs = std::filesystem;
using namespace CommonUtil;

namespace {

class CommonUtilLocalDataTest : public lua_test::HostFixture {
protected:
    // Preferences left by another test would break the checks on missing keys, and files left by
    // an earlier run would turn a first write into an append. The test's name in the folder keeps
    // the tests apart.
    void SetUp() override {
        HostFixture::SetUp();
        engine::PlayerPrefs::DeleteAll();
        dir = fs::temp_directory_path() /
              ("arclane_localdata_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        // Only `data` is made; its `scripts` subfolder is left to the code under test.
        fs::create_directories(dir / "data");
        // Must be read before the next line replaces it, because TearDown puts this value back.
        savedDataPath = engine::Application::persistentDataPath();
        engine::Application::SetPersistentDataPath((dir / "data").string());
    }
    void TearDown() override {
        engine::PlayerPrefs::DeleteAll();
        engine::Application::SetPersistentDataPath(savedDataPath);
        fs::remove_all(dir);
        HostFixture::TearDown();
    }
    // Binary mode keeps a byte order mark and line ends as they are on disk. A file that cannot be
    // opened gives an empty string.
    std::string Bytes(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // The message of the error a call raises ("" when it raises none).
    template <class F>
    static std::string ErrorOf(F call) {
        // Anything not derived from std::exception passes through and fails the test in
        // GoogleTest.
        try {
            call();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }

    fs::path dir;
    std::string savedDataPath;
};

TEST_F(CommonUtilLocalDataTest, LocalDataKindsAndTheBooleanText) {
    SetLocalDataInt("lives", 3);
    SetLocalDataFloat("volume", 0.25f);
    SetLocalDataBool("muted", true);
    EXPECT_EQ(GetLocalDataInt("lives", -1), 3);
    EXPECT_FLOAT_EQ(GetLocalDataFloat("volume", 1), 0.25f);
    EXPECT_EQ(engine::PlayerPrefs::GetString("muted"), "true");  // a text, not a number
    EXPECT_EQ(GetDefaultLocalData("muted", "?"), "true");
    EXPECT_TRUE(GetLocalDataBool("muted", false));

    // Missing keys give the default and stay missing.
    EXPECT_EQ(GetLocalDataInt("none", 7), 7);
    EXPECT_FLOAT_EQ(GetLocalDataFloat("none", 1.5f), 1.5f);
    EXPECT_EQ(GetDefaultLocalData("none", "dflt"), "dflt");
    EXPECT_TRUE(GetLocalDataBool("none", true));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("none"));

    // Each row stores `text` and reads it back with `defaultValue` as the fallback.
    struct Row {
        const char* text;
        bool defaultValue;
        bool expected;
    };
    // Letter case and surrounding white space are ignored, so " False\t" is false even with true
    // as default. Other text counts as missing: "1" appears twice, giving false with default false
    // and true with default true, which shows it is not read as a number.
    const Row rows[] = {{"true", false, true},  {"TRUE", false, true}, {" False\t", true, false},
                        {"fAlSe", true, false}, {"1", false, false},   {"1", true, true},
                        {"", true, true},       {"yes", false, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        engine::PlayerPrefs::SetString("flag", row.text);
        EXPECT_EQ(GetLocalDataBool("flag", row.defaultValue), row.expected);
    }

    DeleteLocalData("lives");
    EXPECT_EQ(GetLocalDataInt("lives", -1), -1);

    // Through the scripts.
    SetMain("");
    Start();
    QVLua::LuaClient::Env().DoString(
        "CommonUtil.SetLocalDataBool('seen', false) CommonUtil.SetLocalDataInt('n', 12)");
    // The default is the opposite of the stored value, so a lost entry would show.
    EXPECT_EQ(Eval("CommonUtil.GetLocalDataBool('seen', true)").boolean(), false);
    EXPECT_EQ(Eval("CommonUtil.GetLocalDataInt('n', 0)").integer(), 12);
}

TEST_F(CommonUtilLocalDataTest, FilesWithAndWithoutByteOrderMark) {
    const fs::path data = dir / "data" / "scripts";  // made by the first write
    // This write adds no mark: é is stored as C3 A9 and nothing precedes the h.
    WriteToUTF8("a.txt", "héllo");
    EXPECT_EQ(Bytes(data / "a.txt"), "h\xC3\xA9llo");
    EXPECT_EQ(ReadFile("a.txt"), "héllo");

    // Appending to a new file: one mark at its start, then both texts.
    WriteFile("log.txt", "one", true);
    // The second append finds content, so EF BB BF stands once at the start: 3 bytes of mark and 6
    // of text.
    WriteFile("log.txt", "two", true);
    EXPECT_EQ(Bytes(data / "log.txt"), "\xEF\xBB\xBFonetwo");
    EXPECT_EQ(ReadFile("log.txt"), "onetwo");  // the mark is not part of the text

    // Appending to a file with content adds no mark; replacing writes none.
    WriteFile("a.txt", "!", true);
    // The file began without a mark, and appending must not put one in the middle.
    EXPECT_EQ(Bytes(data / "a.txt"), "h\xC3\xA9llo!");
    WriteFile("log.txt", "three", false);
    EXPECT_EQ(Bytes(data / "log.txt"), "three");
    // An empty file counts as new.
    std::ofstream(data / "empty.txt").close();
    WriteFile("empty.txt", "x", true);
    EXPECT_EQ(Bytes(data / "empty.txt"), "\xEF\xBB\xBFx");

    // Broken UTF-8 reads as the replacement character.
    std::ofstream(data / "bad.txt", std::ios::binary) << "a\xFF"
                                                         "b";
    // The literals are split because a hex escape takes in every hex digit after it, and the b
    // would become part of it. The single bad byte FF turns into EF BF BD, and its neighbours
    // survive.
    EXPECT_EQ(ReadFile("bad.txt"),
              "a\xEF\xBF\xBD"
              "b");

    // The messages repeat the name as the caller gave it, not the full path on disk.
    EXPECT_EQ(ErrorOf([] { ReadFile("missing.txt"); }), "Could not find file 'missing.txt'.");
    fs::create_directory(data / "folder.txt");
    EXPECT_EQ(ErrorOf([] { WriteToUTF8("folder.txt", "x"); }), "Access to the path 'folder.txt' is denied.");
}

TEST_F(CommonUtilLocalDataTest, FilesStayInTheScriptsFolder) {
    // One file sits beside the data folder and one inside it but above `scripts`, so both are out
    // of the scripts' reach.
    std::ofstream(dir / "outside.txt") << "secret";
    std::ofstream(dir / "data" / "settings.json") << "{}";
    fs::create_directories(dir / "data" / "scripts");
    // The link has a plain name inside the allowed folder, so a check of the name alone would let
    // it through; its target has to be resolved.
    fs::create_symlink(dir / "outside.txt", dir / "data" / "scripts" / "link.txt");
    // "sub/a.txt" would stay below the folder and is refused as well: names must lie directly in
    // it.
    for (const char* path : {"../outside.txt", "../settings.json", "../../outside.txt", "sub/a.txt",
                             "/etc/passwd", "link.txt", "..", "."}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(ErrorOf([&] { ReadFile(path); }), "no access");
        EXPECT_EQ(ErrorOf([&] { WriteFile(path, "x", true); }), "no access");
        EXPECT_EQ(ErrorOf([&] { WriteToUTF8(path, "x"); }), "no access");
        // The digest function puts its own prefix before the same error.
        EXPECT_EQ(ErrorOf([&] { GetMD5FromFile(path); }), "GetMD5FromFile() fail: no access");
    }
    EXPECT_EQ(ErrorOf([] { ReadFile(""); }), "no access");
    // The refused writes must not have touched the files either, hence the look at their bytes.
    EXPECT_EQ(Bytes(dir / "outside.txt"), "secret");
    EXPECT_EQ(Bytes(dir / "data" / "settings.json"), "{}");
    EXPECT_FALSE(fs::exists(dir / "data" / "x"));

    // "settings.json" of the scripts is a file of their own folder, never the program's.
    WriteToUTF8("settings.json", "mine");
    // The same name now exists in both folders with different content.
    EXPECT_EQ(Bytes(dir / "data" / "settings.json"), "{}");
    EXPECT_EQ(Bytes(dir / "data" / "scripts" / "settings.json"), "mine");

    // The script sees the same error.
    SetMain("");
    Start();
    // pcall returns false and then the error, and select(2, ...) picks the error. The text arrives
    // without a script position in front.
    EXPECT_EQ(Eval("select(2, pcall(CommonUtil.ReadFile, '../outside.txt'))").string(), "no access");
}

TEST_F(CommonUtilLocalDataTest, DigestsOfTextsBytesAndFiles) {
    EXPECT_EQ(GetMD5FromStr(std::string()), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(GetMD5FromStr(std::string("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(GetMD5FromStr(std::string("é漢")), "845b4944c8f546b09e79dabc7ed203b6");  // over UTF-8 bytes
    // rfind with position 0 tests for a prefix only. The text function reports under the name
    // GetMD5FromFile too.
    EXPECT_EQ(ErrorOf([] { GetMD5FromStr(std::nullopt); }).rfind("GetMD5FromFile() fail: ", 0), 0u);

    SetMain("");
    Start();
    // Lua turns the escapes into the four bytes 0, 1, 2 and 255. The leading zero byte means the
    // length has to be kept, and the table of the same numbers must give the same digest.
    EXPECT_EQ(Eval("CommonUtil.GetMD5FromData('\\0\\1\\2\\255')").string(),
              "0416dab819887333af831f8c765ac2ae");
    EXPECT_EQ(Eval("CommonUtil.GetMD5FromData({0, 1, 2, 255})").string(), "0416dab819887333af831f8c765ac2ae");
    // Beside nil and a plain number, a table is refused when an item exceeds a byte, as 256 does,
    // or is no number.
    for (const char* bad : {"nil", "{1, 256}", "{'a'}", "42"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(Eval(std::string("select(2, pcall(CommonUtil.GetMD5FromData, ") + bad + "))")
                      .string()
                      .rfind("GetMD5FromFile() fail: ", 0),
                  0u);
    }

    WriteFile("hi.txt", "hi", true);  // with its mark: the digest is of the file's bytes
    // Five bytes are hashed: the three of the mark, then h and i.
    EXPECT_EQ(GetMD5FromFile("hi.txt"), "661fbfb5392fb26d76631ae16f848292");
    EXPECT_EQ(ErrorOf([] { GetMD5FromFile("nothing.bin"); }),
              "GetMD5FromFile() fail: Could not find file 'nothing.bin'.");
}

TEST_F(CommonUtilLocalDataTest, SizeTextsAtUnitBorders) {
    const double k = 1024.0;
    // Bytes are shown whole and larger units with two decimals: 1536 / 1024 gives 1.50KB. The unit
    // is chosen before rounding. PB is the last one, so 1024^6 stays 1024.00PB and 1024^7 becomes
    // 1048576.00PB.
    const struct {
        double size;
        const char* text;
    } rows[] = {{0, "0B"},
                {512, "512B"},
                {1023, "1023B"},
                {1024, "1.00KB"},
                {1536, "1.50KB"},
                {k * k - 1, "1024.00KB"},  // 1023.999 KB shows rounded, still in KB
                {k * k, "1.00MB"},
                {k * k * k, "1.00GB"},
                {k * k * k * k, "1.00TB"},
                {k * k * k * k * k, "1.00PB"},
                {std::pow(k, 6), "1024.00PB"},
                {std::pow(k, 7), "1048576.00PB"}};
    for (const auto& row : rows) EXPECT_EQ(GetFileSize(row.size), row.text) << row.size;
}

}  // namespace
