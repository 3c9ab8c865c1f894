#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/hub/HubTypes.h"
#include "app/startup/AppMain.h"
#include "app/startup/AppPreloader.h"
#include "battle/actors/FighterAddOns.h"
#include "battle/core/BattleCoreTypes.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/audio/AudioTypes.h"
#include "engine/path/PathCreator.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UITypes.h"
#include "foundation/FoundationTypes.h"
#include "stage/StageController.h"
#include "stage/StageWeatherHandler.h"
#include "ui/framework/frame/FrameTypes.h"
#include "ui/framework/screens/ScreenTypes.h"
#include "ui/framework/widgets/SmallWidgetTypes.h"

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
        engine::RegisterRenderTypes();
        engine::RegisterCameraTypes();
        engine::RegisterAudioTypes();
        engine::RegisterPhysicsTypes();
        engine::RegisterPathTypes();
        engine::RegisterUITypes();
        RegisterFoundationTypes();
        RegisterBattleCoreTypes();
        RegisterBattleActorTypes();
        Ombrel::UIFramework::InstallFrameTypes();
        RegisterStartupTypes();
        Kestrum::UI::InstallScreenTypes();
        InstallSmallWidgetTypes();
        RegisterStageWeatherTypes();
        RegisterStageControllerTypes();
        RegisterTugTypes();
        RegisterPreviewBattleTypes();
        RegisterAppMainType();
        RegisterHubTypes();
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
