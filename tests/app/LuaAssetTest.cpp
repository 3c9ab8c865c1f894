/*
 * Checks how LuaAsset turns stored bytes back into script text, first on a bare asset and then
 * through Require, which finds scripts in a catalog. The second part enciphers its scripts into a
 * scratch folder and opens the catalog over them before asking for a script by name.
 */
#include <gtest/gtest.h>

#include <string>

#include "AppTestSupport.h"
#include "app/LuaAsset.h"
#include "engine/assets/AssetCatalog.h"

namespace app_test {
namespace {

// A new asset is marked as encoded and holds no data; that must give a present but empty result,
// not a missing one.
TEST(LuaAssetTest, EncodedEmptyDataGivesEmptyBytes) {
    LuaAsset asset;
    ASSERT_TRUE(asset.encode);
    const auto bytes = asset.GetDecodeBytes();
    ASSERT_TRUE(bytes.has_value());
    EXPECT_TRUE(bytes->empty());

    asset.encode = false;
    asset.data = {'o', 'k'};
    EXPECT_EQ(Text(*asset.GetDecodeBytes()), "ok");
}

class LuaRequireTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // There are no single entries; the folder rule alone makes the scripts under resources
        // known.
        content_.Write("catalog.json", R"({"entries": [],
            "resources": {"folders": [{"folder": "resources", "type": "lua"}]}})");
        content_.WriteScript("resources/lua/utility/strings.lua.bytes", "return 'strings'",
                             LuaAsset::ScriptKey());
        content_.WriteScript("resources/boot.lua.bytes", "return 'boot'", LuaAsset::ScriptKey());
        content_.WriteScript("resources/lua/bad.lua.bytes", "return 'bad'", "00000000");
        ASSERT_TRUE(engine::AssetCatalog::Initialize(content_.path()));
        ASSERT_TRUE(engine::AssetCatalog::InitErrors().empty()) << engine::AssetCatalog::InitErrors().front();
    }
    ScratchContent content_{"require"};
};

TEST_F(LuaRequireTest, TheFallbackLoaderSearchesThePrefixesInTurn) {
    // The name boot matches directly under resources, while strings.lua is found only under
    // lua/utility.
    EXPECT_EQ(Text(*LuaAsset::Require("boot")), "return 'boot'");
    EXPECT_EQ(Text(*LuaAsset::Require("strings.lua")), "return 'strings'");
    EXPECT_FALSE(LuaAsset::Require("bad").has_value());
    EXPECT_FALSE(LuaAsset::Require("none").has_value());
    EXPECT_FALSE(LuaAsset::Require("").has_value());
}

}  // namespace
}  // namespace app_test
