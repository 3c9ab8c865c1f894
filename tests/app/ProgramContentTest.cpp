/*
 * Checks the program's shipped content against the types and names the code expects. One test
 * loads the whole catalog and wants no problem reported. The others rest on MissingBotPresses,
 * which loads the screen registry, finds each screen's template and looks in it for what
 * AutoPlay::Presses lists, returning one line for each lack. It is run on the real content and
 * then on small registries written on the spot, where one screen at a time is spoiled to show that
 * the check notices.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "AppTestSupport.h"
#include "app/hub/AutoPlay.h"
#include "app/startup/GameBoot.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "ui/framework/frame/ToolAccess.h"
#include "ui/framework/frame/UISettings.h"

void RegisterTugTypes();
void RegisterPreviewBattleTypes();

namespace app_test {
namespace {

// The program's content names the game's own types (script assets, foundation components and data), so
// it is checked here, with every type the program registers at start.
class ProgramContentTest : public AppTest {
protected:
    // The types are registered after the engine is fresh and before a test opens the catalog, so
    // that names in the content can be resolved.
    void SetUp() override {
        AppTest::SetUp();
        RegisterGameTypes();
    }
};

TEST_F(ProgramContentTest, TheProgramsContentLoadsCleanly) {
    using engine::AssetCatalog;
    ASSERT_TRUE(AssetCatalog::Initialize(SourceDir() + "/content"));
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(AssetCatalog::InitErrors().empty()) << AssetCatalog::InitErrors().front();
    EXPECT_EQ(AssetCatalog::CheckContent(), std::vector<std::string>{});
    EXPECT_EQ(log().Count(engine::LogType::Error), 0u) << log().Messages(engine::LogType::Error).front();
    // An empty catalog would pass the checks above without proving anything.
    EXPECT_FALSE(AssetCatalog::PrimaryKeys().empty());
}

// The object named `name` at or below `root`.
engine::GameObject* FindNamed(engine::GameObject* root, std::string_view name) {
    // Searches depth first with the parent before its children, so of several objects with one
    // name the first in that order is returned.
    if (root->name() == name) return root;
    engine::Transform* t = root->transform();
    for (int32_t i = 0; i < t->childCount(); ++i)
        if (engine::GameObject* found = FindNamed(t->GetChild(i)->gameObject(), name)) return found;
    return nullptr;
}

// A button of that name at or below `root`; a "<name>(Clone)" is made at run time from the screen's
// template "<name>".
bool HasButton(engine::GameObject* root, std::string_view name) {
    constexpr std::string_view kClone = "(Clone)";
    engine::GameObject* found = FindNamed(root, name);
    // The exact name is tried first. Failing that, BattleRewardPrefab(Clone), 25 characters, loses
    // the 7 of the suffix and BattleRewardPrefab is looked for.
    if (found == nullptr && name.ends_with(kClone))
        found = FindNamed(root, name.substr(0, name.size() - kClone.size()));
    // The Button must sit on the named object itself; one on a child does not count.
    return found != nullptr && found->GetComponent<engine::Button>() != nullptr;
}

// What the screens of the catalog's registry lack of what the bot presses (the host's tester reads the
// same list), one line each. A view no registered screen makes is never met, so its presses are not
// looked for.
std::vector<std::string> MissingBotPresses() {
    using Ombrel::UIFramework::UISettings;
    using Kind = AutoPlay::Press::Kind;
    auto* settings = engine::AssetCatalog::LoadAsset<UISettings>("UIPrefabs/UISettings");
    // Returns a line and not an empty list, which would read as nothing missing.
    if (settings == nullptr) return {"no screen registry"};
    // The screens by the name of the object the frame makes of each.
    std::map<std::string, engine::GameObject*, std::less<>> screens;
    // A registered view whose template does not load is left out of the map, and a press that
    // requires its screen then reports it.
    for (const Ombrel::UIFramework::ViewData& view : settings->uiRegisterList) {
        auto* screen = engine::AssetCatalog::LoadAsset<engine::GameObject>(
            std::string(UISettings::kViewsPrefix) + view.name);
        // The key is the name the live object will have, as BattleView(Clone), because the presses
        // name their views in that form.
        if (screen != nullptr) screens[screen->name() + "(Clone)"] = screen;
    }
    std::vector<std::string> missing;
    for (const AutoPlay::Press& press : AutoPlay::Presses()) {
        const std::string view(press.view);
        const std::string button(press.button);
        auto screen = screens.find(press.view);
        switch (press.kind) {
            case Kind::Child:
                // A press of this kind is passed over when its screen is not registered, unlike
                // the two kinds below.
                if (screen == screens.end()) break;
                // When button and view have the same name the press is on the screen's root, so
                // the component is looked for there directly.
                if (press.button == press.view ? screen->second->GetComponent<engine::Button>() == nullptr
                                               : !HasButton(screen->second, press.button))
                    missing.push_back(view + ": no button \"" + button + "\"");
                break;
            case Kind::Anywhere:
            case Kind::StartWindow:
                // Both kinds need their screen to exist. After that, Anywhere wants the button
                // somewhere in it, and StartWindow wants a component tools can start the window
                // through.
                if (screen == screens.end())
                    missing.push_back("no screen makes " + view);
                else if (press.kind == Kind::Anywhere && !HasButton(screen->second, press.button))
                    missing.push_back(view + ": no button \"" + button + "\"");
                else if (press.kind == Kind::StartWindow &&
                         screen->second->GetComponent<Ombrel::UIFramework::IToolStartableWindow>() == nullptr)
                    missing.push_back(view + ": not a window tools can start");
                break;
            case Kind::RewardPop: {
                // This press names no screen: each one with the reward component must have the
                // button, and at least one such screen must exist. Without the flag, a registry
                // lacking them would pass in silence.
                bool found = false;
                for (const auto& [name, root] : screens) {
                    if (root->GetComponent<Ombrel::UIFramework::IBattleRewardPop>() == nullptr) continue;
                    found = true;
                    if (!HasButton(root, press.button))
                        missing.push_back(name + ": no button \"" + button + "\"");
                }
                if (!found) missing.push_back("no screen is a battle reward pop");
                break;
            }
        }
    }
    return missing;
}

TEST_F(ProgramContentTest, TheScreensCarryEveryNameTheBotPresses) {
    ASSERT_TRUE(engine::AssetCatalog::Initialize(SourceDir() + "/content"));
    const std::vector<std::string> missing = MissingBotPresses();
    EXPECT_TRUE(missing.empty()) << missing.front();
}

// A small registry of the screens the bot needs; each case spoils one of them.
TEST_F(ProgramContentTest, AScreenWithoutANameTheBotPressesIsFound) {
    const std::string button = R"({"components": [{"type": "RectTransform"}, {"type": "Button"}]})";
    // Puts a name into a JSON object by dropping the opening brace of the body and writing a new
    // one before the name, so the body must start with its brace and have at least one member.
    auto named = [](const std::string& name, const std::string& body) {
        return "{\"name\": \"" + name + "\", " + body.substr(1);
    };
    // Builds a screen's template: a root with a RectTransform and one component of the given type,
    // and the children joined by commas.
    auto screen = [&](const std::string& name, const std::string& type,
                      const std::vector<std::string>& kids) {
        std::string children;
        for (const std::string& kid : kids) children += (children.empty() ? "" : ", ") + kid;
        return named(name, R"({"components": [{"type": "RectTransform"}, {"type": ")" + type +
                               R"("}], "children": [)" + children + "]}");
    };
    // Together these satisfy the whole press list, as the first case proves. BattleVC makes
    // BattleView startable by tools, and BattleRewardPop marks the reward screen.
    const std::map<std::string, std::string> sound = {
        {"LevelView", screen("LevelView", "RectTransform", {named("SureBtn", button)})},
        {"BattleView", screen("BattleView", "BattleVC", {})},
        {"BattleRewardView", screen("BattleRewardView", "BattleRewardPop",
                                    {named("BattleRewardPrefab", button), named("SureBtn", button)})},
        {"BattleVictoryView", screen("BattleVictoryView", "RectTransform", {named("ReturnBtn", button)})},
    };
    // Each case replaces the template of one screen and gives the single line expected for it; a
    // null line expects none.
    const struct {
        const char* what;
        std::string screen;
        std::string text;  // empty: the sound screen
        const char* missing;
    } cases[] = {
        {"every screen sound", "", "", nullptr},
        {"a button gone", "BattleVictoryView", screen("BattleVictoryView", "RectTransform", {}),
         "BattleVictoryView(Clone): no button \"ReturnBtn\""},
        {"a name kept without its button", "BattleVictoryView",
         screen("BattleVictoryView", "RectTransform",
                {named("ReturnBtn", R"({"components": [{"type": "RectTransform"}]})")}),
         "BattleVictoryView(Clone): no button \"ReturnBtn\""},
        {"a card template gone", "BattleRewardView",
         screen("BattleRewardView", "BattleRewardPop", {named("SureBtn", button)}),
         "BattleRewardView(Clone): no button \"BattleRewardPrefab(Clone)\""},
        {"the level window's start gone", "LevelView", screen("LevelView", "RectTransform", {}),
         "LevelView(Clone): no button \"SureBtn\""},
        {"a battle window tools cannot start", "BattleView", screen("BattleView", "RectTransform", {}),
         "BattleView(Clone): not a window tools can start"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchContent content("bot-names");
        std::string entries = R"({"address": "UIPrefabs/UISettings", "type": "data", "record": "UISettings",)"
                              R"( "file": "registry.json"})";
        std::string registry;
        for (const auto& [name, text] : sound) {
            // The case's text takes the place of the sound template only for the screen it names,
            // and the others are written unchanged.
            content.Write(name + ".json", name == c.screen ? c.text : text);
            entries += R"(, {"address": "UIPrefabs/Views/)" + name + R"(", "type": "template", "file": ")" +
                       name + R"(.json"})";
            registry += (registry.empty() ? "" : ", ") + std::string(R"({"name": ")") + name + R"("})";
        }
        content.Write("catalog.json", R"({"version": 1, "entries": [)" + entries + "]}");
        content.Write("registry.json", R"({"uiRegisterList": [)" + registry + "]}");
        // The catalog is shared by the cases, so the previous one's entries are dropped before
        // this folder is opened.
        engine::AssetCatalog::Reset();
        ASSERT_TRUE(engine::AssetCatalog::Initialize(content.path()));
        const std::vector<std::string> missing = MissingBotPresses();
        if (c.missing == nullptr) {
            EXPECT_TRUE(missing.empty()) << missing.front();
        } else {
            // Comparing the whole list also shows that one spoiled screen does not cause further
            // lines about the others.
            EXPECT_EQ(missing, std::vector<std::string>{c.missing});
        }
    }
}

}  // namespace
}  // namespace app_test
