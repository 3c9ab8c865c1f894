#pragma once

// The battle's skill-card panels and revival offer made from the program's templates in the program's UI
// frame, over a battle data record, a deck the test shapes and the ad network's stand-in: what the panels
// hand to the stage is noted in order, and their controls are pressed by path as a player's taps land.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/SkillBase.h"
#include "config/TextLocalizationResolvers.h"
#include "engine/text/Format.h"
#include "engine/device/Permission.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Settings.h"
#include "platform/AdGameHost.h"
#include "platform/AdManager.h"
#include "platform/AdNetworkLines.h"
#include "platform/GdtPluginStandIn.h"
#include "stage/BattleData.h"
#include "support/ContextDouble.h"
#include "support/ScreenHarness.h"
#include "ui/framework/frame/ScreenDump.h"
#include "ui/framework/frame/UILayers.h"
#include "ui/framework/widgets/SmallWidgetTypes.h"
#include "ui/screens/stage/BattleRewardPops.h"
#include "ui/screens/stage/LevelScreenTypes.h"

namespace rewardpoptest {

// The wait panel and tips of the ad manager: nothing to show here.
class QuietAdHost : public IAdGameHost {
public:
    void ShowLoading(std::function<void()>) override {}
    void HideLoading() override {}
    void ShowTipsText(const std::string&) override {}
    bool ShowDialogView(const std::string&, std::function<void()>, std::function<void()>) override { return false; }
};

// The battle's deck: card n holds skill "skill_n"; each draw takes the next cards not excluded, so a
// refresh brings new ones. Every draw is noted.
struct Deck {
    std::vector<battleviews::SkillPtr> skills;
    size_t next = 0;
    std::vector<std::string> draws;

