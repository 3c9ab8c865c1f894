/*
 * Tests LuaUIUtil both from Lua scripts and by direct C++ calls, covering event registration,
 * component lookup, bit and colour helpers, projection and highlighting. Script handlers call the
 * Lua function note, which appends to a global trace list; Trace returns that list as text and
 * empties it, so a test can fire an event from C++ and compare what the script received. FakeSlots
 * replaces the event slots and stores the handlers, which lets a test fire one by hand. Objects,
 * registrations and trace carry over between the steps of a test, so their order matters.
 */
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LuaLibFixture.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/device/Network.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "lua/lib/LuaUIUtil.h"

using namespace QVLua;
using engine::GameObject;
using engine::Vector3;

namespace {

// Stands in for the framework's listener: keeps the handler of each object's slot.
class FakeSlots : public IScriptEventSlots {
public:
    // Files the handler under the object's name and the slot name; a second handler for the same
    // pair overwrites the first. Because names are the key, two objects with the same name would
    // share their slots.
    void SetSlot(GameObject* go, std::string_view slot, Handler handler) override {
        slots[go->name()][std::string(slot)] = std::move(handler);
    }
    // Drops all slots of the object at once, and does nothing for an object that has none.
    void RemoveListener(GameObject* go) override { slots.erase(go->name()); }
    // Object name, then slot name, then handler. Reading with [] creates a missing entry, so tests
    // check the count before they call a handler.
    std::map<std::string, std::map<std::string, Handler>> slots;
};

class LuaUIUtilTest : public lua_test::LuaLibFixture {
protected:
    void SetUp() override {
        LuaLibFixture::SetUp();
        // Each call to note becomes one entry: arguments are joined with spaces, userdata shown by
        // its name and other values through tostring, so note(screen, 'EV') gives "screen EV". As
        // ipairs stops at the first nil, arguments after a nil are not recorded.
        StartWith(
            "trace = {}\nfunction note(...) local p = {} for i, v in ipairs({...}) do p[i] = type(v) == "
            "'userdata' and v.name or tostring(v) end "
            "trace[#trace+1] = table.concat(p, ' ') end");
        fake = std::make_shared<FakeSlots>();
        // The test keeps its own reference so that it can inspect and fire what LuaUIUtil
        // registers.
        LuaUIUtil::SetEventSlots(fake);
    }
    // Joins the entries with commas and then starts a new list, so each result covers just the
    // events since the previous call. Replacing the table is enough because note looks the global
    // up each time it runs.
    std::string Trace() {
        std::string t = Eval("table.concat(trace, ',')").string();
        Run("trace = {}");
        return t;
    }

    std::shared_ptr<FakeSlots> fake;
};

TEST_F(LuaUIUtilTest, MissingObjectsDoNothing) {
    engine::LogCapture log;
    // Both texts are pasted into the calls as Lua expressions in place of the object.
    for (const char* obj : {"nil", "gone"}) {
        const std::string o(obj);
        for (const std::string& call :
             {"RegisterClick(" + o + ", 'A;B', note)", "RegisterToggleClick(" + o + ", 'A', note)",
              "RegisterSliderValueChanged(" + o + ", 'A', note)", "RemoveAllClick(" + o + ")",
              "RegisterChild(" + o + ", 'A', {})", "RegisterComponents(" + o + ", 'Button@A', {})",
              "RemoveListener(" + o + ")", "ClearChild(" + o + ")", "RectTransformTranslate(" + o + ", 1, 2)",
              "SetCameraEnable(" + o + ", false)",
              "ChangeEquipQuality(" + o + ", Color({r = 1, g = 0, b = 0, a = 1}))",
              "EnableHighLight(" + o + ", true)", "EquipDoHighLightBlink(" + o + ", 1, note)"})
            EXPECT_NO_THROW(Run("QVLua.LuaUIUtil." + call)) << call;
        // Functions with a result still return a usable value: an empty list here and a zero
        // vector below.
        EXPECT_TRUE(Eval("#QVLua.LuaUIUtil.GetBoxColliderVertex2DCameraPositions(" + o + ") == 0").boolean());
        EXPECT_TRUE(Eval("(function(v) return v.x == 0 and v.y == 0 and v.z == 0 "
                         "end)(QVLua.LuaUIUtil.WorldPosition2UIPos(" +
                         o + ", Vector3({x = 1, y = 2, z = 3})))")
                        .boolean());
    }
    // Checked before AddClick runs, since that call is expected to log.
    EXPECT_EQ(log.Entries().size(), 0u);
    // Only AddClick logs, in its two words.
    Run("QVLua.LuaUIUtil.AddClick(nil, nil)");
    // The two arguments are checked independently, so one call with both missing logs both
    // messages.
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "button you find is Null,check Ctrl part"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "button fun is null"));
    // Emptied so that the exact list below holds the messages of the next call alone.
    log.Clear();
    Run("QVLua.LuaUIUtil.AddClick(screen, nil)");
    EXPECT_EQ(log.Messages(engine::LogType::Error), std::vector<std::string>{"button fun is null"});
    // A click without a function must not leave a slot behind.
    EXPECT_TRUE(fake->slots.empty());
}

