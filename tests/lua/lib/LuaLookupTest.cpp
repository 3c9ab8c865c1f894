/*
 * Checks how a start object and a path of child names lead to a transform, game object, component
 * or canvas, and how names lead to types, first through LuaLookup in C++ and then through the
 * scripts' CommonUtil. Each test begins with the small tree built in SetUp, whose inactive B shows
 * which lookups see inactive objects. A missing target gives null, false or an empty list and no
 * log line. The log keeps growing within a test, so quiet calls must come before those that log.
 * The last test carries the rule over to the text, tween and tween helper functions.
 */
#include "LuaLibFixture.h"
#include "engine/render/Material.h"
#include "engine/render/PlayableDirector.h"
#include "engine/render/TextMesh.h"
#include "engine/render/VideoPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "lua/lib/LuaLookup.h"
#include "lua/lib/LuaViewParts.h"

using namespace QVLua;

namespace {

// Root ── A (image) ── B (inactive, text)
//      └─ C (camera)
class LuaLookupTest : public lua_test::LuaLibFixture {
protected:
    void SetUp() override {
        // The base must go first: it registers the component types, starts the host and clears the
        // log that the tests later expect to be empty.
        LuaLibFixture::SetUp();
        root = Make("Root");
        a = Make("A", root);
        image = a->AddComponent<engine::Image>();
        b = Make("B", a);
        text = b->AddComponent<engine::Text>();
        // The tree's one Text sits on B, so a search for it that skips inactive objects comes back
        // empty.
        b->SetActive(false);
        c = Make("C", root);
        camera = c->AddComponent<engine::Camera>();
        // An engine object that belongs to no game object, so no path can start from it.
        material = std::make_shared<engine::Material>();
    }
    engine::GameObject *root = nullptr, *a = nullptr, *b = nullptr, *c = nullptr;
    engine::Image* image = nullptr;
    engine::Text* text = nullptr;
    engine::Camera* camera = nullptr;
    std::shared_ptr<engine::Material> material;
};

TEST_F(LuaLookupTest, TheLookupRuleOverEveryStartKindAndPathForm) {
    // start only labels the row in a failure message; obj is what the lookup receives. An expected
    // of nullptr means the path leads nowhere.
    struct Case {
        const char* start;
        engine::Object* obj;
        const char* path;
        engine::Transform* expected;
    };
    const Case cases[] = {
        {"transform", root->transform(), "", root->transform()},
        {"transform", root->transform(), "A", a->transform()},
        {"transform", root->transform(), "A/B", b->transform()},  // inactive objects are found
        {"transform", root->transform(), "A/X", nullptr},
        {"game object", root, "", root->transform()},
        {"game object", root, "C", c->transform()},
        {"game object", root, "B", nullptr},  // only direct children by a bare name
        {"component", image, "", a->transform()},
        {"component", image, "B", b->transform()},
        {"other engine object", material.get(), "", nullptr},
        {"other engine object", material.get(), "A", nullptr},
        {"null", nullptr, "", nullptr},
        {"null", nullptr, "A", nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.start) + " / \"" + k.path + "\"");
        // The three must agree on each row: GetChild and GetTransform give the same transform, and
        // HasChild is true exactly when that isn't null.
        EXPECT_EQ(LuaLookup::GetChild(k.obj, k.path), k.expected);
        EXPECT_EQ(LuaLookup::GetTransform(k.obj, k.path), k.expected);
        EXPECT_EQ(LuaLookup::HasChild(k.obj, k.path), k.expected != nullptr);
    }
    EXPECT_TRUE(logs.Entries().empty());
}

TEST_F(LuaLookupTest, GameObjectsByStartKind) {
    EXPECT_EQ(LuaLookup::GetGameObject(root, ""), root);
    EXPECT_EQ(LuaLookup::GetGameObject(image, ""), a);  // a component gives its object
    EXPECT_EQ(LuaLookup::GetGameObject(a->transform(), ""), a);
    EXPECT_EQ(LuaLookup::GetGameObject(root, "A/B"), b);
    EXPECT_EQ(LuaLookup::GetGameObject(material.get(), ""), nullptr);
    EXPECT_EQ(LuaLookup::GetGameObject(root, "Nope"), nullptr);
}

