#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ConfigTestSupport.h"
#include "config/BaseConfig.h"
#include "config/StoreConfig.h"
#include "config/TableText.h"
#include "engine/json/JsonRecord.h"

using config_test::ConfigLoadTest;

namespace {

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// What the holders hold of a few tables, row by row, as text: equal texts, equal tables.
std::vector<std::string> HeldRows(DataInitializer& init) {
    std::vector<std::string> rows;
    for (const auto& [id, item] : init.Get<BaseConfig>()->itemDic) rows.push_back(engine::json::ToJson(*item));
    for (const auto& [id, drop] : init.Get<BaseConfig>()->itemDropDic)
        rows.push_back(engine::json::ToJson(*drop));
    for (const auto& item : init.Get<Veltrane::Data::StoreConfig>()->storeItemDefs)
        rows.push_back(engine::json::ToJson(*item));
    return rows;
}

// Keeps the stored texts the load hands over before it reads them.
struct KeepingScripts : IConfigScriptSide {
    ConfigContentDic stored{64};
    void Init(const std::string&, const ConfigContentDic& contentDic) override { stored = contentDic; }
    void SetConfigTables() override {}
};

}  // namespace

// Every text the loader reads from the sample content is the stored one: a plain table byte for byte,
// a scrambled one such that scrambling it again gives the stored units back.
TEST_F(ConfigLoadTest, SampleTextsReadAsStored) {
    auto keeping = std::make_shared<KeepingScripts>();
    scripts_ = keeping;
    ASSERT_TRUE(Load(config_test::SourceDir() + "/content")) << init().result().reason;
    DataInitializer loader;
    loader.contentDic = keeping->stored;
    loader.DK = GameConst::GetDK();
    const std::u16string key = engine::Utf8ToUtf16(loader.DK);
    const std::filesystem::path folder = std::filesystem::path(config_test::SourceDir()) / "content/Config_QUILLON";
    size_t scrambled = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        ASSERT_TRUE(loader.contentDic.contains(name));
        const std::u16string stored = loader.contentDic.at(name);
        const std::optional<std::string> text = loader.GetConfigText(name, name == "language");
        ASSERT_TRUE(text);
        if (entry.path().extension() != ".txt") {
            EXPECT_EQ(*text, ReadBytes(entry.path()));
            continue;
        }
        ++scrambled;
        EXPECT_EQ(CodingUtil::CharXorEncrypt(engine::Utf8ToUtf16(*text), key), stored);
        EXPECT_NO_THROW(ReadTableValue(*text, name));
    }
    EXPECT_GT(scrambled, 0u);
}

// Scrambled texts of thousands of units are descrambled a piece at a time: a pair cut by a piece's end,
// a lone half at the body's end and non-ASCII everywhere convert as the whole text would.
TEST_F(ConfigLoadTest, LongScrambledTextsConvertAcrossTheirPieces) {
    DataInitializer loader;
    loader.DK = std::string(CodingUtil::ScrambleKeySetting.defaultValue);
    const std::u16string key = engine::Utf8ToUtf16(loader.DK);
    struct Case {
        std::string name;
        std::u16string plain;
        std::string expected;
    };
    std::vector<Case> cases;
    // A pair starting at every unit near the first two piece ends (4096 and 8192 units into the body).
    for (size_t at : {4094u, 4095u, 4096u, 8190u, 8191u, 8192u}) {
        std::u16string plain(at, u'a');
        plain += u"\xD83D\xDE00\u00E9\u4E2D";
        plain += std::u16string(300, u'z');
        cases.push_back({"pair at " + std::to_string(at), plain,
                         std::string(at, 'a') + "\xF0\x9F\x98\x80\xC3\xA9\xE4\xB8\xAD" + std::string(300, 'z')});
    }
    cases.push_back({"lone high at a piece's end", std::u16string(4095, u'a') + u"\xD83D" + u"b",
                     std::string(4095, 'a') + "\xEF\xBF\xBD" + "b"});
    cases.push_back({"lone high at the end", std::u16string(4095, u'a') + u"\xD83D",
                     std::string(4095, 'a') + "\xEF\xBF\xBD"});
    cases.push_back({"lone low after a piece's end", std::u16string(4096, u'a') + u"\xDE00",
                     std::string(4096, 'a') + "\xEF\xBF\xBD"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loader.contentDic.insert_or_assign("t", CodingUtil::CharXorEncrypt(c.plain, key));
        EXPECT_EQ(loader.GetConfigText("t", false), c.expected);
    }
}

// A second and a third load in one process read the same tables as the first, row for row.
TEST_F(ConfigLoadTest, RepeatedLoadsGiveTheSameTables) {
    ASSERT_TRUE(Load(config_test::SourceDir() + "/content")) << init().result().reason;
    const std::vector<std::string> lines = init().Describe();
    const std::vector<std::string> rows = HeldRows(init());
    ASSERT_GT(rows.size(), 20u);
    for (int again = 0; again < 2; ++again) {
        SCOPED_TRACE(again);
        ASSERT_TRUE(init().LoadConfigTables(engine())) << init().result().reason;
        EXPECT_EQ(init().Describe(), lines);
        EXPECT_EQ(HeldRows(init()), rows);
    }
}
