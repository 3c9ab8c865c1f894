/*
 * Drives one box view by hand: each test calls its setters and reads back which child objects are
 * active, what the labels say, where the box stands and which models hang on the anchors. The view
 * is built from bare objects, so nothing but the setters and the frame steps changes it. Movement
 * also depends on the tug controller, which supplies the lane length that stops the box.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "stage/TugBoxView3D.h"
#include "stage/TugController.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::StyledText;
using engine::Transform;
using engine::Vector3;

// A box view with every authored part, the controller beside it with its default lane half length (5).
class TugBoxView3DTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Called only for its effect: the controller has to exist before a box moves, since the
        // lane end of 5 expected below is its default.
        TugController::Instance();
        GameObject* go = GameObject::Create("TugBox");
        view = go->AddComponent<TugBoxView3D>();
        view->m_BoxButton = go->AddComponent<Button3D>();
        view->m_MyFighterAnchor = Child("MyFighterAnchor");
        view->m_RobFighterAnchor = Child("RobFighterAnchor");
        view->m_MyLine = Child("MyLine");
        view->m_RobLine = Child("RobLine");
        view->m_MyDirArrow = Child("MyDirArrow");
        view->m_RobDirArrow = Child("RobDirArrow");
        view->m_LvText = Text("Level");
        view->m_TransTime = Text("TransTime");
        view->m_RobTime = Text("RobTime");
        view->m_TransPower = Text("TransPower");
        view->m_RobPower = Text("RobPower");
    }
    // Needs view to be set already, so SetUp adds the view component before it asks for any child.
    Transform* Child(const char* name) {
        Transform* t = GameObject::Create(name)->transform();
        t->SetParent(view->transform(), false);
        return t;
    }
    StyledText* Text(const char* name) { return Child(name)->gameObject()->AddComponent<StyledText>(); }
    // Looks at the label's own active flag, which is what the setters switch; a hidden parent
    // would not show here.
    static bool Shown(const engine::Ptr<StyledText>& t) { return t->gameObject()->activeSelf(); }
    static bool Shown(const engine::Ptr<Transform>& t) { return t->gameObject()->activeSelf(); }
    GameObject* Model(const char* name) { return GameObject::Create(name); }

    TugBoxView3D* view = nullptr;
};

TEST_F(TugBoxView3DTest, TheTimeLabelShowsHoursMinutesAndSecondsOnTheStrongerSide) {
    struct Case {
        int32_t endTime, trans, rob;
        const char* text;
        bool onRobSide;
    };
    // 3725 s is 1 x 3600 + 2 x 60 + 5. Hours are not cut to two digits or turned into days, so
    // 360000 s gives 100. Equal powers (5 and 5, 0 and 0) keep the label on the transport side;
    // the robbing side needs strictly more, as 11 against 10. A time of 0 is still shown.
    for (const Case& c : {Case{3725, 1200, 0, "01:02:05", false}, Case{360000, 5, 5, "100:00:00", false},
                          Case{59, 10, 11, "00:00:59", true}, Case{0, 0, 0, "00:00:00", false}}) {
        SCOPED_TRACE(c.text);
        view->SetPowerAndEndTime(c.endTime, c.trans, c.rob);
        const engine::Ptr<StyledText>& shown = c.onRobSide ? view->m_RobTime : view->m_TransTime;
        const engine::Ptr<StyledText>& hidden = c.onRobSide ? view->m_TransTime : view->m_RobTime;
        EXPECT_TRUE(Shown(shown));
        EXPECT_FALSE(Shown(hidden));
        EXPECT_EQ(shown->text(), c.text);
    }
}

TEST_F(TugBoxView3DTest, PowerLabelsShowOnlyPositivePowersAndANegativeTimeHidesEverything) {
    view->SetPowerAndEndTime(10, 1500, 0);
    EXPECT_TRUE(Shown(view->m_TransPower));
    EXPECT_EQ(view->m_TransPower->text(), "<sprite=1>1500");
    EXPECT_FALSE(Shown(view->m_RobPower));
    view->SetPowerAndEndTime(10, 0, 42);
    EXPECT_FALSE(Shown(view->m_TransPower));
    EXPECT_EQ(view->m_RobPower->text(), "<sprite=1>42");
    // Both powers are positive here, so it is the negative time alone that hides them. The call
    // before left the robbing side's labels visible, which means they must really be switched off.
    view->SetPowerAndEndTime(-1, 1500, 42);
    for (const auto* t : {&view->m_TransTime, &view->m_RobTime, &view->m_TransPower, &view->m_RobPower})
        EXPECT_FALSE(Shown(*t));
}

TEST_F(TugBoxView3DTest, TheDirectionPicksTheArrowAndMovesTheBoxWithinTheLane) {
    view->SetDir(1);
    EXPECT_TRUE(Shown(view->m_RobDirArrow));
    EXPECT_FALSE(Shown(view->m_MyDirArrow));
    view->SetSpeed(2.0f);
    // Placed through the transform, not a setter: the view has to go on from there, changing z and
    // keeping x at 0.75.
    view->transform()->SetLocalPosition(Vector3(0.75f, 0.0f, 3.0f));
    Step(60);  // 1 s at 2 units: would reach 5, the lane's end
    EXPECT_NEAR(view->transform()->localPosition().z, 5.0f, 1e-4f);
    // Half a second more at speed 2 would give z = 6 without the limit.
    Step(30);
    EXPECT_FLOAT_EQ(view->transform()->localPosition().z, 5.0f) << "held at the end";
    EXPECT_FLOAT_EQ(view->localPos.x, 0.75f);

    view->SetDir(-1);
    EXPECT_TRUE(Shown(view->m_MyDirArrow));
    EXPECT_FALSE(Shown(view->m_RobDirArrow));
    // The view's own Step takes seconds, unlike the fixture's, which takes frames: 5 - 2 x 1.5 =
    // 2.
    view->Step(1.5f);
    EXPECT_NEAR(view->transform()->localPosition().z, 2.0f, 1e-4f);

    view->SetDir(0);
    EXPECT_FALSE(Shown(view->m_MyDirArrow) || Shown(view->m_RobDirArrow));
    view->Step(1.0f);
    EXPECT_NEAR(view->transform()->localPosition().z, 2.0f, 1e-4f) << "standing";
    view->SetDir(1);
    view->SetSpeed(0.0f);
    view->Step(1.0f);
    EXPECT_NEAR(view->transform()->localPosition().z, 2.0f, 1e-4f) << "no speed";
}

TEST_F(TugBoxView3DTest, FightersAreReplacedClearedOrLeftAsTheirIdsSay) {
    GameObject* first = Model("Escort1");
    // An odd scale, to prove that hanging the model on the anchor resets it to one.
    first->transform()->SetLocalScale(Vector3(3, 3, 3));
    view->SetFighters(first, 1, nullptr, 0);
    ASSERT_EQ(view->m_MyFighterAnchor->childCount(), 1);
    EXPECT_EQ(first->transform()->parent(), view->m_MyFighterAnchor.get());
    EXPECT_EQ(first->transform()->localScale(), Vector3::one());

    GameObject* second = Model("Escort2");
    view->SetFighters(second, 2, nullptr, 0);
    Step();  // the old model goes at the end of the frame
    ASSERT_EQ(view->m_MyFighterAnchor->childCount(), 1);
    EXPECT_EQ(view->m_MyFighterAnchor->GetChild(0)->gameObject(), second);

    view->SetFighters(nullptr, 5, nullptr, 0);  // no model, another id: unchanged
    Step();
    EXPECT_EQ(view->m_MyFighterAnchor->childCount(), 1);
    view->SetFighters(nullptr, 0, nullptr, 0);  // id 0: cleared
    Step();
    EXPECT_EQ(view->m_MyFighterAnchor->childCount(), 0);
}

TEST_F(TugBoxView3DTest, IdLevelAndLines) {
    view->SetId(77);
    EXPECT_EQ(view->GetId(), 77);
    // The button carries the same id as the view, so a click can be traced to its box.
    EXPECT_EQ(view->boxButton()->id(), 77);
    view->SetLevel(12);
    EXPECT_EQ(view->m_LvText->text(), "12");
    view->SetTransLine(true);
    view->SetRobLine(false);
    EXPECT_TRUE(Shown(view->m_MyLine));
    EXPECT_FALSE(Shown(view->m_RobLine));
}

}  // namespace