TEST_F(LuaLookupTest, ChildrenByIndexCountNegativeAndOutOfRangeAsMissing) {
    // Root's direct children count from 0 in the order they were added: A is 0, C is 1. B belongs
    // to A and isn't counted, so 2 is already past the end.
    EXPECT_EQ(LuaLookup::GetChildAt(root, "", 0), a->transform());
    EXPECT_EQ(LuaLookup::GetChildAt(root, "", 1), c->transform());
    EXPECT_EQ(LuaLookup::GetChildAt(root, "", 2), nullptr);  // equal to the number of children
    EXPECT_EQ(LuaLookup::GetChildAt(root, "", -1), nullptr);
    EXPECT_EQ(LuaLookup::GetChildAt(root, "Nope", 0), nullptr);
}

TEST_F(LuaLookupTest, TypesByName) {
    struct Case {
        const char* name;
        const char* fullName;  // nullptr: does not resolve
        bool component;
    };
    const Case cases[] = {
        {"QVLua.LuaMonoBridge", "QVLua.LuaMonoBridge", true},  // own type by full name
        {"engine.Camera", "engine.Camera", true},
        {"Camera", "engine.Camera", true},  // the engine's registered name
        {"Image", "engine.Image", true},
        {"engine.Image", "engine.Image", true},
        {"engine.Renderer", "engine.Renderer", true},  // a base kind, from the table
        {"engine.Material", "engine.Material", false},
        {"engine.AudioClip", "engine.AudioClip", false},
        {"QVConfig.ItemDropBundle", "QVConfig.ItemDropBundle", false},  // a record known to the binding
        {"BoxCollider2D", nullptr, false},                              // no such kind in this engine
        {"camera", nullptr, false},                                     // case counts
        {"UnknownThing", nullptr, false},
        {"", nullptr, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::optional<LuaType> t = LuaLookup::GetTypeByName(k.name);
        // ASSERT ends the test on a mismatch, so a type that resolved unexpectedly never reaches
        // the comparison below with a null fullName.
        ASSERT_EQ(t.has_value(), k.fullName != nullptr);
        if (!t) continue;
        EXPECT_EQ(t->FullName, k.fullName);
        EXPECT_EQ(t->IsComponentType(), k.component);
    }
}

// Two naming rules meet here. GetComponent takes "Image" but not "engine.Image", while the
// searches in children accept full names such as "engine.Text" as well as the short "Graphic".
TEST_F(LuaLookupTest, ComponentsByNameInChildrenWithAndWithoutInactiveOnes) {
    // The engine's by-name lookup takes registered names, not full ones.
    EXPECT_EQ(LuaLookup::GetComponent(root, "A", "Image"), image);
    EXPECT_EQ(LuaLookup::GetComponent(root, "A", "Graphic"), image);
    EXPECT_EQ(LuaLookup::GetComponent(root, "A", "engine.Image"), nullptr);
    EXPECT_EQ(LuaLookup::GetComponent(root, "Nope", "Image"), nullptr);

    using V = std::vector<engine::Component*>;
    EXPECT_EQ(LuaLookup::GetComponentsInChildren(root, "", "engine.Text", false), V{});
    EXPECT_EQ(LuaLookup::GetComponentsInChildren(root, "", "engine.Text", true), V{text});
    // Image and Text both answer to the base name Graphic. Parents come before their children: A's
    // image, then the text on B below it.
    EXPECT_EQ(LuaLookup::GetComponentsInChildren(root, "", "Graphic", true), (V{image, text}));
    EXPECT_EQ(LuaLookup::GetComponentsInChildren(root, "", "Graphic", false), V{image});
    EXPECT_EQ(LuaLookup::GetComponentInChildren(root, "", "engine.Text"), text);  // inactive included
    EXPECT_EQ(LuaLookup::GetComponentInChildren(root, "C", "engine.Text"), nullptr);
    // Material is a known type but not a component, so the result is empty without a log line,
    // unlike the unresolved "Nope" below.
    EXPECT_EQ(LuaLookup::GetComponentsInChildren(root, "", "engine.Material", true), V{});
    EXPECT_TRUE(logs.Entries().empty());

    // The start object is judged before the type name, so with no start even a bad name goes
    // unreported.
    EXPECT_EQ(LuaLookup::GetComponentsInChildren(nullptr, "", "Nope", true), V{});  // missing: no line
    EXPECT_TRUE(logs.Entries().empty());
    EXPECT_EQ(LuaLookup::GetComponentsInChildren(root, "", "Nope", true), V{});
    EXPECT_EQ(LuaLookup::GetComponentInChildren(root, "", "Nope"), nullptr);
    EXPECT_EQ(logs.Messages(engine::LogType::Error),
              (std::vector<std::string>{"Invalid component, type: Nope", "Invalid component, type: Nope"}));
}

// The last argument chooses between reuse and a new component: false returns the one already
// there, true adds another even when one exists.
TEST_F(LuaLookupTest, AddComponentReusesAddsOrLogs) {
    EXPECT_EQ(LuaLookup::AddComponent(root, "A", "engine.Image", false), image);  // the existing one
    // C has no bridge yet, so this call adds its first. The next one must return a different
    // component, which brings the count to 2.
    engine::Component* second = LuaLookup::AddComponent(root, "C", "QVLua.LuaMonoBridge", true);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(c->GetComponent<LuaMonoBridge>(), second);
    EXPECT_NE(LuaLookup::AddComponent(root, "C", "QVLua.LuaMonoBridge", true), second);
    EXPECT_EQ(c->GetComponents<LuaMonoBridge>().size(), 2u);
    EXPECT_EQ(LuaLookup::AddComponent(nullptr, "", "Image", false), nullptr);
    EXPECT_TRUE(logs.Entries().empty());

    // A name that doesn't resolve logs an Error, while a type that resolves but can't be added
    // logs an Exception. The Exception count adds up over the calls, hence 1 after Material and 2
    // after Graphic.
    EXPECT_EQ(LuaLookup::AddComponent(root, "", "Nope", false), nullptr);
    EXPECT_TRUE(logs.Contains(engine::LogType::Error, "Invalid component, type: Nope"));
    EXPECT_EQ(LuaLookup::AddComponent(root, "", "engine.Material", false), nullptr);  // not a component
    EXPECT_EQ(logs.Count(engine::LogType::Exception), 1u);
    EXPECT_EQ(LuaLookup::AddComponent(root, "", "Graphic", false), nullptr);  // a base cannot be added
    EXPECT_EQ(logs.Count(engine::LogType::Exception), 2u);
}

TEST_F(LuaLookupTest, TypedAccessors) {
    EXPECT_EQ(LuaLookup::GetComponent<engine::Image>(image, ""), image);  // the start object itself
    EXPECT_EQ(LuaLookup::GetComponent<engine::Image>(root, "A"), image);
    EXPECT_EQ(LuaLookup::GetComponent<engine::Image>(root, "C"), nullptr);
    // Must run before the next call, which adds the Button. With true this accessor adds just when
    // none is there, so asking again gives the same one, unlike AddComponent with true.
    EXPECT_EQ(LuaLookup::GetComponent<engine::Button>(root, "C", false), nullptr);
    engine::Button* added = LuaLookup::GetComponent<engine::Button>(root, "C", true);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(LuaLookup::GetComponent<engine::Button>(root, "C", true), added);
}

TEST_F(LuaLookupTest, CanvasLookUp) {
    engine::GameObject* canvasGo = Make("Canvas");
    auto* canvas = canvasGo->AddComponent<engine::Canvas>();
    // Root has no canvas above it until this line. From B the search climbs over A and Root to the
    // canvas, whereas Loose has none to reach.
    root->transform()->SetParent(canvasGo->transform(), false);
    EXPECT_EQ(LuaLookup::LookUpCanvas(canvas, "Root/A"), canvas);  // a canvas start ignores the path
    EXPECT_EQ(LuaLookup::LookUpCanvas(root, "A/B"), canvas);
    EXPECT_EQ(LuaLookup::LookUpCanvas(Make("Loose"), ""), nullptr);
    EXPECT_EQ(LuaLookup::LookUpCanvas(nullptr, ""), nullptr);
}

TEST_F(LuaLookupTest, ScriptsCallTheLookupOnPresentMissingAndDestroyedObjects) {
    Set("root", root);
    Set("img", image);
    Set("mat", material.get());
    SetDestroyed("gone", Make("Doomed"));
    Set("bt", b->transform());
    Set("at", a->transform());
    EXPECT_TRUE(Eval("CommonUtil.GetChild(root, 'A/B') == bt").boolean());
    // A path left out counts as empty, as does the nil path further down, so the result is the
    // image's own transform.
    EXPECT_TRUE(Eval("CommonUtil.GetChild(img) == at").boolean());
    EXPECT_TRUE(Eval("CommonUtil.HasChild(root, 'C')").boolean());
    EXPECT_TRUE(Eval("CommonUtil.GetChild(mat, 'A') == nil").boolean());
    EXPECT_TRUE(Eval("CommonUtil.GetChild(gone, '') == nil").boolean());
    EXPECT_TRUE(Eval("CommonUtil.GetGameObject(gone, '') == nil").boolean());
    EXPECT_TRUE(Eval("CommonUtil.GetChildAt(gone, '', 0) == nil").boolean());
    // A missing start gives an empty list and not nil, so a script can take its length without a
    // check.
    EXPECT_TRUE(Eval("#CommonUtil.GetComponentsInChildren(gone, '', 'Image', true) == 0").boolean());
    EXPECT_TRUE(Eval("#CommonUtil.GetComponentsInChildren(root, nil, 'Graphic', true) == 2").boolean());
    EXPECT_TRUE(Eval("CommonUtil.GetComponent(root, 'A', 'Image') == img").boolean());
    EXPECT_TRUE(Eval("CommonUtil.LookUpCanvas(gone, '') == nil").boolean());
    EXPECT_EQ(Eval("CommonUtil.GetTypeByName('Camera').FullName").string(), "engine.Camera");
    EXPECT_TRUE(Eval("CommonUtil.GetTypeByName('Nope') == nil").boolean());
    EXPECT_EQ(Eval("CommonUtil.GetAssemblyQualifiedName('A.B', 'Game')").string(),
              "A.B, Game, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    EXPECT_EQ(Eval("CommonUtil.GetAssemblyQualifiedName('A.B', 'Game', '1.2', 'en', 'abc')").string(),
              "A.B, Game, Version=1.2, Culture=en, PublicKeyToken=abc");
    EXPECT_TRUE(Eval("CommonUtil.CheckGameObjectExist(root)").boolean());
    EXPECT_FALSE(Eval("CommonUtil.CheckGameObjectExist(gone)").boolean());
    EXPECT_FALSE(Eval("CommonUtil.CheckGameObjectExist(nil)").boolean());
    EXPECT_TRUE(logs.Entries().empty());
}

// The controls of the other libraries are types the scripts find by name, and every library finds its
// targets by the one rule: the same start kinds reach the same object, the others reach nothing.
TEST_F(LuaLookupTest, EveryLibraryFollowsTheOneRule) {
    engine::GameObject* controls = Make("Controls", root);
    auto* toggle = controls->AddComponent<engine::Toggle>();
    controls->AddComponent<engine::ToggleGroup>();
    controls->AddComponent<engine::Dropdown>();
    controls->AddComponent<engine::InputField>();
    controls->AddComponent<engine::Scrollbar>();
    controls->AddComponent<engine::TextMesh>();
    controls->AddComponent<engine::PlayableDirector>();
    controls->AddComponent<engine::VideoPlayer>();
    Set("root", root);
    Set("toggle", toggle);
    for (const char* name : {"Toggle", "ToggleGroup", "Dropdown", "InputField", "Scrollbar", "TextMesh",
                             "PlayableDirector", "VideoPlayer"}) {
        SCOPED_TRACE(name);
        const std::string n = std::string("'") + name + "'";
        EXPECT_EQ(Eval("CommonUtil.GetTypeByName(" + n + ").Name").string(), name);
        EXPECT_TRUE(Eval("CommonUtil.GetComponent(root, 'Controls', " + n + ") ~= nil").boolean());
        EXPECT_TRUE(Eval("CommonUtil.GetComponentInChildren(root, '', " + n + ") ~= nil").boolean());
    }

    // A text of the widgets library and a scale tween of the tween library, from each start kind.
    Set("at", a->transform());
    Set("mat", material.get());
    SetDestroyed("gone", Make("Doomed"));
    text->SetText("-");
    struct Case {
        const char* start;
        bool reaches;
    };
    // The path 'Controls' works from Root, given as object or transform. It fails from at, since
    // Controls is A's sibling and not its child, and mat has no transform to start from.
    const Case cases[] = {{"root", true}, {"root.transform", true}, {"toggle", true}, {"at", false},
                          {"mat", false}, {"gone", false},          {"nil", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.start);
        // The first row adds the label and later rows find it again. Label and scale are reset
        // each time, or a row that reaches nothing would still see the "set" and 2 of the row
        // before.
        engine::Text* label = controls->GetComponent<engine::Text>();
        if (label == nullptr) label = controls->AddComponent<engine::Text>();
        label->SetText("-");
        controls->transform()->SetLocalScale({1, 1, 1});
        // toggle already sits on Controls, so its path is empty; from there 'Controls' would look
        // for a child of that name.
        const std::string path = std::string(k.start) == "toggle" ? "''" : "'Controls'";
        Run(std::string("CommonUtil.SetText(") + k.start + ", " + path + ", 'set')");
        // With 0 as the last argument the scale must be there when the call returns, as no engine
        // step runs before the check.
        Run(std::string("CommonUtil.DOScaleX(") + k.start + ", " + path + ", 2, 0)");
        EXPECT_EQ(label->text(), k.reaches ? "set" : "-");
        EXPECT_EQ(controls->transform()->localScale().x, k.reaches ? 2.0f : 1.0f);
    }

    // The tween helper's lookups are the general library's.
    Set("bt", b->transform());
    EXPECT_TRUE(Eval("Common.TweenLuaHelper.GetChild(root, 'A/B') == bt").boolean());
    EXPECT_TRUE(Eval("Common.TweenLuaHelper.HasChild(root, 'C')").boolean());
    EXPECT_FALSE(Eval("Common.TweenLuaHelper.HasChild(gone, '')").boolean());
    EXPECT_TRUE(Eval("Common.TweenLuaHelper.GetTransform(root, 'A') == at").boolean());
    EXPECT_TRUE(Eval("Common.TweenLuaHelper.GetGameObject(at, '') == at.gameObject").boolean());
    EXPECT_EQ(Eval("Common.TweenLuaHelper.GetTypeByName('Toggle').Name").string(), "Toggle");
    EXPECT_TRUE(Eval("Common.TweenLuaHelper.GetComponentInChildren(root, '', 'Toggle') == toggle").boolean());
    // The 1 is the label the loop above added to Controls. With inactive objects included, the
    // text on B joins it, giving 2.
    EXPECT_EQ(Eval("#Common.TweenLuaHelper.GetComponentsInChildren(root, '', 'Text', false)").integer(), 1);
    EXPECT_EQ(Eval("#Common.TweenLuaHelper.GetComponentsInChildren(root, '', 'Text', true)").integer(), 2);
    EXPECT_TRUE(logs.Entries().empty());
}

}  // namespace
