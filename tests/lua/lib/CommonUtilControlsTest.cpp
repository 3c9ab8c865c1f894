/*
 * Runs CommonUtil's control functions from Lua and checks the result on the engine components
 * themselves, in the captured log and in what the Lua callbacks recorded. The fixture builds one
 * screen of controls before each test and keeps pointers to them, so a script reaches a control by
 * start object and path while the C++ side reads the same control directly. Callbacks append to
 * the Lua global `trace`, which grows over a whole test, so later expectations repeat the earlier
 * entries. The last test leaves that screen aside and loads its controls from a JSON template
 * instead.
 */
#include <any>
#include <string>
#include <vector>

#include "LibFixture.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Debug.h"
#include "engine/core/Instantiate.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UITypes.h"
#include "lua/lib/CommonUtilControls.h"
#include "support/ScratchFolder.h"

using namespace QVLua;
using engine::GameObject;

namespace {

// Counts the authored calls a template's button makes to it.
class ClickProbe : public engine::MonoBehaviour {
    ENGINE_COMPONENT(ClickProbe)
public:
    // The return value tells whether the message was handled; the argument is ignored, as an
    // authored click carries nothing the probe needs.
    bool ReceiveMessage(std::string_view method, const std::any&) override {
        if (method != "OnAuthoredClick") return false;
        ++calls;
        return true;
    }
    // Not reset within a test, so expectations state the running total.
    int calls = 0;
};

// A screen with one control of each kind, handed to the scripts as `screen`, and a destroyed object as
// `gone`.
class CommonUtilControlsTest : public lua_test::LibFixture {
protected:
    // The base set-up has to come first, because the children below are hung on its `screen`. The
    // table `trace` must exist before any callback runs, since the callbacks index it without a
    // check.
    void SetUp() override {
        LibFixture::SetUp();
        StartWith("trace = {}");
        GameObject* btn = Child(screen, "Btn");
        // The image shares the button's object, so the path 'Btn' serves both as a button and as a
        // source of a graphic in the tests below.
        btn->AddComponent<engine::Image>();
        button = btn->AddComponent<engine::Button>();
        toggle = Child(screen, "Tgl")->AddComponent<engine::Toggle>();
        group = Child(screen, "Grp")->AddComponent<engine::ToggleGroup>();
        dropdown = Child(screen, "Dd")->AddComponent<engine::Dropdown>();
        // The label is a child of the field and is wired up as its text component, which lets a
        // test compare the stored text with the text shown.
        GameObject* in = Child(screen, "In");
        input = in->AddComponent<engine::InputField>();
        label = Child(in, "Label")->AddComponent<engine::Text>();
        input->SetTextComponent(label);
        scrollbar = Child(screen, "Bar")->AddComponent<engine::Scrollbar>();
    }
    // The joining is done in Lua, so the vector holds exactly one string however many entries
    // there are: entries second and third come back as {"second,third"}, not as two elements.
    std::vector<std::string> Trace() {
        LuaValue t = Eval("table.concat(trace, ',')");
        return {t.string()};
    }

