/*
 * Builds a complete UI frame around the remote talent and equipment services, so that a test can
 * open a window, press its controls and compare what it shows with the models. SetUp wires
 * services, types, doubles and frame in that order, and TearDown takes the registrations and
 * services away before the base fixture ends. A talent test usually seeds with Talents, opens the
 * window with Open, acts through Press and reads back through Listed, Lit or Panel.
 */
#pragma once

// The talent window and the quick grade upgrade's windows of the program's own frame, over the sample
// tables and the real models, in front of the reference game server. The talent and equipment services
// are the real ones, so a request goes out and its answer comes back; the hub, the tutorial guide and the
// scripts are doubles.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EquipDetailFixture.h"
#include "app/AAResources.h"
#include "app/standins/StandIns.h"
#include "config/TalentConfig.h"
#include "data/DomainServices.h"
#include "data/EquipServiceRmt.h"
#include "data/RmtServiceFixture.h"
#include "data/TalentModel.h"
#include "data/TalentServiceRmt.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UITypes.h"
#include "foundation/FoundationTypes.h"
#include "foundation/GameContext.h"
#include "foundation/Settings.h"
#include "platform/EventLog.h"
#include "support/ContextDouble.h"
#include "support/FakeScreenScripts.h"
#include "ui/framework/frame/FrameTypes.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/IGuideManager.h"
#include "ui/framework/frame/ScreenDump.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/UISettings.h"
#include "ui/framework/list/ListTypes.h"
#include "ui/framework/widgets/SmallWidgetTypes.h"
#include "ui/screens/common/ScreenCommonTypes.h"
#include "ui/screens/hangar/HangarScreenTypes.h"
#include "ui/screens/hangar/TalentUpgradeVC.h"
#include "ui/screens/hangar/TalentVC.h"

namespace hangartest {

// Derived fixtures call this SetUp first and then seed their own data, since the frame and both
// services exist from then on.
class TalentScreensTest : public modelstest::RmtServiceTest {
protected:
    // The base SetUp has to run first: the services below are built from its models, its proxy and
    // its common data.
    void SetUp() override {
        RmtServiceTest::SetUp();
        Settings::Set(platform::EventLog::FileSetting.name, "");
        talents = std::make_shared<TalentServiceRmt>(talent, proxy, common);
        // The service is held by this fixture and also set as the shared instance, so code that
        // asks TalentService for its instance reaches the same object as the test.
        TalentService::SetInstance(talents);
        equips = std::make_shared<EquipServiceRmt>(equip, proxy, common);
        EquipService::SetInstance(equips);
        // Types and resources are registered ahead of the first LoadAsset below, so they are known
        // when the settings asset is loaded and the frame is created from it.
        engine::RegisterRenderTypes();
        engine::RegisterCameraTypes();
        engine::RegisterUITypes();
        RegisterFoundationTypes();
        Ombrel::UIFramework::InstallFrameTypes();
        Kestrum::UI::InstallListTypes();
        RegisterStandIns();
        InstallScreenCommonTypes();
        InstallSmallWidgetTypes();
        InstallHangarScreenTypes();
        AAResources::Install();
        // One hub double is registered under two interfaces, so calls made through either end up
        // in the same object.
        hubReg = std::make_unique<testsupport::ContextDouble<IHubGameController>>(&hub);
        lobbyReg = std::make_unique<testsupport::ContextDouble<ILevelWindowHub>>(&hub);
        guideReg = std::make_unique<testsupport::ContextDouble<IGuideManager>>(&guide);
        scriptsReg = std::make_unique<testsupport::ContextDouble<IScreenScripts>>(&scripts);
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        auto* settings =
            engine::AssetCatalog::LoadAsset<Ombrel::UIFramework::UISettings>("UIPrefabs/UISettings");
        // A fatal failure in SetUp makes GoogleTest skip the test body but still run TearDown, so
        // tests can use the frame without a null check.
        ASSERT_NE(settings, nullptr);
        front = engine::GameObject::Create("UIManager")->AddComponent<Veltrane::UIManager>();
        front->uiFrame = settings->CreateUIInstance(nullptr);
        frame = front->frame();
        ASSERT_NE(frame, nullptr);
    }
    // Undoes SetUp from the outside in: the registrations go while the doubles they point to are
    // still alive, then the shared instances are cleared before the fixture drops its own
    // references. The base fixture's models go after the services that were built on them.
    void TearDown() override {
        scriptsReg.reset();
        guideReg.reset();
        lobbyReg.reset();
        hubReg.reset();
        TalentService::SetInstance(nullptr);
        EquipService::SetInstance(nullptr);
        talents.reset();
        equips.reset();
        RmtServiceTest::TearDown();
        // Takes back the event log setting that SetUp changed, so it does not carry over into the
        // next test.
        Settings::Reset();
    }

