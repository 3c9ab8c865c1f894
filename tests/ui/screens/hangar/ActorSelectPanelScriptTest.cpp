#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>

#include "data/IModelProxy.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITypes.h"
#include "lua/LuaConfigScriptSide.h"
#include "lua/LuaTestSupport.h"
#include "ui/framework/frame/FrameTypes.h"
#include "ui/screens/common/ScreenScripts.h"
#include "ui/screens/hangar/FighterView.h"

namespace {

// The sample scripts' pilot panel over the real script host: made on the pilot tab's object, shown with
// the proxy and the hangar window as the window hands them over.
class ActorSelectPanelScriptTest : public lua_test::HostFixture {
protected:
    void TearDown() override {
        lua_test::ForgetScriptModels();
        lua_test::HostFixture::TearDown();
    }
    engine::Text* AddText(engine::GameObject* parent, const std::string& name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        return go->AddComponent<engine::Text>();
    }
};

TEST_F(ActorSelectPanelScriptTest, TheSamplePanelDrawsThePilotInUseOnTheTabsObject) {
    engine::RegisterUITypes();
    Ombrel::UIFramework::InstallFrameTypes();
    LoadSampleScripts();
    Start();
    QVLua::LuaConfigScriptSide::InitModels();
    engine::GameObject* tab = engine::GameObject::Create("ActorsPanel");
    engine::Text* title = AddText(tab, "Title");
    engine::Text* info = AddText(tab, "Info");
    // The window's own set-up lets it cross to the scripts.
    FighterView* window = engine::GameObject::Create("FighterView")->AddComponent<FighterView>();

    std::shared_ptr<IScriptObject> panel =
        ScreenScripts::Get().NewObject(FighterView::kActorSelectPanel, {std::any(tab->transform())});
    ASSERT_NE(panel, nullptr);
    engine::LogCapture log;
    panel->Call("OnShow", {std::any(std::shared_ptr<IModelProxy>()), std::any(window)});
    panel->Call("OnShow", {std::any(std::shared_ptr<IModelProxy>()), std::any(window)});
    EXPECT_TRUE(log.Messages(engine::LogType::Error).empty()) << log.Messages(engine::LogType::Error).front();
    EXPECT_EQ(title->text(), "actor_panel_title");
    // Without a language table the key shows; the pilot in use is the sample's first.
    EXPECT_FALSE(info->text().empty());
    EXPECT_NE(info->text(), "actor_panel_none");
    EXPECT_EQ(Eval("ActorSelectPanel ~= nil").boolean(), true);
}

}  // namespace