    // Plain pointers to components on children of `screen`; the fixture does not delete them
    // itself.
    engine::Button* button = nullptr;
    engine::Toggle* toggle = nullptr;
    engine::ToggleGroup* group = nullptr;
    engine::Dropdown* dropdown = nullptr;
    engine::InputField* input = nullptr;
    engine::Text* label = nullptr;
    engine::Scrollbar* scrollbar = nullptr;
};

// Every function on a missing path, a destroyed object and nil: no failure, the stated default.
TEST_F(CommonUtilControlsTest, MissingAndDestroyedControlsDoNothing) {
    engine::LogCapture log;
    // %R stands for the start object and %P for the path. Some arguments are bad on purpose: 'not
    // json' and 'Bogus' are logged as exceptions when the control exists, so the zero count at the
    // end also shows that a missing control is settled before its arguments can cause a report.
    const char* calls[] = {
        "AddButtonClick(%R, %P, function() end)",
        "AddButtonClickWithoutRemove(%R, %P, function() end)",
        "RemoveButtonClick(%R, %P)",
        "InvokeButtonClick(%R, %P)",
        "SetBtnInteractable(%R, %P, false)",
        "ToggleBtnInteractable(%R, %P)",
        "SetButtonTargetGraphic(%R, %P, screen, 'Btn')",
        "AddToggleClick(%R, %P, function() end)",
        "SetToggleValue(%R, %P, true)",
        "SetToggleGroupByPath(%R, %P, screen, 'Grp')",
        "SetToggleGroup(%R, %P, nil)",
        "SetToggleGraphicByPath(%R, %P, screen, 'Btn')",
        "SetToggleGraphic(%R, %P, nil)",
        "AddDropdownOptions(%R, %P, 'not json', true)",
        "AddDropdownOnChange(%R, %P, function() end)",
        "SetDropdownInteractable(%R, %P, false)",
        "AddInputFieldOnChange(%R, %P, function() end)",
        "SetInputFieldText(%R, %P, 'x')",
        "SetInputFieldContentType(%R, %P, 'Bogus')",
        "SetScrollbarPosition(%R, %P, 0.5)",
    };
    // `expected` is Lua source, not a C++ value. The comparison takes place inside Lua, which is
    // how nil can be expected in the same way as false or -1.
    struct Getter {
        const char* call;
        const char* expected;
    };
    // -1 sets a missing dropdown apart from one whose first option, index 0, is selected.
    const Getter getters[] = {{"GetToggleValue(%R, %P)", "false"},
                              {"GetDropdownValue(%R, %P)", "-1"},
                              {"GetInputFieldText(%R, %P)", "nil"},
                              {"ToggleInputFieldPasswordType(%R, %P)", "false"}};
    // Four ways to find nothing: a child that does not exist, a destroyed start object with a path
    // that is valid under `screen`, nil for both, and a path that fails only at its second step.
    // The paths carry their own Lua quotes because they are pasted into the call as they stand.
    const std::pair<const char*, const char*> places[] = {
        {"screen", "'Nope'"}, {"gone", "'Btn'"}, {"nil", "nil"}, {"screen", "'Btn/Missing'"}};
    auto fill = [](const char* call, const char* r, const char* p) { return Fill("CommonUtil", call, r, p); };
    // Each place goes through all 20 calls and 4 getters, 80 runs and 16 comparisons in total, and
    // the message names the combination that failed.
    for (const auto& [r, p] : places) {
        for (const char* c : calls) EXPECT_NO_THROW(Run(fill(c, r, p))) << c << " on " << r << "/" << p;
        for (const Getter& g : getters)
            EXPECT_TRUE(Eval(fill(g.call, r, p) + " == " + g.expected).boolean()) << g.call << " on " << r;
    }
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0u);  // nothing is logged for a missing control
    // The calls above passed false, true and 'x' for these three properties. Unchanged values show
    // that no call fell back to a control that does exist on the screen.
    EXPECT_TRUE(button->interactable());
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(input->text(), "");
}

