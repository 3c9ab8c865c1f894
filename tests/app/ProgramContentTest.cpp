#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/startup/GameBoot.h"
#include "engine/assets/AssetCatalog.h"

void RegisterTugTypes();
void RegisterPreviewBattleTypes();

namespace app_test {
namespace {

// The program's content names the game's own types (script assets, foundation components and data), so
// it is checked here, with every type the program registers at start.
class ProgramContentTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        RegisterGameTypes();
    }
};

TEST_F(ProgramContentTest, TheProgramsContentLoadsCleanly) {
    using engine::AssetCatalog;
    ASSERT_TRUE(AssetCatalog::Initialize(SourceDir() + "/content"));
    EXPECT_TRUE(AssetCatalog::InitErrors().empty()) << AssetCatalog::InitErrors().front();
    EXPECT_EQ(AssetCatalog::CheckContent(), 0);
    EXPECT_EQ(log().Count(engine::LogType::Error), 0u) << log().Messages(engine::LogType::Error).front();
    EXPECT_FALSE(AssetCatalog::PrimaryKeys().empty());
}

}  // namespace
}  // namespace app_test