TEST_F(LuaUIUtilTest, ClicksTogglesAndSlidersRegisterByPathLists) {
    // The screen gets a button of its own because registration also binds the object passed in,
    // not just the listed paths.
    auto* own = screen->AddComponent<engine::Button>();
    auto* a = Child(screen, "A")->AddComponent<engine::Button>();
    Child(screen, "B");  // no button: skipped
    GameObject* c = Child(screen, "C");
    auto* d = Child(c, "D")->AddComponent<engine::Button>();
    // Handlers add up: screen and A are covered by both calls and fire twice per click, while D is
    // covered by the first and fires once. The button-less B, the unknown path and the empty entry
    // after the last semicolon are skipped.
    Run("QVLua.LuaUIUtil.RegisterClick(screen, 'A;B;C/D;Missing;', note)\n"
        "QVLua.LuaUIUtil.RegisterClick(screen, 'A', note)");
    own->Click();
    a->Click();
    d->gameObject()->SetName("Renamed");  // the name is read at click time
    d->Click();
    EXPECT_EQ(Trace(), "screen,screen,A,A,Renamed");
    // Clears the button on the given object and leaves the children alone, so A still fires its
    // two handlers.
    Run("QVLua.LuaUIUtil.RemoveAllClick(screen)");
    own->Click();
    a->Click();
    EXPECT_EQ(Trace(), "A,A");

    auto* tOwn = screen->AddComponent<engine::Toggle>();
    auto* t = Child(screen, "T")->AddComponent<engine::Toggle>();
    // The toggle on screen is bound as well, although the list names T alone; each change of state
    // gives one event.
    Run("QVLua.LuaUIUtil.RegisterToggleClick(screen, 'T', note)");
    t->SetIsOn(true);
    t->SetIsOn(false);
    tOwn->SetIsOn(true);
    EXPECT_EQ(Trace(), "T,T,screen");

    auto* s = Child(screen, "S")->AddComponent<engine::Slider>();
    // T has a toggle but no slider and is passed over. Using select('#', ...) counts the arguments
    // even if they are nil, so "0" means that none were sent.
    Run("QVLua.LuaUIUtil.RegisterSliderValueChanged(screen, 'S;T', function(...) note(select('#', ...)) "
        "end)");
    s->SetValue(0.5f);
    EXPECT_EQ(Trace(), "0");  // no arguments

    // The key is the last part of the path, so 'C/Renamed' is stored as tb.Renamed; the path has
    // to use the name D was given above. A path without an object writes no key.
    Run("tb = {}; QVLua.LuaUIUtil.RegisterChild(screen, 'A;C/Renamed;Missing', tb)\n"
        "QVLua.LuaUIUtil.RegisterChild(screen, '', tb)");
    Set("objA", a->gameObject());
    // rawequal bypasses any __eq metamethod, so this demands the same Lua object and not merely an
    // equal one.
    EXPECT_TRUE(Eval("rawequal(tb.A, objA)").boolean());
    EXPECT_EQ(Eval("tb.Renamed.name").string(), "Renamed");
    EXPECT_TRUE(Eval("tb.Missing == nil").boolean());
}