TEST_F(CommonUtilControlsTest, ButtonClickListenersAreReplacedOrAddedAndAuthoredOnesKept) {
    // The persistent listener stands for a click wired up in a template. It is kept apart from the
    // listeners scripts add, and the probe's count shows when it ran.
    auto* probe = screen->AddComponent<ClickProbe>();
    button->onClick().AddPersistentListener(probe, "OnAuthoredClick");
    Run("local U = CommonUtil\n"
        "U.AddButtonClick(screen, 'Btn', function() trace[#trace+1] = 'first' end)\n"
        "U.AddButtonClick(screen, 'Btn', function() trace[#trace+1] = 'second' end)\n"
        "U.AddButtonClickWithoutRemove(screen, 'Btn', function() trace[#trace+1] = 'third' end)\n"
        "U.AddButtonClickWithoutRemove(screen, 'Btn', nil)");
    // AddButtonClick drops earlier script listeners, so 'first' is gone; the variant without
    // remove keeps 'second' and adds 'third'; a nil function adds nothing. The authored listener
    // outlives both replacements and runs once.
    button->Click();
    EXPECT_EQ(Trace(), std::vector<std::string>{"second,third"});
    EXPECT_EQ(probe->calls, 1);
    // Invoked on a button that takes no input, every listener runs all the same.
    Run("CommonUtil.SetBtnInteractable(screen, 'Btn', false); CommonUtil.InvokeButtonClick(screen, 'Btn')");
    // The invoke neither needs nor changes the interactable flag, which is still false afterwards.
    // It also reaches the authored listener, the probe's second call.
    EXPECT_FALSE(button->interactable());
    EXPECT_EQ(Trace(), std::vector<std::string>{"second,third,second,third"});
    // The toggle flips the flag from false back to true. The removal takes away script listeners
    // only, so the next click adds nothing to `trace` but still reaches the probe: one click, one
    // invoke and one more click make 3. ListenerCount is 0 because it leaves the persistent
    // listener out.
    Run("CommonUtil.ToggleBtnInteractable(screen, 'Btn'); CommonUtil.RemoveButtonClick(screen, 'Btn')");
    EXPECT_TRUE(button->interactable());
    button->Click();
    EXPECT_EQ(button->onClick().ListenerCount(), 0u);
    EXPECT_EQ(probe->calls, 3);
    // The button itself as start object, with no path.
    Set("btn", button);
    // `btn` is the Button component rather than its game object, so the lookup has to accept a
    // component as the start and a nil path as the start itself.
    Run("CommonUtil.AddButtonClick(btn, nil, function() trace[#trace+1] = 'own' end)");
    button->Click();
    EXPECT_EQ(Trace(), std::vector<std::string>{"second,third,second,third,own"});
}

TEST_F(CommonUtilControlsTest, TargetGraphicIsTheTargetsOwnElseTheFirstBelow) {
    // The inactive child comes first and has an image too, so a search that ignored the active
    // state would pick Off instead of Icon.
    GameObject* holder = Child(screen, "Holder");
    GameObject* off = Child(holder, "Off");
    off->AddComponent<engine::Image>();
    off->SetActive(false);
    auto* below = Child(holder, "Icon")->AddComponent<engine::Image>();
    Run("CommonUtil.SetButtonTargetGraphic(screen, 'Btn', screen, 'Holder')");
    EXPECT_EQ(button->targetGraphic(), below);
    // A target that exists but has no graphic clears the field, whereas a target that cannot be
    // found, as in the last case, leaves it alone. The step between them sets a non-null graphic
    // so that the two outcomes can be told apart.
    Run("CommonUtil.SetButtonTargetGraphic(screen, 'Btn', screen, 'Grp')");  // no graphic at all
    EXPECT_EQ(button->targetGraphic(), nullptr);
    Run("CommonUtil.SetButtonTargetGraphic(screen, 'Btn', screen, 'Btn')");
    EXPECT_EQ(button->targetGraphic(), button->gameObject()->GetComponent<engine::Image>());
    Run("CommonUtil.SetButtonTargetGraphic(screen, 'Btn', screen, 'Nope')");  // a missing target changes
                                                                              // nothing
    EXPECT_EQ(button->targetGraphic(), button->gameObject()->GetComponent<engine::Image>());
}

