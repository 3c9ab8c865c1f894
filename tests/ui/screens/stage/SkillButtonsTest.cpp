/*
 * Checks how two skill buttons of the battle turn a skill's record into text, fill, graphics and
 * clicks. Each button is assembled by hand from bare engine objects, so no template or screen
 * frame is needed. A test fills a record on its stack, hands the button its address, then reads
 * the widgets back. The ultimate's display is read straight after SetData, while the active
 * skill's is read after a Step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/actors/UltimateSkillData.h"
#include "battle/core/InternalSkillData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"
#include "ui/screens/stage/SkillButtons.h"

namespace hud_test {
namespace {

using Veltrane::ActiveSkillButton;
using Veltrane::UI::UltimateSkillButtonSimple;

// The RectTransform goes on before the object is parented and before T is added, so T starts on an
// object that already has both.
template <class T>
T* Child(engine::GameObject* parent, const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->AddComponent<engine::RectTransform>();
    go->transform()->SetParent(parent->transform(), false);
    return go->AddComponent<T>();
}

class SkillButtonsTest : public testsupport::EngineTest {
protected:
    // Unlike the active button, this one stays active while its parts are assigned; they must all
    // be in place before a test calls SetData. Each graphics list holds a single image, which is
    // why the tests read index 0.
    UltimateSkillButtonSimple* Ultimate() {
        engine::GameObject* root = engine::GameObject::Create("UltimateSkillBtn");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Image>();
        auto* btn = root->AddComponent<UltimateSkillButtonSimple>();
        btn->releaseBtn = root->AddComponent<engine::Button>();
        btn->progressSlider = Child<engine::Slider>(root, "Progress");
        btn->progressText = Child<engine::Text>(root, "ProgressText");
        btn->activeGraphics = {Child<engine::Image>(root, "Ready")};
        btn->deactiveGraphics = {Child<engine::Image>(root, "NotReady")};
        return btn;
    }

    ActiveSkillButton* Active() {
        engine::GameObject* root = engine::GameObject::Create("ActiveSkillBtn");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Image>();
        auto* button = root->AddComponent<engine::Button>();
        // Its parts are set before it wakes, as a template's are.
        root->SetActive(false);
        auto* btn = root->AddComponent<ActiveSkillButton>();
        btn->button = button;
        btn->activeImage = Child<engine::Image>(root, "Active");
        btn->deactiveImage = Child<engine::Image>(root, "Deactive");
        btn->progressImage = Child<engine::Image>(root, "Fill");
        btn->progressText = Child<engine::Text>(root, "ProgressText");
        root->SetActive(true);
        return btn;
    }
};

TEST_F(SkillButtonsTest, TheUltimateShowsItsChargeAndTheProgressTowardTheNextRelease) {
    struct Case {
        int32_t pointLimit;
        float points;
        float slider;
        std::string text;
        bool textShown;
        bool ready;
    };
    // The slider runs over the whole limit, the text over the current hundred: 250 of 300 fills
    // 0.8333 and reads 50.0 %. At 300 the bar is full and the text, now 0.0 %, is hidden. 250 is
    // ready with the limit not yet reached; 80 is not.
    const Case cases[] = {
        {300, 250, 250.0f / 300.0f, "50.0 %", true, true},
        {300, 300, 1.0f, "0.0 %", false, true},
        {300, 80, 80.0f / 300.0f, "80.0 %", true, false},
        {0, 50, 0.0f, "50.0 %", false, false},  // a limit of 0 holds nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.points << " of " << c.pointLimit);
        UltimateSkillData data;
        data.def.pointLimit = c.pointLimit;
        data.powerPoint = c.points;
        UltimateSkillButtonSimple* btn = Ultimate();
        btn->SetData(&data, {});
        // The row with limit 0 is the reason for this check: points divided by the limit has no
        // usable value there, and the slider is expected at 0.
        EXPECT_FALSE(std::isnan(btn->progressValue));
        EXPECT_NEAR(btn->progressSlider->value(), c.slider, 1e-4f);
        EXPECT_EQ(btn->progressText->text(), c.text);
        EXPECT_EQ(btn->progressText->enabled(), c.textShown);
        EXPECT_EQ(btn->activeGraphics[0]->enabled(), c.ready);
        EXPECT_EQ(btn->deactiveGraphics[0]->enabled(), !c.ready);
    }
}

TEST_F(SkillButtonsTest, TheUltimateButtonAsksForTheReleaseOncePerClickAfterEverySetData) {
    UltimateSkillData data;
    data.def.pointLimit = 100;
    std::vector<UltimateSkillData*> asked;
    UltimateSkillButtonSimple* btn = Ultimate();
    btn->SetData(&data, [&](UltimateSkillData* d) { asked.push_back(d); });
    // The second SetData must replace the first callback, not add to it; otherwise one click would
    // leave two entries in asked.
    btn->SetData(&data, [&](UltimateSkillData* d) { asked.push_back(d); });
    btn->releaseBtn->onClick().Invoke();
    EXPECT_EQ(asked, std::vector<UltimateSkillData*>{&data}) << "asked even below a release's worth";
}

TEST_F(SkillButtonsTest, AnActiveSkillIsPressableOnlyOnceItsCoolDownIsFull) {
    struct Case {
        bool hasSkill;
        float cd, elapsed;
        std::string text;
        bool ready;
    };
    // 4 of 10 gives 40%, and 25 of 10 is held at 100%. The last row passes a null skill, which
    // also shows as full and ready.
    const Case cases[] = {
        {true, 10, 4, "40%", false},  {true, 10, 10, "100%", true},
        {true, 10, 25, "100%", true}, {true, 0, 0, "100%", true},  // no cool-down: ready
        {false, 0, 0, "100%", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.elapsed << " of " << c.cd);
        InternalSkillData skill;
        skill.cd = c.cd;
        skill.cdElapsed = c.elapsed;
        ActiveSkillButton* btn = Active();
        std::vector<InternalSkillData*> clicked;
        btn->OnClickButton = [&](InternalSkillData* s) { clicked.push_back(s); };
        btn->SetSkillData(c.hasSkill ? &skill : nullptr);
        Step();
        EXPECT_EQ(btn->progressText->text(), c.text);
        EXPECT_EQ(btn->button->interactable(), c.ready);
        EXPECT_EQ(btn->activeImage->enabled(), c.ready);
        EXPECT_EQ(btn->deactiveImage->enabled(), !c.ready);
        // The expected fill divides only when cd is above 0, and caps the ratio: 25 / 10 is 2.5,
        // expected as 1.
        EXPECT_FLOAT_EQ(btn->progressImage->fillAmount(), std::min(1.0f, c.cd > 0 ? c.elapsed / c.cd : 1.0f));
        // Invoke raises the click event directly, so the callback runs once even in the 40% row;
        // it is interactable, checked above, that marks the button as not pressable.
        btn->button->onClick().Invoke();
        EXPECT_EQ(clicked.size(), 1u);
    }
}

}  // namespace
}  // namespace hud_test