// Entries are split by ";", the type stands before "@", paths are split by "&", and an alias
// follows ":". Without an alias the key is the object's name and the type, as in Close_Button.
TEST_F(LuaUIUtilTest, ComponentSpecGrammar) {
    // Screen has an image but no button, Ok has both and Top has neither; the expected texts
    // depend on this.
    screen->AddComponent<engine::Image>();
    GameObject* top = Child(screen, "Top");
    Child(top, "Close")->AddComponent<engine::Button>();
    GameObject* bottom = Child(screen, "Bottom");
    GameObject* ok = Child(bottom, "Ok");
    ok->AddComponent<engine::Button>();
    ok->AddComponent<engine::Image>();
    struct Case {
        const char* components;
        const char* expected;  // the keys written, sorted, with the name of what each holds
    };
    // In the first case Close has no alias and becomes Close_Button, Ok is stored as okBtn, and
    // the bare Image is taken from screen. The type is also looked up on screen when paths are
    // given, so an Image entry with a path still writes Image=screen, while Button entries add
    // nothing for screen. With two aliases, a:b, the first one counts.
    const Case cases[] = {
        {"Button@Top/Close&Bottom/Ok:okBtn;Image", "Close_Button=Close Image=screen okBtn=Ok"},
        {":Image", ""},
        {"Image@:Bottom/Ok", "Image=screen"},   // a leading ":" belongs to the path: no such child
        {"Button@Bottom/Ok:", "Ok_Button=Ok"},  // an empty alias takes the default key
        {"Button@Bottom/Ok:a:b", "a=Ok"},
        {";;Button@Top", ""},  // empty entries write nothing; Top has no button
        {"Button@Top/Close:x;Image@Bottom/Ok:x", "Image=screen x=Ok"},  // later writes replace earlier
        {"Button@Nowhere&Top/Close", "Close_Button=Close"},
        {"", ""},
    };
    for (const Case& c : cases) {
        // A fresh table per case keeps keys from an earlier case out of the result.
        Run(std::string("tb = {}; QVLua.LuaUIUtil.RegisterComponents(screen, '") + c.components + "', tb)");
        // pairs visits keys in no fixed order, so the list is sorted before it is compared.
        const std::string got =
            Eval(
                "(function() local k = {} for key, v in pairs(tb) do k[#k+1] = key .. '=' .. "
                "v.gameObject.name end table.sort(k) return table.concat(k, ' ') end)()")
                .string();
        EXPECT_EQ(got, c.expected) << c.components;
    }
    // The values are the components themselves.
    Run("tb = {}; QVLua.LuaUIUtil.RegisterComponents(screen, 'Image@Bottom/Ok:x', tb)");
    // Ok carries a button as well, so matching the object's name would not show which component
    // was stored.
    Set("okImage", ok->GetComponent<engine::Image>());
    EXPECT_TRUE(Eval("rawequal(tb.x, okImage)").boolean());
}