TEST_F(CommonUtilControlsTest, TogglesAddListenersJoinGroupsAndTakeCheckGraphics) {
    // Unlike AddButtonClick, a second AddToggleClick keeps the first listener. Both run in the
    // order they were added and receive the new value, giving atrue and btrue; the nil function is
    // skipped.
    Run("CommonUtil.AddToggleClick(screen, 'Tgl', function(on) trace[#trace+1] = 'a' .. tostring(on) end)\n"
        "CommonUtil.AddToggleClick(screen, 'Tgl', function(on) trace[#trace+1] = 'b' .. tostring(on) end)\n"
        "CommonUtil.AddToggleClick(screen, 'Tgl', nil)\n"
        "CommonUtil.SetToggleValue(screen, 'Tgl', true)");
    EXPECT_EQ(Trace(), std::vector<std::string>{"atrue,btrue"});
    EXPECT_TRUE(Eval("CommonUtil.GetToggleValue(screen, 'Tgl')").boolean());
    Run("CommonUtil.SetToggleGroupByPath(screen, 'Tgl', screen, 'Grp')");
    EXPECT_EQ(toggle->group(), group);
    // A group path that leads nowhere takes the toggle out of its group. This differs from
    // SetButtonTargetGraphic, where a missing target keeps the old value.
    Run("CommonUtil.SetToggleGroupByPath(screen, 'Tgl', screen, 'Nope')");
    EXPECT_EQ(toggle->group(), nullptr);
    // The script gets the game object, not the ToggleGroup, so SetToggleGroup has to look the
    // component up on it.
    Set("grp", group->gameObject());
    Run("CommonUtil.SetToggleGroup(screen, 'Tgl', grp)");
    EXPECT_EQ(toggle->group(), group);
    Run("CommonUtil.SetToggleGroup(screen, 'Tgl', screen)");  // the screen has no group of its own
    EXPECT_EQ(toggle->group(), nullptr);
    Run("CommonUtil.SetToggleGraphicByPath(screen, 'Tgl', screen, 'Btn')");
    EXPECT_EQ(toggle->graphic(), button->gameObject()->GetComponent<engine::Image>());
    // `grp` has no graphic, so the image set one step earlier is replaced by null.
    Run("CommonUtil.SetToggleGraphic(screen, 'Tgl', grp)");
    EXPECT_EQ(toggle->graphic(), nullptr);
}

TEST_F(CommonUtilControlsTest, DropdownOptionsComeFromAJsonListAndErrorsAreLogged) {
    engine::LogCapture log;
    // With false as the last argument the options are appended: two from the first list and one
    // from the second. The listener is in place before them, so the single trace entry checked
    // below also shows that adding options raises no change event.
    Run("CommonUtil.AddDropdownOnChange(screen, 'Dd', function(v) trace[#trace+1] = tostring(v) end)\n"
        "CommonUtil.AddDropdownOptions(screen, 'Dd', '[\"Easy\", \"Hard\"]', false)\n"
        "CommonUtil.AddDropdownOptions(screen, 'Dd', '[\"Insane\"]', false)");
    ASSERT_EQ(dropdown->options().size(), 3u);
    EXPECT_EQ(dropdown->options()[2].text, "Insane");
    // Values are zero-based, so 2 selects the third option, Insane.
    dropdown->SetValue(2);
    EXPECT_EQ(Eval("CommonUtil.GetDropdownValue(screen, 'Dd')").integer(), 2);
    EXPECT_EQ(Trace(), std::vector<std::string>{"2"});
    // Text that is no JSON, JSON that is no list, and a list whose items are no strings. The first
    // one meets three options and leaves none, since the clear asked for by true happens although
    // the new list is refused.
    for (const char* bad : {"'not json'", "'{\"a\": 1}'", "'[1, 2]'"}) {
        // Without this the count would add up over the loop and exceed 1 from the second text on.
        log.Clear();
        Run(std::string("CommonUtil.AddDropdownOptions(screen, 'Dd', ") + bad + ", true)");
        EXPECT_EQ(log.Count(engine::LogType::Exception), 1u) << bad;
        EXPECT_TRUE(dropdown->options().empty()) << bad;  // what the clear removed stays removed
    }
    Run("CommonUtil.SetDropdownInteractable(screen, 'Dd', false)");
    EXPECT_FALSE(dropdown->interactable());
}