    void Fill(const std::vector<int32_t>& weights) {
        skills.clear();
        next = 0;
        for (size_t i = 0; i < weights.size(); ++i) {
            auto skill = std::make_shared<BattlingSkill>();
            skill->name = "skill_" + std::to_string(i + 1);
            skill->describe = "skill_desc_" + std::to_string(i + 1);
            skill->recommendedWeight = weights[i];
            skill->kindId = static_cast<int32_t>(i + 1);
            skills.push_back(skill);
        }
    }
    void Draw(int32_t count, int32_t reselect, const std::vector<int32_t>& excludes, battleviews::SkillDic& out) {
        std::string line = "draw " + std::to_string(count) + " reselect " + std::to_string(reselect);
        for (int32_t id : excludes) line += " not " + std::to_string(id);
        draws.push_back(line);
        while (static_cast<int32_t>(out.size()) < count && next < skills.size()) {
            const int32_t id = static_cast<int32_t>(next + 1);
            if (std::find(excludes.begin(), excludes.end(), id) == excludes.end()) out.Add(id, skills[next]);
            ++next;
        }
    }
};

class RewardPopTest : public testsupport::ScreenHarness {
protected:
    void InstallScreenTypes() override {
        InstallSmallWidgetTypes();
        RegisterLevelScreenTypes();
    }
    void SetUp() override {
        ScreenHarness::SetUp();
        platformtest::InstallAdPlugin();
        engine::Permission::SetGranted(engine::Permission::FineLocation, true);
        adHostReg = std::make_unique<testsupport::ContextDouble<IAdGameHost>>(&adHost);
        battle = std::make_shared<Veltrane::Data::BattleData>();
        battle->currStageId = 1002;
        deck.Fill({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        // Texts show as their key with the arguments: "key(a,b)".
        TextLocalizationResolvers::SetFormatLocalization([](const std::string& key, const LocalizationArgs& args) {
            std::string text = key + "(";
            for (size_t i = 0; i < args.size(); ++i)
                text += (i > 0 ? "," : "") + engine::Format("{0}", args[i].ToFormatArg());
            return text + ")";
        });
    }
    void TearDown() override {
        platform::ResetAdManager();
        Settings::Reset();
        TextLocalizationResolvers::Reset();
        adHostReg.reset();
        ScreenHarness::TearDown();
    }

    void Video(const char* mode) { Settings::Set(platform::GdtPluginStandIn::ModeSetting.name, mode); }

    std::shared_ptr<BattleRewardProperties> Record(RewardSource source, int32_t stageIndex = 5, int32_t wave = 1) {
        auto p = std::make_shared<BattleRewardProperties>();
        p->battleData = battle;
        p->source = source;
        p->currStageIndex = stageIndex;
        p->currWave = wave;
        p->LEVEL = [] { return 7; };
        p->selectBattleSkills = [this](int32_t count, int32_t reselect, battleviews::SkillDic& out) {
            deck.Draw(count, reselect, {}, out);
        };
        p->selectBattleSkillsByExcludes = [this](int32_t count, int32_t reselect, const std::vector<int32_t>& ex,
                                                 battleviews::SkillDic& out) { deck.Draw(count, reselect, ex, out); };
        p->selectedReward = [this](int32_t cardId, battleviews::SkillPtr skill) {
            stage.push_back("take card " + std::to_string(cardId) + (skill ? " " + skill->name : ""));
            return false;
        };
        p->selectedMultiReward = [this](const battleviews::SkillDic& cards, const std::string& screen) {
            std::string line = "take cards";
            for (const auto& [id, skill] : cards) line += " " + std::to_string(id);
            stage.push_back(line + " closing " + screen);
        };
        return p;
    }

    template <class T>
    T* Panel(const std::string& id) const {
        auto* layer = frame->PanelLayer();
        return layer != nullptr ? dynamic_cast<T*>(layer->GetScreen(id)) : nullptr;
    }
    template <class T>
    T* Open(const std::string& id, std::shared_ptr<Ombrel::UIFramework::IPanelProperties> p) {
        frame->ShowPanel(id, p);
        Frames().Frames(2);
        return Panel<T>(id);
    }

    // A tap by the path the screen dump shows, then the frames it takes to land; the refusal's reason
    // when it is refused, else empty.
    std::string Press(const std::string& path) {
        const auto result = Ombrel::UIFramework::ScreenDump::Press(*frame, path);
        Frames().Frames(3);
        return result.accepted ? std::string() : result.message;
    }
    // The cards share their template's name, so the n-th (from 0) is tapped where it stands.
    std::string PressCard(const Veltrane::UI::BattleRewardPopBase& panel, size_t n) {
        std::vector<engine::RectTransform*> shown;
        for (const auto& part : panel.rewardSL())
            if (part && part->gameObject()->activeSelf())
                shown.push_back(dynamic_cast<engine::RectTransform*>(part->transform()));
        if (n >= shown.size()) return "no card " + std::to_string(n);
        const engine::EventSystem::ControlTap tap = engine::EventSystem::current()->Tap(shown[n]);
        Frames().Frames(3);
        return tap.accepted ? std::string() : tap.problem;
    }
    // Frames enough for the ad stand-in to answer a request.
    void AwaitVideo() { Frames().Frames(10); }

    // The names of the shown cards in order.
    static std::vector<std::string> Cards(const Veltrane::UI::BattleRewardPopBase& panel) {
        std::vector<std::string> out;
        for (const auto& part : panel.rewardSL())
            if (part && part->gameObject()->activeSelf() && part->reward()) out.push_back(part->reward()->name);
        return out;
    }
    static bool Active(engine::Component* c) { return c != nullptr && c->gameObject()->activeInHierarchy(); }

    QuietAdHost adHost;
    std::unique_ptr<testsupport::ContextDouble<IAdGameHost>> adHostReg;
    std::shared_ptr<Veltrane::Data::BattleData> battle;
    Deck deck;
    std::vector<std::string> stage;  // what the panels handed to the stage
};

}  // namespace rewardpoptest