TEST_F(LuaUIUtilTest, AddClickBindsEverySlotWithItsArguments) {
    struct Case {
        const char* type;
        const char* slot;
        const char* received;  // what the function got when the slot fired with the event "EV"
    };
    // The arguments come in three shapes: click, down, up, enter and exit pass the object and the
    // event, the select group passes the object, and move, drag and drop pass the event. Type
    // names are case-sensitive, and one that is not recognised, like "click", "Whatever" or the
    // empty text, falls back to onClick.
    const Case cases[] = {
        {"Click", "onClick", "screen EV"},
        {"Down", "onDown", "screen EV"},
        {"Up", "onUp", "screen EV"},
        {"Enter", "onEnter", "screen EV"},
        {"Exit", "onExit", "screen EV"},
        {"Select", "onSelect", "screen"},
        {"Deselect", "onDeselect", "screen"},
        {"UpdateSelect", "onUpdateSelect", "screen"},
        {"Move", "onMove", "EV"},
        {"BeginDrag", "onBeginDrag", "EV"},
        {"Drag", "onDrag", "EV"},
        {"Drop", "onDrop", "EV"},
        {"EndDrag", "onEndDrag", "EV"},
        {"click", "onClick", "screen EV"},
        {"Whatever", "onClick", "screen EV"},
        {"", "onClick", "screen EV"},
    };
    for (const Case& c : cases) {
        // Cleared for each case so that the size check proves that exactly one slot was filled.
        fake->slots.clear();
        Run(std::string("QVLua.LuaUIUtil.AddClick(screen, function(...) note(...) end, '") + c.type + "')");
        // Stops the test before the call below, where a missing slot would be created empty and
        // then invoked.
        ASSERT_EQ(fake->slots["screen"].count(c.slot), 1u) << c.type;
        EXPECT_EQ(fake->slots["screen"].size(), 1u) << c.type;
        fake->slots["screen"][c.slot](LuaArg("EV"));
        EXPECT_EQ(Trace(), c.received) << c.type;
    }
    // Without a type: the click slot. A second AddClick of one type replaces the first.
    fake->slots.clear();
    // The default type and 'Click' share the slot onClick, so the second handler overwrites the
    // first and runs alone.
    Run("QVLua.LuaUIUtil.AddClick(screen, function() note('first') end)\n"
        "QVLua.LuaUIUtil.AddClick(screen, function() note('second') end, 'Click')");
    fake->slots["screen"]["onClick"](LuaArg());
    EXPECT_EQ(Trace(), "second");
    Run("QVLua.LuaUIUtil.RemoveListener(screen)");
    EXPECT_TRUE(fake->slots.empty());
    // A script error in the handler reaches the event dispatch.
    Run("QVLua.LuaUIUtil.AddClick(screen, function() error('boom') end)");
    // The script error is passed on to whoever fires the slot instead of being swallowed by the
    // handler.
    EXPECT_ANY_THROW(fake->slots["screen"]["onClick"](LuaArg()));
}

TEST_F(LuaUIUtilTest, BitsAtIndexWrapAndColourTexts) {
    struct Case {
        int64_t integer;
        int32_t mask;
        int64_t bit;
    };
    // The index wraps at 64, so 64 means bit 0, 65 means bit 1 and -1 means bit 63. Thus {2, 65}
    // finds the set bit 1, while {2, 64} looks at bit 0 and gets 0.
    const Case bits[] = {{1, 64, 1},         {1, 0, 1},          {2, 65, 1},  {2, 64, 0},
                         {INT64_MIN, 63, 1}, {INT64_MIN, -1, 1}, {-1, 40, 1}, {8, 3, 1}};
    for (const Case& c : bits)
        EXPECT_EQ(LuaUIUtil::getIntegerBit(c.integer, c.mask), c.bit) << c.integer << " " << c.mask;
    EXPECT_EQ(LuaUIUtil::setIntegerBit(0, 3, true), 8);
    // 67 wraps to 3, and clearing bit 3 of 8 leaves 0.
    EXPECT_EQ(LuaUIUtil::setIntegerBit(8, 67, false), 0);
    // Clearing the sign bit of -1, in which all 64 bits are set, leaves the largest positive
    // value.
    EXPECT_EQ(LuaUIUtil::setIntegerBit(-1, 63, false), INT64_MAX);
    EXPECT_EQ(LuaUIUtil::setIntegerBit(0, 64, true), 1);
    EXPECT_EQ(Eval("QVLua.LuaUIUtil.setIntegerBit(0, 3, true)").integer(), 8);
    // 66 wraps to 2, and 5 is binary 101, so the bit is set.
    EXPECT_EQ(Eval("QVLua.LuaUIUtil.getIntegerBit(5, 66)").integer(), 1);

    // Empty, unparsable and nil texts give white rather than an error.
    EXPECT_EQ(LuaUIUtil::GetColorByStr(""), engine::Color::white());
    EXPECT_EQ(LuaUIUtil::GetColorByStr("not a colour"), engine::Color::white());
    EXPECT_EQ(LuaUIUtil::GetColorByStr("red"), engine::Color(1, 0, 0, 1));
    const engine::Color half = LuaUIUtil::GetColorByStr("#00FF0080");
    EXPECT_FLOAT_EQ(half.g, 1.0f);
    // Hex 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(half.a, 0.502f, 0.001f);
    EXPECT_EQ(Eval("QVLua.LuaUIUtil.GetColorByStr(nil).a").number(), 1.0);
}