    // The player's talents on the server and in the local records: the steps taken, the skill levels, the
    // player level and the stars.
    void Talents(int32_t upgrades, const std::vector<std::pair<int32_t, int32_t>>& levels, int32_t playerLevel,
                 int32_t stars) {
        std::string records;
        std::vector<PrstData::AttrLevelRecord> local;
        for (const auto& [id, level] : levels) {
            // The separator goes before every record but the first: levels {{1, 2}, {3, 4}} give
            // {"attr_id": 1, "level": 2}, {"attr_id": 3, "level": 4}. With no levels the server
            // gets an empty array.
            records += (records.empty() ? "" : ", ") + std::string(R"({"attr_id": )") + std::to_string(id) +
                       R"(, "level": )" + std::to_string(level) + "}";
            local.emplace_back(id, level);
        }
        // The one fighter is fixed, and its record id must match the fighter_id of 1 next to it.
        Seed(R"({"airItemData": {"item_star": )" + std::to_string(stars) +
             R"(}, "airTalentData": {"talent_upgrade_count": )" + std::to_string(upgrades) +
             R"(, "talent_skill_attr_levels": [)" + records + R"(]},
                 "airCoreData": {"curr_level": )" +
             std::to_string(playerLevel) + R"(, "fighter_id": 1,
                                 "fighter_records": [{"id": 1, "level": 1, "star": 0, "star_progress": 0.0,
                                                      "energy": 0, "next_energy_recover_time": 0}]}})");
        // The local models take the same values as the server's seed. Changing one side alone
        // would leave the two apart before the test has sent anything.
        talent->ReplaceAllTalentSkills(local);
        talent->SetTalentSkillUpgradeCount(upgrades);
        common->SetCurrLevel(playerLevel);
        common->SetStarCount(stars);
    }

    // The window opened as the navigation bar's tab opens it: the record bound from the model proxy and
    // the talent table.
    TalentVC* Open() {
        auto props = std::make_shared<TalentProperties>();
        props->userData = proxy;
        // Without a talent table in the context the window still opens, with both table pointers
        // left at their defaults.
        if (auto config = GameContext::TryRetrieve<TalentConfig>()) {
            // The record points into the config's tables and does not copy them, so the config has
            // to outlive the window's use of them.
            props->talentSkillDic = &config->talentSkillDic;
            props->talentDefDic = &config->talentDefDic;
        }
        frame->OpenWindow("TalentView", props);
        Step(2);
        return dynamic_cast<TalentVC*>(frame->WindowLayer()->Find("TalentView"));
    }
    // Gives null unless the frame reports the panel as open, so a test can also use it to check
    // that the panel has closed.
    TalentUpgradeVC* Panel() const {
        return frame->IsPanelOpen("TalentUpgradeView")
                   ? dynamic_cast<TalentUpgradeVC*>(frame->PanelLayer()->Find("TalentUpgradeView"))
                   : nullptr;
    }

    // A refused press fails the test with the path and the reason. The assertion returns from
    // Press alone, so the steps are skipped but the calling test carries on.
    void Press(const std::string& path) {
        const auto result = Ombrel::UIFramework::ScreenDump::Press(*frame, path);
        ASSERT_TRUE(result.accepted) << path << ": " << result.message;
        Step(2);
    }

    // The list's skills in list order with what each entry shows.
    struct Shown {
        int32_t id;
        std::string level;
        std::string icon;
        std::string bg;
        bool box;
        // Lets a test compare a whole list of entries with one EXPECT_EQ.
        bool operator==(const Shown&) const = default;
    };
    std::vector<Shown> Listed(TalentVC* vc) const {
        std::vector<Shown> out;
        Kestrum::UI::UIListView* list = vc->m_SkillListView.get();
        for (int32_t i = 0; i < list->ItemCount(); ++i) {
            auto* view = dynamic_cast<SkillListItemView*>(list->ItemToView(i));
            // Rows without a view or without skill data are left out, so the result can be shorter
            // than the list and an index into it need not be the row's index.
            if (view == nullptr || !view->skillData()) continue;
            const auto sprite = [](const engine::Ptr<engine::Image>& image) {
                // A dash marks a missing image or sprite, which keeps it apart from a sprite with
                // an empty name.
                return image && image->sprite() != nullptr ? image->sprite()->name() : std::string("-");
            };
            out.push_back({view->skillData()->template_->id, view->m_LevelText->text(), sprite(view->m_IconImage),
                           sprite(view->m_BgImage), view->m_BoxImage->enabled()});
        }
        return out;
    }
    // Gives the ids of the entries whose box is enabled, in list order: entries 1, 2 and 3 with
    // the box on 2 alone give {2}.
    std::vector<int32_t> Lit(TalentVC* vc) const {
        std::vector<int32_t> lit;
        for (const Shown& s : Listed(vc))
            if (s.box) lit.push_back(s.id);
        return lit;
    }

    // Takes the parents into account, so a control under a hidden panel counts as inactive, and so
    // does a null pointer.
    static bool Active(const engine::Component* c) { return c != nullptr && c->gameObject()->activeInHierarchy(); }
    template <class T>
    static bool Active(const engine::Ptr<T>& p) {
        // The cast selects the plain component overload above, so the call cannot come back to
        // this template.
        return Active(static_cast<const engine::Component*>(p.get()));
    }
    // A game object is not a component, so it needs its own overload; being no template, it wins
    // over the one above for this pointer type.
    static bool Active(const engine::Ptr<engine::GameObject>& p) { return p && p->activeInHierarchy(); }

    std::shared_ptr<TalentServiceRmt> talents;
    std::shared_ptr<EquipServiceRmt> equips;
    // The doubles are declared before their registrations. Members are destroyed in reverse order,
    // so a registration cannot outlive the double it points to.
    DetailHubDouble hub;
    DetailGuideDouble guide;
    testsupport::FakeScreenScripts scripts;
    std::unique_ptr<testsupport::ContextDouble<IHubGameController>> hubReg;
    std::unique_ptr<testsupport::ContextDouble<ILevelWindowHub>> lobbyReg;
    std::unique_ptr<testsupport::ContextDouble<IGuideManager>> guideReg;
    std::unique_ptr<testsupport::ContextDouble<IScreenScripts>> scriptsReg;
    Veltrane::UIManager* front = nullptr;
    Ombrel::UIFramework::UIFrame* frame = nullptr;
};

}  // namespace hangartest
