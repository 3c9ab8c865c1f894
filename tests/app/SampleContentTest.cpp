/*
 * Loads the sample content through AAResources and GameUtil and checks that what comes out behaves
 * as the game needs: scripts, materials, icon sets, templates, particle effects and fighter
 * previews. The plain fixture runs the real initialisation over the source content folder;
 * component types are registered by the tests that need them, before they create a template. A
 * second fixture builds on it with an event system and the sample UI root, and plays whole
 * scenarios by queuing touches and stepping frames. Timing is therefore counted in frames, with
 * limits on each wait.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "app/AAResources.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UITypes.h"
#include "foundation/CoroutineStarter.h"
#include "foundation/FoundationTypes.h"
#include "foundation/GameContext.h"
#include "foundation/GameUtil.h"
#include "foundation/GuildIconSet.h"
#include "ui/framework/screens/LoadingBar.h"
#include "ui/framework/screens/ScreenTypes.h"
#include "ui/framework/screens/UIButton.h"
#include "ui/framework/screens/UIManager.h"
#include "ui/framework/screens/Views.h"
#include "ui/framework/widgets/EnhanceScrollView.h"
#include "ui/framework/widgets/EventTriggerListener.h"
#include "ui/framework/widgets/PreviewGenerator.h"
#include "ui/framework/widgets/QuadGraphic.h"
#include "ui/framework/widgets/SmallWidgetTypes.h"
#include "ui/framework/widgets/SmallWidgets.h"
#include "ui/framework/widgets/UguiParticle.h"

namespace app_test {
namespace {

// The program's own content, read through the asset layer the way the game reads it.
class SampleContentTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // Done before initialisation so that the content's foundation types are known when the
        // catalog is read.
        RegisterFoundationTypes();
        engine::Application::SetStreamingAssetsPath(SourceDir() + "/content");
        engine::Coroutine init = CoroutineStarter::StartCoroutine(AAResources::InitAsync());
        StepUntil([&] { return log().Contains("[aa] Init complete."); });
        // The catalog also names types this fixture does not register, so problems are expected;
        // only those that mention the samples, the scripts or the settings count as failures.
        for (const std::string& problem : engine::AssetCatalog::InitErrors())
            for (const char* mine : {"Samples/", "LuaScripts/", "AASettings"})
                EXPECT_EQ(problem.find(mine), std::string::npos) << problem;
    }
};

TEST_F(SampleContentTest, TheCatalogSettingsNameTheRemoteCatalog) {
    EXPECT_EQ(AAResources::catalogName, "catalog_arclane");
    std::string hashPath;
    EXPECT_EQ(AAResources::GetCatalogPath(AAResources::CatalogKey::PackagedCatalog, hashPath),
              SourceDir() + "/content/catalog.json");
}

TEST_F(SampleContentTest, TheSampleScriptDeciphersWithTheBuiltInKey) {
    const auto bytes = AAResources::LoadLuaScript("LuaScripts/samples/hello");
    ASSERT_TRUE(bytes.has_value());
    // Looks for one statement instead of comparing the full text, so other lines of the sample can
    // change freely. Finding it shows that the bytes were deciphered.
    EXPECT_NE(Text(*bytes).find("greeting = \"hello from arclane\""), std::string::npos);
}

TEST_F(SampleContentTest, TheButtonGreyAndDistortionMaterialsLoadWithTheirShaders) {
    auto* grey = AAResources::LoadAsset<engine::Material>("UIMaterial/UIGray");
    ASSERT_NE(grey, nullptr);
    // The shader is checked separately, because a material can be present without one and the name
    // is read through it.
    ASSERT_NE(grey->shader(), nullptr);
    EXPECT_EQ(grey->shader()->name(), "UI/Gray");
    auto* distortion = AAResources::LoadAsset<engine::Material>("UIMaterial/UIDistortion");
    ASSERT_NE(distortion, nullptr);
    EXPECT_EQ(distortion->shader()->name(), "UI/Distortion");
}

TEST_F(SampleContentTest, GuildIconsComeFromTheSampleAtlas) {
    auto* icons = AAResources::LoadAsset<Veltrane::GuildIconSet>("Samples/GuildIcons");
    ASSERT_NE(icons, nullptr);
    // The sizes are asserted first since the lines below index into both lists.
    ASSERT_EQ(icons->iconBgs.size(), 1u);
    ASSERT_EQ(icons->icons.size(), 2u);
    EXPECT_EQ(icons->iconBgs[0]->name(), "star");
    EXPECT_EQ(icons->icons[1]->name(), "gem");
}

TEST_F(SampleContentTest, TheRadarTemplateTurnsItsRingsOnceInstantiated) {
    engine::GameObject* radar = Veltrane::GameUtil::CreatePrefab<engine::GameObject>("Samples/Radar");
    ASSERT_NE(radar, nullptr);
    engine::Transform* ring1 = radar->transform()->Find("Ring1");
    ASSERT_NE(ring1, nullptr);
    // The ring reaches 90 degrees over these 300 frames; the tolerance leaves room for rounding
    // added up along the way.
    Step(300);
    EXPECT_NEAR(ring1->localEulerAngles().z, 90.0f, 0.05f);
}

TEST_F(SampleContentTest, TheFrameworkScreenSamplesBuildTheirViewsAndEffects) {
    // The types must be known before the first template is created, as the templates name their
    // components by type.
    engine::RegisterRenderTypes();
    engine::RegisterUITypes();
    Kestrum::UI::InstallScreenTypes();
    InstallSmallWidgetTypes();
    engine::GameObject* window =
        Veltrane::GameUtil::CreatePrefab<engine::GameObject>("Samples/FrameworkScreens/Window");
    ASSERT_NE(window, nullptr);
    EXPECT_NE(window->GetComponent<Kestrum::UI::WindowView>(), nullptr);
    engine::Transform* close = window->transform()->Find("btn_close");
    ASSERT_NE(close, nullptr);
    EXPECT_NE(close->gameObject()->GetComponent<Kestrum::UI::UIButton>(), nullptr);
    // The object's name decides the message: btn_close loses its underscore, each part gets a
    // capital, and On and Click are put around it.
    EXPECT_EQ(Kestrum::UI::UIView::ActionMessageName(close->gameObject()->name()), "OnBtnCloseClick");

    engine::GameObject* fx =
        Veltrane::GameUtil::CreatePrefab<engine::GameObject>("Samples/FrameworkScreens/UIParticle");
    ASSERT_NE(fx, nullptr);
    EXPECT_NE(fx->GetComponent<UguiParticle>(), nullptr);
    EXPECT_NE(fx->GetComponent<engine::ParticleSystem>(), nullptr);

    engine::GameObject* screen =
        Veltrane::GameUtil::CreatePrefab<engine::GameObject>("Samples/FrameworkScreens/WidgetsScreen");
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen->GetComponent<Kestrum::UI::ScreenView>(), nullptr);
    EXPECT_NE(screen->transform()->Find("SafeArea"), nullptr);
    auto* power = screen->GetComponentInChildren<RecommendPowerView>(true);
    ASSERT_NE(power, nullptr);
    ASSERT_EQ(power->m_Ranks.size(), 2u);
    EXPECT_EQ(power->m_Ranks[1].endColor, engine::Color32(0xFF, 0x9A, 0x2E, 0xFF));
    ASSERT_NE(power->m_GradientText.get(), nullptr);
    ASSERT_NE(power->m_PowerValueText.get(), nullptr);
    // The text in the template is a placeholder, which SetPower replaces with the digits of the
    // number.
    EXPECT_EQ(power->m_PowerValueText->text(), "000");
    power->SetPower(3200, 2);
    EXPECT_EQ(power->m_PowerValueText->text(), "3200");
    // The gradient's single colour becomes FFF3A0, which is not the end colour FF9A2E checked
    // above for the second rank.
    EXPECT_EQ(power->m_GradientText->OneColor, engine::Color32(0xFF, 0xF3, 0xA0, 0xFF));

    engine::GameObject* carousel =
        Veltrane::GameUtil::CreatePrefab<engine::GameObject>("Samples/FrameworkScreens/Carousel");
    ASSERT_NE(carousel, nullptr);
    auto* view = carousel->GetComponent<EnhanceScrollView>();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->listEnhanceItems.size(), 5u);
    // The right count is not enough: a reference in the list that did not resolve would be null.
    for (const auto& item : view->listEnhanceItems) EXPECT_NE(item.get(), nullptr);
}

TEST_F(SampleContentTest, TheSampleUIParticleBurstsItsSpritesOntoTheCanvas) {
    engine::RegisterRenderTypes();
    engine::RegisterCameraTypes();
    engine::RegisterUITypes();
    InstallSmallWidgetTypes();
    engine::GameObject* camGo = engine::GameObject::Create("UICamera");
    engine::GameObject* canvasGo = engine::GameObject::Create("Canvas");
    canvasGo->AddComponent<engine::RectTransform>();
    auto* canvas = canvasGo->AddComponent<engine::Canvas>();
    // The canvas gets its mode and camera before the effect is created under it, so the effect
    // finds a finished canvas from its first frame.
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camGo->AddComponent<engine::Camera>());
    engine::GameObject* fx =
        Veltrane::GameUtil::CreatePrefab("Samples/FrameworkScreens/UIParticle", canvasGo->transform());
    ASSERT_NE(fx, nullptr);
    auto* ps = fx->GetComponent<engine::ParticleSystem>();
    auto* element = fx->GetComponent<UguiParticle>();
    ASSERT_NE(ps, nullptr);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(ps->main().simulationSpace(), engine::ParticleSystemSimulationSpace::World);
    ASSERT_EQ(ps->textureSheetAnimation().spriteCount(), 2);
    EXPECT_EQ(ps->textureSheetAnimation().GetSprite(0)->name(), "star");
    // Gives the system time to start and emit, and the canvas element time to build its mesh from
    // the live particles.
    Step(2);
    EXPECT_GE(ps->particleCount(), 8);  // the opening burst
    // The particle system's own renderer is off because the element draws the particles through
    // the canvas; with both on they would be drawn twice.
    EXPECT_FALSE(fx->GetComponent<engine::ParticleSystemRenderer>()->enabled());
    auto* cr = fx->GetComponent<engine::CanvasRenderer>();
    ASSERT_NE(cr, nullptr);
    // Each particle is a quad, so 8 particles make 32 vertices.
    EXPECT_EQ(cr->mesh().vertexCount(), 4 * ps->particleCount());
    EXPECT_EQ(cr->texture(), ps->textureSheetAnimation().GetSprite(0)->texture());
    // The start colour FFE08A as fractions: 255, 224 and 138 over 255, or about 1, 0.88 and 0.54.
    EXPECT_EQ(cr->mesh().colors()[0], engine::Color(1.0f, 0xE0 / 255.0f, 0x8A / 255.0f, 1.0f));
}

TEST_F(SampleContentTest, EverySampleFighterHasAPreviewAndATransformerVariantWithItsCamera) {
    engine::RegisterRenderTypes();
    engine::RegisterCameraTypes();
    for (const char* name : {"player01_preview", "player02_preview"}) {
        SCOPED_TRACE(name);
        engine::GameObject* model =
            Veltrane::GameUtil::CreatePrefab<engine::GameObject>(std::string("FighterPrev/") + name);
        ASSERT_NE(model, nullptr);
        // The variant is found by name alone, as player01_preview_ts for player01_preview, so the
        // two templates must be named alike.
        engine::GameObject* ts =
            Veltrane::GameUtil::CreatePrefab<engine::GameObject>(std::string("FighterPrev/") + name + "_ts");
        ASSERT_NE(ts, nullptr);
        // The camera may be anywhere in the variant; the last part of the carousel test relies on
        // it.
        EXPECT_NE(ts->GetComponentInChildren<engine::Camera>(true), nullptr);
    }
}

// The fighter model as the player-data layer answers it for the sample fighters.
class SampleFighterModel : public IFighterPreviewModel {
public:
    // Answers player01_preview for fighter 1 and player02_preview for any other id, so it has no
    // unknown fighter.
    std::string GetPreviewName(int32_t fighterId) const override {
        return fighterId == 1 ? "player01_preview" : "player02_preview";
    }
};

TEST_F(SampleContentTest, TheSampleCarouselCentresItemsAndAQuadShowsTheSampleFighterPreview) {
    engine::RegisterRenderTypes();
    engine::RegisterCameraTypes();
    engine::RegisterUITypes();
    Kestrum::UI::InstallScreenTypes();
    InstallSmallWidgetTypes();

    engine::GameObject* screen =
        Veltrane::GameUtil::CreatePrefab<engine::GameObject>("Samples/FrameworkScreens/Carousel");
    ASSERT_NE(screen, nullptr);
    auto* carousel = screen->GetComponent<EnhanceScrollView>();
    ASSERT_NE(carousel, nullptr);
    // The curves come from the content: straight positions, items largest in the middle.
    EXPECT_FLOAT_EQ(carousel->GetXPosValue(0.25f, 0.0f), 0.25f * carousel->totalHorizontalWidth);
    // The scale curve peaks at 1 in the middle, 0.5, and is even on both sides: 0.1 and 0.9 give
    // the same value, below 0.7.
    EXPECT_FLOAT_EQ(carousel->GetScaleValue(0.5f, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(carousel->GetScaleValue(0.1f, 0.0f), carousel->GetScaleValue(0.9f, 0.0f));
    EXPECT_LT(carousel->GetScaleValue(0.1f, 0.0f), 0.7f);
    std::vector<int32_t> centred;
    // Added before the first frame because the carousel centres its opening item on starting, and
    // that event is part of the expected list.
    carousel->onCenter.AddListener([&](int32_t id) { centred.push_back(id); });
    Step(1);  // the sample readies itself when it starts
    // Item 2 is the middle one of the five, counted from 0.
    EXPECT_EQ(centred, (std::vector<int32_t>{2}));
    EXPECT_FLOAT_EQ(carousel->listEnhanceItems[2]->transform()->localScale().x, 1.0f);
    EXPECT_LT(carousel->listEnhanceItems[0]->transform()->localScale().x, 0.7f);
    // Each click waits until the carousel can change again, so that one slide has ended before the
    // next is asked for.
    carousel->OnBtnRightClick();
    StepUntil([&] { return carousel->canChangeItem(); }, 100);
    carousel->OnBtnRightClick();
    StepUntil([&] { return carousel->canChangeItem(); }, 100);
    carousel->OnBtnRightClick();  // wraps past the last item
    StepUntil([&] { return carousel->canChangeItem(); }, 100);
    // Pressing an item's own button centres that item directly, here going from 0 to 1.
    carousel->listEnhanceItems[1]->GetComponent<engine::Button>()->onClick().Invoke();
    StepUntil([&] { return carousel->canChangeItem(); }, 100);
    // Opening item 2, two steps right to 3 and 4, the wrap to 0, then the pressed item 1.
    EXPECT_EQ(centred, (std::vector<int32_t>{2, 3, 4, 0, 1}));

    // The preview stage renders the sample fighter into its texture; a quad on the item shows it.
    GameContext::Register<IFighterPreviewModel>(std::make_shared<SampleFighterModel>());
    engine::GameObject* stage = engine::GameObject::Create("PreviewStage");
    auto* generator = stage->AddComponent<PreviewGenerator>();
    engine::GameObject* cam = engine::GameObject::Create("RTCamera");
    // The camera and the root are handed over before Init and Refresh, which work with them.
    generator->m_FighterRTCamera = cam->AddComponent<engine::Camera>();
    generator->m_PlayerRoot = stage->transform();
    generator->Init();
    // Fighter 1 is turned into player01_preview by the model registered above, and its instance is
    // placed under the player root.
    generator->Refresh(1, 0);
    ASSERT_NE(generator->curPlayer(), nullptr);
    EXPECT_EQ(generator->curPlayer()->transform()->parent(), stage->transform());
    engine::RenderTexture* rt = generator->SetRenderTexture();
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(generator->m_FighterRTCamera->targetTexture(), rt);
    engine::GameObject* quadGo = engine::GameObject::Create("Preview");
    quadGo->AddComponent<engine::RectTransform>();
    quadGo->transform()->SetParent(carousel->listEnhanceItems[1]->transform());
    auto* quad = quadGo->AddComponent<QuadGraphic>();
    // This shared pointer has an empty owner and merely points at the texture, so dropping it
    // deletes nothing. The texture must outlive the quad's use of it.
    quad->SetOverrideTexture(std::shared_ptr<engine::Texture>(std::shared_ptr<void>(), rt));
    EXPECT_EQ(quad->mainTexture(), rt);
    // Fighter 2 leads to player02_preview and its transformer variant, which is shown through the
    // camera it brings along.
    generator->RefreshTransformer(2, nullptr);
    ASSERT_NE(generator->usingCamera(), nullptr);
    EXPECT_NE(generator->usingCamera(), generator->m_FighterRTCamera.get());  // the variant's own camera
    GameContext::Unregister<IFighterPreviewModel>();
}

// The framework's own screen system over the sample content, driven by touches that the engine's event
// system turns into pointer events: screens with their two effects, a window, the loading bar cancelled
// by a tap, messages one after another, the event trigger listener's callbacks and a carousel drag.
class FrameworkScreensScenarioTest : public SampleContentTest {
protected:
    // The order matters: content and types first, then the screen size the layout is measured
    // against, then the event system, and last the UI root. The manager initialises over several
    // frames, and no screen is asked for until it reports ready.
    void SetUp() override {
        SampleContentTest::SetUp();
        engine::RegisterRenderTypes();
        engine::RegisterCameraTypes();
        engine::RegisterUITypes();
        Kestrum::UI::InstallScreenTypes();
        InstallSmallWidgetTypes();
        engine::Screen::SetResolution(1080, 1920);
        events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        root = Veltrane::GameUtil::CreatePrefab<engine::GameObject>("Samples/FrameworkScreens/UIRoot");
        ASSERT_NE(root, nullptr);
        manager = root->GetComponent<Kestrum::UI::UIManager>();
        ASSERT_NE(manager, nullptr);
        manager->InitAsync();
        StepUntil([&] { return manager->Initialized(); }, 30);
    }
    void TearDown() override {
        // Touches and axes are queued globally. They are cleared before the engine goes down, so a
        // finger still held or a tap not yet handled does not reach the next test.
        engine::InputQueue::Clear();
        SampleContentTest::TearDown();
    }
    // The screen point a tap on the control would go to.
    engine::Vector2 At(engine::Component* control) {
        // CheckTap tells whether a tap would really land on the control and where. The failure is
        // recorded with EXPECT because gtest's ASSERT macros return without a value and cannot be
        // used in a function that returns one.
        auto check = events->CheckTap(dynamic_cast<engine::RectTransform*>(control->transform()));
        EXPECT_TRUE(check.accepted) << check.problem;
        return check.screenPoint;
    }
    // A finger from `from` to `from + by` in `steps` moves, a frame each, then lifted.
    void Drag(engine::Vector2 from, engine::Vector2 by, int steps, bool lift = true) {
        engine::InputQueue::BeginTouch(0, from);
        // The press gets a frame of its own, so the event system sees the finger down before it
        // moves.
        Step();
        for (int i = 1; i <= steps; ++i) {
            // Positions are taken from the start and not added up, so the last move lands exactly
            // on the end: 180 in 6 steps goes 30, 60, up to 180.
            engine::InputQueue::MoveTouch(0, from + by * (static_cast<float>(i) / static_cast<float>(steps)));
            Step();
        }
        // Leaves the finger down for a test that looks at the state during the drag; that test
        // then has to end touch 0 itself.
        if (!lift) return;
        engine::InputQueue::EndTouch(0);
        Step();
    }
    // The manager returns the name of the view it makes, and the wait needs both the end of the
    // transition and that view as the current one. If the frames run out, the result may be
    // another screen or null, so callers check it.
    Kestrum::UI::ScreenView* GoTo(const std::string& screen) {
        const std::string name = manager->GoToScreen(screen, "enter", "exit");
        StepUntil(
            [&] {
                return !manager->IsTransiting() && manager->CurrentScreen() != nullptr &&
                       manager->CurrentScreen()->ViewName() == name;
            },
            120);
        return manager->CurrentScreen();
    }

    // These are plain pointers to engine objects, set in SetUp and not owned by the fixture.
    engine::EventSystem* events = nullptr;
    engine::GameObject* root = nullptr;
    Kestrum::UI::UIManager* manager = nullptr;
};

TEST_F(FrameworkScreensScenarioTest, ScreensWithTheirEffectsAWindowTheLoadingBarAndMessages) {
    Kestrum::UI::ScreenView* home = GoTo("Home");
    ASSERT_NE(home, nullptr);
    // GoTo is not used here because it would wait out the transition, and the checks below need to
    // see it under way.
    const std::string shopName = manager->GoToScreenNormalEffect("Shop");
    Kestrum::UI::ScreenView* shop = manager->GetScreen(shopName);
    ASSERT_NE(shop, nullptr);
    // Far enough for both effects to have begun and too early for them to have ended.
    Step(8);
    // The home screen slides out to the left while the shop zooms and fades in.
    EXPECT_LT(home->transform()->localPosition().x, 0.0f);
    EXPECT_LT(shop->transform()->localScale().x, 1.0f);
    EXPECT_LT(shop->GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
    // The shop being current is not enough; the manager must also accept input again before
    // windows and taps are tried.
    StepUntil([&] { return manager->CurrentScreen() == shop && manager->Interactable(); }, 120);
    EXPECT_NEAR(shop->transform()->localScale().x, 1.0f, 1e-3f);

    // The returned name is kept to recognise the window later as the top one.
    const std::string window = manager->PopupWindow("Window", "");
    manager->ShowLoadingBar(0.5f, false, "loading");
    // Two messages are shown at once and the third is held back in the stack, which is why two
    // views are counted below after three calls.
    manager->PopupMessage("one", "");
    manager->PopupMessage("two", "");
    Step(2);
    manager->PopupMessage("three", "");
    Step(2);
    EXPECT_EQ(manager->GetWindowCount(), 1);
    EXPECT_EQ(manager->GetTopWindow()->ViewName(), window);
    ASSERT_TRUE(manager->LoadingBarShown());
    EXPECT_EQ(manager->GetUIViews<Kestrum::UI::MessageView>().size(), 2u);
    // A tap on the bar before its cancel time is ignored; one after it hides the bar.
    const engine::Vector2 corner = At(manager->loadingBar());
    // The same point is tapped twice, so the time passed is the only difference between the
    // ignored tap and the one that counts.
    engine::InputQueue::Tap(0, corner);
    Step(3);
    EXPECT_TRUE(manager->LoadingBarShown());
    // These frames carry the bar past its cancel time.
    Step(40);
    engine::InputQueue::Tap(0, corner);
    Step(3);
    EXPECT_FALSE(manager->LoadingBarShown());
    // The third shows alone once the first two are gone.
    StepUntil([&] { return manager->stackedMessageCount() == 0; }, 400);
    // The stack empties when the third message is taken from it, which can be a little before the
    // views of the first two are gone, hence this second short wait.
    StepUntil([&] { return manager->GetUIViews<Kestrum::UI::MessageView>().size() == 1u; }, 10);
    EXPECT_EQ(manager->GetUIViews<Kestrum::UI::MessageView>().size(), 1u);
    // The window closes by a tap on its close button.
    engine::Transform* close = manager->GetTopWindow()->transform()->Find("btn_close");
    ASSERT_NE(close, nullptr);
    // The tap goes through the event system and not straight to the button, so a control covering
    // the close button would make it fail.
    ASSERT_TRUE(events->Tap(dynamic_cast<engine::RectTransform*>(close)).accepted);
    StepUntil([&] { return manager->GetWindowCount() == 0; }, 60);
    EXPECT_EQ(manager->GetWindowCount(), 0);
    EXPECT_TRUE(manager->Interactable());
}

TEST_F(FrameworkScreensScenarioTest, TheEventTriggerListenerHearsEveryPointerEventTheEventSystemRaises) {
    Kestrum::UI::ScreenView* widgets = GoTo("Widgets");
    ASSERT_NE(widgets, nullptr);
    engine::Transform* t = widgets->transform()->Find("SafeArea/Listener");
    ASSERT_NE(t, nullptr);
    auto* l = t->gameObject()->GetComponent<EventTriggerListener>();
    ASSERT_NE(l, nullptr);
    engine::GameObject* go = l->gameObject();
    std::vector<std::string> trace;
    // A run of the same event is entered once: three drag calls in a row give one drag, while an
    // update after a move is entered again. The expected list thus does not depend on how many
    // frames each phase lasts.
    auto note = [&](const char* what) {
        if (trace.empty() || trace.back() != what) trace.push_back(what);
    };
    // Three makers follow, one for each callback signature. The label is captured by value because
    // the maker's parameter is gone when the callback runs; the listener's object and the recorder
    // live as long as the test.
    auto goPointer = [&](const char* what) {
        return [&, what](engine::GameObject* o, engine::PointerEventData* d) {
            if (o == go && d != nullptr) note(what);
        };
    };
    auto goOnly = [&](const char* what) {
        return [&, what](engine::GameObject* o) {
            if (o == go) note(what);
        };
    };
    auto pointerOnly = [&](const char* what) {
        return [&, what](engine::PointerEventData* d) {
            if (d != nullptr) note(what);
        };
    };
    l->onEnter = goPointer("enter");
    l->onDown = goPointer("down");
    l->onSelect = goOnly("select");
    l->onUpdateSelect = goOnly("update");
    l->onBeginDrag = pointerOnly("begin");
    l->onDrag = pointerOnly("drag");
    l->onUp = goPointer("up");
    l->onClick = goPointer("click");
    l->onDrop = pointerOnly("drop");
    l->onEndDrag = pointerOnly("end");
    l->onExit = goPointer("exit");
    // A move carries axis data instead of pointer data, so it needs a callback of its own.
    l->onMove = [&](engine::AxisEventData* d) {
        if (d != nullptr) note("move");
    };
    l->onDeselect = goOnly("deselect");

    // A short drag that ends on the listener: press, drag, release, click and drop.
    Drag(At(l), {30.0f, 0.0f}, 3);
    // Selected (as a selectable under it would select it), it gets updates every frame and moves by the
    // horizontal axis; a tap elsewhere deselects it.
    events->SetSelectedGameObject(go);
    // Gives the selected object an update before the axis is touched, which puts update ahead of
    // move in the trace.
    Step();
    engine::InputQueue::SetAxis("Horizontal", 1.0f);
    Step(2);
    engine::InputQueue::ClearAxis("Horizontal");
    // A point near the corner of the screen, away from the listener, so that the tap takes the
    // selection from it.
    engine::InputQueue::Tap(0, {20.0f, 20.0f});
    Step(3);
    // On release, up and click come before drop and the end of the drag. Exit follows because a
    // lifted finger is over nothing. The second half runs from the selection to the tap elsewhere.
    EXPECT_EQ(trace, (std::vector<std::string>{"enter", "down", "begin", "drag", "up", "click", "drop", "end",
                                               "exit", "select", "update", "move", "update", "deselect"}));
}

TEST_F(FrameworkScreensScenarioTest, TheCarouselFollowsADragAndSnapsToTheNearestItem) {
    Kestrum::UI::ScreenView* screen = GoTo("Carousel");
    ASSERT_NE(screen, nullptr);
    auto* carousel = screen->GetComponent<EnhanceScrollView>();
    ASSERT_NE(carousel, nullptr);
    std::vector<int32_t> centred;
    // Added once the screen is in place, so the opening event for item 2 is not in the list and
    // only later changes are.
    carousel->onCenter.AddListener([&](int32_t id) { centred.push_back(id); });
    Step(2);
    ASSERT_NE(carousel->centerItem(), nullptr);
    EXPECT_EQ(carousel->centerItem()->gameObject()->name(), "2");
    // The value is compared relative to this start, so the test does not rest on where the sample
    // begins.
    const float before = carousel->curHorizontalValue();

    // The items follow the finger at once ...
    Drag(At(carousel->centerItem()), {180.0f, 0.0f}, 6, false);
    EXPECT_TRUE(carousel->isDraging());
    EXPECT_GT(carousel->curHorizontalValue(), before + 0.1f);
    // ... and on release snap to the item now nearest the middle: the one left of the old centre.
    engine::InputQueue::EndTouch(0);
    // The release is handled in this frame; the snap that follows takes several more.
    Step();
    EXPECT_FALSE(carousel->isDraging());
    StepUntil([&] { return carousel->canChangeItem(); }, 60);
    // With five items one place is 0.2 of the range, so the drag has moved the carousel by exactly
    // one item and left no remainder.
    EXPECT_NEAR(carousel->curHorizontalValue(), before + 0.2f, 1e-4f);
    EXPECT_EQ(centred, (std::vector<int32_t>{1}));

    // The side buttons, tapped: right twice from item 1.
    engine::Transform* right = screen->transform()->Find("btn_right");
    ASSERT_NE(right, nullptr);
    // The test connects the button to the carousel itself. The pointer is captured by value, as
    // the button keeps the callback after this statement.
    right->gameObject()->GetComponent<engine::Button>()->onClick().AddListener(
        [carousel] { carousel->OnBtnRightClick(); });
    for (int i = 0; i < 2; ++i) {
        events->Tap(dynamic_cast<engine::RectTransform*>(right));
        // The tap needs some frames to be pressed, released and passed on. Asking at once could
        // find the carousel still free from before, and the wait would end too early.
        Step(3);
        StepUntil([&] { return carousel->canChangeItem(); }, 60);
    }
    // Item 1 from the drag, then one step right for each tap, to 2 and 3.
    EXPECT_EQ(centred, (std::vector<int32_t>{1, 2, 3}));
}

}  // namespace
}  // namespace app_test