TEST_F(LuaUIUtilTest, ScreenCameraNetworkAndNodes) {
    EXPECT_EQ(Eval("QVLua.LuaUIUtil.ScreenWidth()").number(), engine::Screen::width());
    EXPECT_EQ(Eval("QVLua.LuaUIUtil.ScreenHeight()").number(), engine::Screen::height());
    // Has to run before the tagged camera below exists.
    EXPECT_TRUE(Eval("QVLua.LuaUIUtil.CameraMain() == nil").boolean());
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<engine::Camera>();
    EXPECT_EQ(Eval("QVLua.LuaUIUtil.CameraMain().name").string(), "Main Camera");
    Run("QVLua.LuaUIUtil.SetCameraEnable(QVLua.LuaUIUtil.CameraMain(), false)");
    EXPECT_FALSE(cam->enabled());

    engine::Network::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // NetAvailable and IsWifi are read as fields, without a call, yet follow each change of
    // reachability. The mobile network counts as available but not as wifi.
    EXPECT_TRUE(Eval("QVLua.LuaUIUtil.NetAvailable and QVLua.LuaUIUtil.IsWifi").boolean());
    engine::Network::SetInternetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(Eval("QVLua.LuaUIUtil.NetAvailable and not QVLua.LuaUIUtil.IsWifi").boolean());
    engine::Network::SetInternetReachability(engine::NetworkReachability::NotReachable);
    EXPECT_TRUE(Eval("not QVLua.LuaUIUtil.NetAvailable and not QVLua.LuaUIUtil.IsWifi").boolean());

    auto* rect = Child(screen, "Moved")->GetComponent<engine::RectTransform>();
    // A z other than zero shows that the translation leaves depth alone: (1, 1, 5) moved by 2 and
    // -3 becomes (3, -2, 5).
    rect->SetLocalPosition(Vector3(1, 1, 5));
    Set("moved", rect);
    Run("QVLua.LuaUIUtil.RectTransformTranslate(moved, 2, -3)");
    EXPECT_EQ(rect->localPosition(), Vector3(3, -2, 5));

    // The second child beside Moved, which makes the count of 2 below.
    Child(screen, "X");
    Set("node", screen->transform());
    Run("QVLua.LuaUIUtil.ClearChild(node)");
    EXPECT_EQ(screen->transform()->childCount(), 2);  // gone after the frame's work
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(screen->transform()->childCount(), 0);
}

TEST_F(LuaUIUtilTest, WorldToUIProjectionAndColliderCorners) {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<engine::Camera>();
    // A world canvas 10 units in front of the camera, seen by that camera.
    GameObject* canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<engine::RectTransform>();
    auto* canvas = canvasGo->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::WorldSpace);
    canvas->SetWorldCamera(cam);
    canvasGo->transform()->SetPosition(Vector3(0, 0, 10));
    // The point lies at depth 20 and the canvas plane at depth 10, so the ray from the camera
    // meets the plane at half of (2, 4, 20), which is (1, 2, 10).
    const Vector3 ui = LuaUIUtil::WorldPosition2UIPos(canvas, Vector3(2, 4, 20));
    EXPECT_NEAR(ui.x, 1.0f, 1e-3f);  // half way along the ray to the point
    EXPECT_NEAR(ui.y, 2.0f, 1e-3f);
    EXPECT_NEAR(ui.z, 10.0f, 1e-3f);
    // A canvas behind the camera: the ray through the screen point never reaches its plane, zero stays.
    canvasGo->transform()->SetPosition(Vector3(0, 0, -10));
    EXPECT_EQ(LuaUIUtil::WorldPosition2UIPos(canvas, Vector3(0, 0, 20)), Vector3::zero());

    GameObject* box = GameObject::Create("Box");
    box->transform()->SetPosition(Vector3(0, 1, 10));
    auto* collider = box->AddComponent<engine::BoxCollider>();
    collider->SetCenter(Vector3(0, 0.5f, 0));
    collider->SetSize(Vector3(2, 3, 4));
    EXPECT_TRUE(LuaUIUtil::GetBoxColliderVertex2DCameraPositions(collider).empty());  // no guide layer yet
    // Once GuideLayer stands under UIRoot with a canvas and a camera, the same call that returned
    // nothing above gives points.
    GameObject* root = GameObject::Create("UIRoot");
    GameObject* guide = GameObject::Create("GuideLayer");
    guide->transform()->SetParent(root->transform(), false);
    guide->AddComponent<engine::Canvas>()->SetWorldCamera(cam);
    const std::vector<Vector3> corners = LuaUIUtil::GetBoxColliderVertex2DCameraPositions(collider);
    // The box centre is (0, 1, 10) plus (0, 0.5, 0), so (0, 1.5, 10). Half the size adds 1 either
    // way in x and 2 in z, giving 8 and 12; the height stays at the centre, without half of the 3.
    // The order goes round the rectangle and is part of the check.
    const std::vector<Vector3> expected = {{1, 1.5f, 12}, {-1, 1.5f, 12}, {-1, 1.5f, 8}, {1, 1.5f, 8}};
    // Stops before the loop, which would read past the end of a shorter list.
    ASSERT_EQ(corners.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(corners[i].x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(corners[i].y, expected[i].y, 1e-3f) << i;
        EXPECT_NEAR(corners[i].z, expected[i].z, 1e-3f) << i;
    }
    Set("collider", collider);
    EXPECT_EQ(Eval("#QVLua.LuaUIUtil.GetBoxColliderVertex2DCameraPositions(collider)").integer(), 4);
}