TEST_F(CommonUtilControlsTest, InputFieldTextListenersAndContentTypes) {
    Run("CommonUtil.AddInputFieldOnChange(screen, 'In', function(t) trace[#trace+1] = t end)\n"
        "CommonUtil.SetInputFieldText(screen, 'In', 'abc')");
    EXPECT_EQ(Trace(), std::vector<std::string>{"abc"});
    EXPECT_EQ(Eval("CommonUtil.GetInputFieldText(screen, 'In')").string(), "abc");
    using CT = engine::InputField::ContentType;
    // `name` is pasted into the call as Lua source, so quotes decide whether the function gets a
    // string or a number.
    struct Case {
        const char* name;
        CT expected;
        bool logged;
    };
    // The order of the rows matters, as they all act on one field. Names match in any letter case,
    // and a number is accepted as digits in a string or as a plain number. The row with 7 leaves
    // the field at Password, and the refused rows after it expect that same value because a
    // refused type changes nothing.
    const Case cases[] = {{"'pin'", CT::Pin, false},           {"'EMAILADDRESS'", CT::EmailAddress, false},
                          {"'Standard'", CT::Standard, false}, {"'3'", CT::DecimalNumber, false},
                          {"7", CT::Password, false},          {"'Bogus'", CT::Password, true},
                          {"'12'", CT::Password, true},        {"''", CT::Password, true}};
    for (const Case& c : cases) {
        // Created anew for each row, so the count covers this row's call alone.
        engine::LogCapture log;
        Run(std::string("CommonUtil.SetInputFieldContentType(screen, 'In', ") + c.name + ")");
        EXPECT_EQ(input->contentType(), c.expected) << c.name;
        EXPECT_EQ(log.Count(engine::LogType::Exception), c.logged ? 1u : 0u) << c.name;
    }
    // The toggle turns any type that is not Password, here EmailAddress, into Password and returns
    // false; from Password it goes to Standard and returns true. The earlier type is not restored.
    // The label follows each switch: abc shows as three stars, then as abc again.
    input->SetContentType(CT::EmailAddress);
    EXPECT_FALSE(Eval("CommonUtil.ToggleInputFieldPasswordType(screen, 'In')").boolean());
    EXPECT_EQ(input->contentType(), CT::Password);
    EXPECT_EQ(label->text(), "***");  // refreshed at once
    EXPECT_TRUE(Eval("CommonUtil.ToggleInputFieldPasswordType(screen, 'In')").boolean());
    EXPECT_EQ(input->contentType(), CT::Standard);
    EXPECT_EQ(label->text(), "abc");
}

TEST_F(CommonUtilControlsTest, ScrollbarPosition) {
    Run("CommonUtil.SetScrollbarPosition(screen, 'Bar', 0.25)");
    EXPECT_FLOAT_EQ(scrollbar->value(), 0.25f);
    // A position above the range is clamped, so 3 ends up as 1.
    Run("CommonUtil.SetScrollbarPosition(screen, 'Bar', 3)");
    EXPECT_FLOAT_EQ(scrollbar->value(), 1.0f);
}