TEST_F(LuaUIUtilTest, EquipmentHighlightAndBlink) {
    GameObject* model = GameObject::Create("model");
    GameObject* equip = GameObject::Create("Equip");
    equip->transform()->SetParent(model->transform(), false);
    auto* r1 = equip->AddComponent<engine::MeshRenderer>();
    // Each renderer gets a material of its own, so a change to one cannot pass for a change to
    // another.
    r1->SetSharedMaterial(std::make_shared<engine::Material>());
    GameObject* part = GameObject::Create("Part");
    part->transform()->SetParent(model->transform(), false);
    auto* r2 = part->AddComponent<engine::MeshRenderer>();
    r2->SetSharedMaterial(std::make_shared<engine::Material>());
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->transform()->SetParent(model->transform(), false);
    auto* r3 = hidden->AddComponent<engine::MeshRenderer>();
    r3->SetSharedMaterial(std::make_shared<engine::Material>());
    hidden->SetActive(false);

    LuaUIUtil::ChangeEquipQuality(model, engine::Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(r1->material()->GetFloat("_FresnelPower"), 2.0f);
    EXPECT_EQ(r1->material()->GetColor("_FresnelColor"), engine::Color(1, 0, 0, 1));
    // The alpha is slightly off 1, yet the colour still counts as white and turns the effect off;
    // an exact comparison would have kept the power at 2.
    LuaUIUtil::ChangeEquipQuality(model, engine::Color(1, 1, 1, 1.000001f));
    EXPECT_FLOAT_EQ(r1->material()->GetFloat("_FresnelPower"), 0.0f);

    LuaUIUtil::EnableHighLight(model, true);
    EXPECT_FLOAT_EQ(r1->material()->GetFloat("_ColorPower"), 2.0f);
    EXPECT_FLOAT_EQ(r2->material()->GetFloat("_ColorPower"), 2.0f);
    EXPECT_FLOAT_EQ(r3->material()->GetFloat("_ColorPower"), 0.0f);  // inactive children are left alone
    LuaUIUtil::EnableHighLight(model, false);
    // Switching off writes 1, not 0; the 0 read from the inactive r3 shows that its material was
    // never written.
    EXPECT_FLOAT_EQ(r2->material()->GetFloat("_ColorPower"), 1.0f);

    Set("model", model);
    Run("QVLua.LuaUIUtil.EquipDoHighLightBlink(model, 1, function() note('done') end)");
    float peak = 0.0f;
    // 70 frames at 60 per second last about 1.17 seconds, enough for the one-second blink to
    // finish and call back.
    for (int i = 0; i < 70; ++i) {
        engine.Step(1.0f / 60.0f);
        peak = std::max(peak, r1->material()->GetFloat("_ColorPower"));
    }
    // The value is sampled once per frame and may miss the exact top, hence the tolerance.
    EXPECT_NEAR(peak, 2.0f, 0.05f);
    EXPECT_FLOAT_EQ(r1->material()->GetFloat("_ColorPower"), 1.0f);  // back where it started
    EXPECT_EQ(Trace(), "done,done");                                 // once per renderer
}

}  // namespace