// Templates name the controls and set their designer fields; the copies wake showing them.
TEST_F(CommonUtilControlsTest, TemplatesCarryTheControlsAndTheirFields) {
    engine::RegisterUITypes();  // as the program does at start, after the libraries are installed
    engine::RegisterRenderTypes();
    engine::LogCapture log;
    testsupport::ScratchFolder dir("lua-controls");
    // LoadAsset asks for the address "Form"; the file name is relative to the folder given to
    // Initialize.
    dir.Write("catalog.json",
              R"({"entries": [{"address": "Form", "type": "template", "file": "form.json"}]})");
    // Each "ref" is a path from the template's root, such as Dd/Label, even when it names the
    // component's own object, as Tgl does. The toggle's group ref resolves to the root, the only
    // object here with a ToggleGroup.
    dir.Write("form.json", R"({"name": "Form",
        "components": [{"type": "RectTransform"}, {"type": "ToggleGroup", "fields": {"m_AllowSwitchOff": true}}],
        "children": [
          {"name": "Tgl", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "Toggle", "fields": {"m_IsOn": true, "m_Group": {"ref": ""}, "m_Graphic": {"ref": "Tgl"}}}]},
          {"name": "Dd", "components": [{"type": "RectTransform"},
            {"type": "Dropdown", "fields": {"m_Options": [{"text": "A"}, {"text": "B"}], "m_Value": 1,
                                            "m_CaptionText": {"ref": "Dd/Label"}}}],
           "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
          {"name": "In", "components": [{"type": "RectTransform"},
            {"type": "InputField", "fields": {"m_ContentType": "Pin", "m_Text": "1234",
                                              "m_TextComponent": {"ref": "In/Label"}}}],
           "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
          {"name": "Bar", "components": [{"type": "RectTransform"},
            {"type": "Scrollbar", "fields": {"m_Value": 0.5, "m_NumberOfSteps": 3}}]},
          {"name": "Mesh", "components": [{"type": "TextMesh", "fields": {"m_Text": "HP", "m_Color": "#FF0000"}}]}
        ]})");
    ASSERT_TRUE(engine::AssetCatalog::Initialize(dir.path()));
    auto* form = engine::AssetCatalog::LoadAsset<GameObject>("Form");
    // The log may be empty when loading fails, so the message checks before it takes the first
    // entry.
    ASSERT_NE(form, nullptr) << (log.Entries().empty() ? "" : log.Entries()[0].message);
    GameObject* copy = engine::Instantiate(form);
    // The streamed part is evaluated only when the expectation fails, which means at least one
    // entry exists by then.
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u) << log.Entries()[0].message;
    Set("form", copy);
    EXPECT_TRUE(Eval("CommonUtil.GetToggleValue(form, 'Tgl')").boolean());
    auto* t = copy->transform()->Find("Tgl")->gameObject()->GetComponent<engine::Toggle>();
    // Compared with the copy's own component: instantiating must redirect references into the
    // copy, not leave them pointing at the template.
    EXPECT_EQ(t->group(), copy->GetComponent<engine::ToggleGroup>());
    EXPECT_TRUE(copy->GetComponent<engine::ToggleGroup>()->allowSwitchOff());
    EXPECT_EQ(t->graphic(), t->gameObject()->GetComponent<engine::Image>());
    EXPECT_EQ(Eval("CommonUtil.GetDropdownValue(form, 'Dd')").integer(), 1);
    // Value 1 selects the second option, and the caption already shows B although nothing has set
    // the value since the copy was made.
    EXPECT_EQ(copy->transform()->Find("Dd/Label")->gameObject()->GetComponent<engine::Text>()->text(), "B");
    EXPECT_EQ(Eval("CommonUtil.GetInputFieldText(form, 'In')").string(), "1234");
    // A Pin field masks its text, one star for each of the four digits, while the getter above
    // still returns the real text.
    EXPECT_EQ(copy->transform()->Find("In/Label")->gameObject()->GetComponent<engine::Text>()->text(),
              "****");
    EXPECT_FALSE(Eval("CommonUtil.ToggleInputFieldPasswordType(form, 'In')").boolean());  // Pin: now Password
    EXPECT_FLOAT_EQ(copy->transform()->Find("Bar")->gameObject()->GetComponent<engine::Scrollbar>()->value(),
                    0.5f);
    auto* mesh = copy->transform()->Find("Mesh")->gameObject()->GetComponent<engine::TextMesh>();
    EXPECT_EQ(mesh->text(), "HP");
    // The colour text has no alpha part, and the result is fully opaque.
    EXPECT_EQ(mesh->color(), engine::Color(1, 0, 0, 1));
    // The catalog is reached through static calls and outlives the test, so it is emptied here,
    // before `dir` goes out of scope.
    engine::AssetCatalog::Reset();
}

}  // namespace
