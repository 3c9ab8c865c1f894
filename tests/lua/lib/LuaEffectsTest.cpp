/*
 * Checks the CommonUtil calls for particles, animators, renderers, materials, cameras and
 * timelines on a small scene tree. Build makes the tree and hands its root to the scripts, and
 * each test calls it before anything else. The large test lists calls with their expected effects
 * and gives RunTable the functions that build, describe and destroy the tree. The remaining tests
 * follow sequences a single call cannot show: particles fading out, materials changing hands, and
 * property values sorted by kind.
 */
#include <sstream>

#include "LuaLibFixture.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PlayableDirector.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "lua/lib/LuaEffects.h"

using namespace QVLua;

namespace {

// Root ── P (particles, stopped) ── P2 (particles) ── P3 (inactive, particles)
//      ├─ Anim (animator: Idle, Run with a 2 s clip; parameters go, n, f, jump)
//      ├─ R (mesh renderer with m1) ── R2 (sprite renderer) ── R3 (inactive, sprite renderer)
//      └─ Cam (camera)
class LuaEffectsTest : public lua_test::LuaLibFixture {
protected:
    // Makes a fresh tree and overwrites the fixture's pointers, so checks always refer to the
    // latest one.
    void Build() {
        root = Make("Root");
        p = AddParticles(Make("P", root));
        p2 = AddParticles(Make("P2", p->gameObject()));
        engine::GameObject* p3go = Make("P3", p2->gameObject());
        p3 = AddParticles(p3go);
        // P3 is switched off only after its particle system has been added and stopped. It shows
        // which calls reach inactive objects.
        p3go->SetActive(false);

        controller = std::make_shared<engine::RuntimeAnimatorController>("ctrl");
        controller->AddState("Idle", 1.0f, true);
        // AddState returns the new state, which is given its clip here. Idle gets none, so the
        // controller has one clip: index 0 has a length of 2 seconds, while 1 and -1 are out of
        // range and give 0.
        controller->AddState("Run", 1.0f, true).clip = std::make_shared<engine::AnimationClip>("run", 2.0f);
        controller->SetDefaultState("Idle");
        controller->AddParameter("go", engine::AnimatorControllerParameterType::Bool);
        controller->AddParameter("n", engine::AnimatorControllerParameterType::Int);
        controller->AddParameter("f", engine::AnimatorControllerParameterType::Float);
        controller->AddParameter("jump", engine::AnimatorControllerParameterType::Trigger);
        animator = Make("Anim", root)->AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(controller);

        m1 = std::make_shared<engine::Material>();
        m1->SetName("m1");
        m2 = std::make_shared<engine::Material>();
        m2->SetName("m2");
        mesh = Make("R", root)->AddComponent<engine::MeshRenderer>();
        // Only this renderer gets a material. The two sprite renderers start without one, so a
        // material found on them later came from a call.
        mesh->SetSharedMaterial(m1);
        sprite = Make("R2", mesh->gameObject())->AddComponent<engine::SpriteRenderer>();
        engine::GameObject* r3 = Make("R3", sprite->gameObject());
        hidden = r3->AddComponent<engine::SpriteRenderer>();
        r3->SetActive(false);
        camera = Make("Cam", root)->AddComponent<engine::Camera>();
        director = Make("Dir", root)->AddComponent<engine::PlayableDirector>();
        timeline = std::make_shared<engine::PlayableAsset>("intro", 3.0);
        // One frame passes before the scripts see the tree, so the calls meet objects that have
        // been through an update.
        engine.Step(1.0f / 60);
        Set("root", root);
        // Scripts receive the plain pointer, without a share. The fixture's own shared pointer
        // keeps the material alive, and a setter that wants to hold it must find that owner.
        Set("m2", m2.get());
        Set("timeline", timeline.get());
    }
    // Stops and empties the new system at once, so a system found playing in a case was started by
    // the call under test. The first argument limits this to the system itself.
    static engine::ParticleSystem* AddParticles(engine::GameObject* go) {
        auto* ps = go->AddComponent<engine::ParticleSystem>();
        ps->Stop(false, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        return ps;
    }
    // Folds the state the calls act on into one string, so two moments can be compared at once. Of
    // the colors it records a single channel, red for particles and green for the camera, and the
    // color cases change just those. A case that touches other state needs it added here.
    std::string Snapshot() const {
        std::ostringstream s;
        for (engine::ParticleSystem* ps : {p, p2, p3})
            s << ps->isPlaying() << ps->particleCount() << ps->main().simulationSpeed()
              << ps->main().startColor().r << ps->emission().rateOverTime() << " ";
        const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
        s << info.IsName("Run") << animator->GetBool("go") << animator->GetInteger("n")
          << animator->GetFloat("f") << " ";
        // Passing true includes inactive objects, so the renderer on R3 is covered as well.
        for (engine::Renderer* r : root->GetComponentsInChildren<engine::Renderer>(true))
            s << static_cast<int>(r->shadowCastingMode()) << r->receiveShadows() << r->sortingLayerName()
              << r->sortingOrder() << (r->sharedMaterial() != nullptr ? r->sharedMaterial()->name() : "-")
              << " ";
        s << camera->backgroundColor().g << " " << (director->playableAsset() != nullptr)
          << static_cast<int>(director->state()) << director->playCount();
        return s.str();
    }

    // The components are plain pointers into the scene tree. The materials, controller and
    // timeline are shared pointers, so they outlive the tree and stay valid behind the plain
    // pointers given to Lua.
    engine::GameObject* root = nullptr;
    engine::ParticleSystem *p = nullptr, *p2 = nullptr, *p3 = nullptr;
    std::shared_ptr<engine::RuntimeAnimatorController> controller;
    engine::Animator* animator = nullptr;
    std::shared_ptr<engine::Material> m1, m2;
    engine::MeshRenderer* mesh = nullptr;
    engine::SpriteRenderer *sprite = nullptr, *hidden = nullptr;
    engine::Camera* camera = nullptr;
    engine::PlayableDirector* director = nullptr;
    std::shared_ptr<engine::PlayableAsset> timeline;
};

TEST_F(LuaEffectsTest, EveryFunctionOnPresentMissingAndDestroyedObjects) {
    const float dt = 1.0f / 60;
    // Each entry holds a call with @ in place of the start object, the result text for a target
    // that is not there, and a check for one that is. GetAnimationLength shows the difference: 0.0
    // is listed, while its check expects 2.0.
    const std::vector<Case> cases = {
        {"CommonUtil.PlayParticle(@, 'P', true)", "nil",
         [this](auto&) {
             // The last argument of the call decides about children: with true P2 starts too, with
             // false it stays stopped.
             EXPECT_TRUE(p->isPlaying());
             EXPECT_TRUE(p2->isPlaying());
         }},
        {"CommonUtil.PlayParticle(@, 'P', false)", "nil",
         [this](auto&) {
             EXPECT_TRUE(p->isPlaying());
             EXPECT_FALSE(p2->isPlaying());
         }},
        {"CommonUtil.SetParticlePlay(@, 'P', true, true)", "nil",
         [this](auto&) { EXPECT_TRUE(p2->isPlaying()); }},
        {"CommonUtil.StopParticle(@, 'P', true)", "nil", [this](auto&) { EXPECT_TRUE(p->isStopped()); }},
        {"CommonUtil.StopAndClearParticle(@, 'P', true)", "nil",
         [this](auto&) { EXPECT_TRUE(p->isStopped()); }},
        {"CommonUtil.PauseParticles(@, '', true)", "nil",
         [this](auto&) {
             // The path is empty and Root has no particle system of its own, so the call must
             // search downwards, and it reaches the inactive P3. Pausing means a simulation speed
             // of 0, not a stop.
             for (engine::ParticleSystem* ps : {p, p2, p3}) EXPECT_EQ(ps->main().simulationSpeed(), 0.0f);
         }},
        {"CommonUtil.SetParticleStartColor(@, 'P', Color({r = 0.25, g = 0, b = 0, a = 1}))", "nil",
         [this](auto&) { EXPECT_EQ(p->main().startColor(), engine::Color(0.25f, 0.0f, 0.0f, 1.0f)); }},
        {"CommonUtil.SetParticleEmissionRateOverTime(@, 'P', 7.5)", "nil",
         [this](auto&) { EXPECT_EQ(p->emission().rateOverTime(), 7.5f); }},
        {"CommonUtil.PlayAnimator(@, 'Anim', 'Run')", "nil",
         [this, dt](auto&) {
             // The step lets the animator enter the requested state before it is read.
             engine.Step(dt);
             EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Run"));
         }},
        {"CommonUtil.PlayAnimatorFrom(@, 'Anim', 0.5)", "nil",
         [this, dt](auto&) {
             engine.Step(dt);
             const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
             EXPECT_TRUE(info.IsName("Idle"));
             // Idle lasts 1 second, so the 1/60 step moves the time from 0.5 to about 0.517,
             // within the tolerance of 0.05.
             EXPECT_NEAR(info.normalizedTime, 0.5f, 0.05f);
         }},
        {"CommonUtil.SetAnimatorBool(@, 'Anim', 'go', true)", "nil",
         [this](auto&) { EXPECT_TRUE(animator->GetBool("go")); }},
        {"CommonUtil.SetAnimatorInt(@, 'Anim', 'n', 4)", "nil",
         [this](auto&) { EXPECT_EQ(animator->GetInteger("n"), 4); }},
        {"CommonUtil.SetAnimatorFloat(@, 'Anim', 'f', 1.5)", "nil",
         [this](auto&) { EXPECT_EQ(animator->GetFloat("f"), 1.5f); }},
        {"CommonUtil.SetAnimatorTrigger(@, 'Anim', 'jump')", "nil",
         [this](auto&) { EXPECT_TRUE(animator->GetBool("jump")); }},
        {"CommonUtil.GetAnimationLength(@, 'Anim', 0)", "0.0", [](auto& r) { EXPECT_EQ(r, "2.0"); }},
        {"CommonUtil.GetAnimationLength(@, 'Anim', 1)", "0.0", [](auto& r) { EXPECT_EQ(r, "0.0"); }},
        {"CommonUtil.GetAnimationLength(@, 'Anim', -1)", "0.0", [](auto& r) { EXPECT_EQ(r, "0.0"); }},
        {"CommonUtil.SetPlayableAsset(@, 'Dir', timeline)", "nil",
         [this](auto&) {
             // Assigning a timeline must not start it: the director stays paused with a play count
             // of 0, unlike PlayPlayableAsset below.
             EXPECT_EQ(director->playableAssetShared(), timeline);
             EXPECT_EQ(director->state(), engine::PlayState::Paused);
             EXPECT_EQ(director->playCount(), 0);
         }},
        {"CommonUtil.PlayPlayableAsset(@, 'Dir', timeline)", "nil",
         [this](auto&) {
             EXPECT_EQ(director->playableAsset(), timeline.get());
             EXPECT_EQ(director->state(), engine::PlayState::Playing);
             EXPECT_EQ(director->playCount(), 1);
             EXPECT_EQ(director->time(), 0.0);
         }},
        {"CommonUtil.PlayPlayableAsset(@, 'Anim', timeline)", "nil",  // no director there
         [this](auto&) { EXPECT_EQ(director->playCount(), 0); }},
        {"CommonUtil.SetRendererShadow(@, 'R', false, false, false)", "nil",
         [this](auto&) {
             EXPECT_EQ(mesh->shadowCastingMode(), engine::ShadowCastingMode::Off);
             EXPECT_FALSE(mesh->receiveShadows());
             // The last argument was false, so the sprite renderer below R keeps its shadows.
             EXPECT_TRUE(sprite->receiveShadows());
         }},
        {"CommonUtil.SetRendererShadow(@, 'R', false, false, true)", "nil",
         [this](auto&) {
             EXPECT_EQ(sprite->shadowCastingMode(), engine::ShadowCastingMode::Off);
             EXPECT_TRUE(hidden->receiveShadows());  // below an inactive object
         }},
        {"CommonUtil.SetChildrenRendererSortingOrder(@, 'R', 'Top', 3)", "nil",
         [this](auto&) {
             // Unlike the shadow call, the sorting call also reaches the renderer below an
             // inactive object. The list's type is spelled out because the pointers have different
             // types and none could be deduced.
             for (engine::Renderer* r : std::initializer_list<engine::Renderer*>{mesh, sprite, hidden}) {
                 EXPECT_EQ(r->sortingLayerName(), "Top");
                 EXPECT_EQ(r->sortingOrder(), 3);
             }
         }},
        {"CommonUtil.GetRendererMateiral(@, 'R')", "nil",
         [this](auto& r) {
             // The name shows that this getter gives the renderer its own copy of m1, whereas
             // GetMeshSharedMaterial returns m1 itself.
             EXPECT_EQ(r, "m1 (Instance) (Material)");
             EXPECT_TRUE(mesh->HasInstancedMaterial());
         }},
        {"CommonUtil.GetMeshSharedMaterial(@, 'R')", "nil", [](auto& r) { EXPECT_EQ(r, "m1 (Material)"); }},
        {"CommonUtil.SetRendererMaterial(@, 'R', m2)", "nil",
         [this](auto&) { EXPECT_EQ(mesh->sharedMaterialShared(), m2); }},  // the owner's hold, not a view
        {"CommonUtil.SetMeshMaterial(@, 'R', m2)", "nil",
         [this](auto&) { EXPECT_EQ(mesh->sharedMaterial(), m2.get()); }},
        {"CommonUtil.SetMeshMaterial(@, 'R2', m2)", "nil",
         [this](auto&) { EXPECT_EQ(sprite->sharedMaterial(), nullptr); }},  // not a mesh renderer
        {"CommonUtil.SetCameraColor(@, 'Cam', Color({r = 0, g = 0.5, b = 0, a = 1}))", "nil",
         [this](auto&) { EXPECT_EQ(camera->backgroundColor(), engine::Color(0.0f, 0.5f, 0.0f, 1.0f)); }},
    };
    // Destroying the root takes its children along, so the next Build starts with no leftovers
    // from an earlier case.
    RunTable(
        cases, [this] { Build(); }, [this] { return Snapshot(); },
        [this] { engine::Object::DestroyImmediate(root); });
}

TEST_F(LuaEffectsTest, StopLetsParticlesLiveOutAndClearRemovesThem) {
    Build();
    p->main().SetSimulationSpeed(2.0f);
    LuaEffects::PlayParticle(root, "P", false);
    // Thirty steps cover half a second, which is a full second of particle time at speed 2.
    for (int i = 0; i < 30; ++i) engine.Step(1.0f / 60);
    const int32_t alive = p->particleCount();
    // Guards the premise: with no particles alive, the checks on stopping and clearing would prove
    // nothing.
    ASSERT_GT(alive, 0);
    LuaEffects::StopParticle(root, "P", false);
    engine.Step(1.0f / 60);
    // A plain stop ends emission only, so particles already born survive the step. The clearing
    // stop empties the system at once, with no step in between.
    EXPECT_GT(p->particleCount(), 0);
    LuaEffects::StopAndClearParticle(root, "P", false);
    EXPECT_EQ(p->particleCount(), 0);
    // Pausing and resuming leaves exactly speed 1, whatever it was.
    LuaEffects::PauseParticles(root, "P", true);
    LuaEffects::PauseParticles(root, "P", false);
    EXPECT_EQ(p->main().simulationSpeed(), 1.0f);
}

// A material moved from one renderer to another by a script is held, not only viewed, by the second: the
// getter hands its share over, and one the script saw plainly is found with its owner.
TEST_F(LuaEffectsTest, MaterialsCrossWithTheirShares) {
    Build();
    // Comparing the pointers with == would also accept a shared pointer that holds the same
    // address without owning it. owner_before compares ownership, and two pointers share an owner
    // when neither comes before the other.
    auto sameOwner = [](const std::shared_ptr<engine::Material>& a,
                        const std::shared_ptr<engine::Material>& b) {
        return !a.owner_before(b) && !b.owner_before(a);
    };
    Set("plain", m1.get());  // seen plainly first: no share crossed with it
    // R3 is inactive, so this also shows that a path can lead to an inactive object.
    Run("CommonUtil.SetRendererMaterial(root, 'R/R2/R3', plain)");
    EXPECT_TRUE(sameOwner(hidden->sharedMaterialShared(), m1));
    Run("CommonUtil.SetRendererMaterial(root, 'R/R2', CommonUtil.GetMeshSharedMaterial(root, 'R'))");
    EXPECT_TRUE(sameOwner(sprite->sharedMaterialShared(), m1));
    // The total depends on who else holds m1, so only the change counts. Clearing the sprite's
    // material must release exactly one share; a mere view would leave the count as it was.
    const long held = m1.use_count();
    sprite->SetSharedMaterial(nullptr);
    EXPECT_EQ(m1.use_count(), held - 1);
}

TEST_F(LuaEffectsTest, MaterialPropertiesByTheValuesKind) {
    Build();
    auto texture = std::make_shared<engine::Texture2D>();
    Set("mat", m1.get());
    Set("tex", texture.get());
    Run("CommonUtil.SetMaterialProperty(mat, '_Tex', tex)");
    // Numbers are told apart by value: 3 is stored as an int and 0.25 as a float.
    Run("CommonUtil.SetMaterialProperty(mat, '_I', 3)");
    Run("CommonUtil.SetMaterialProperty(mat, '_F', 0.25)");
    Run("CommonUtil.SetMaterialProperty(mat, '_C', Color({r = 1, g = 0, b = 0, a = 1}))");
    Run("CommonUtil.SetMaterialProperty(mat, '_V', Vector4({x = 1, y = 2, z = 3, w = 4}))");
    EXPECT_EQ(m1->GetTexture("_Tex"), texture.get());
    EXPECT_EQ(m1->GetInt("_I"), 3);
    EXPECT_EQ(m1->GetFloat("_F"), 0.25f);
    EXPECT_EQ(m1->GetColor("_C"), engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(m1->GetVector("_V"), engine::Vector4(1.0f, 2.0f, 3.0f, 4.0f));
    // Has to stand before the rejected values below, which do log.
    EXPECT_TRUE(logs.Entries().empty());
    Run("CommonUtil.SetMaterialProperty(mat, '_S', 'text')");
    Run("CommonUtil.SetMaterialProperty(mat, '_N')");
    Run("CommonUtil.SetMaterialProperty(nil, '_N', 1)");  // no material: nothing, silently
    // Three calls give two messages, because the one without a material adds none. The omitted
    // value counts as nil and is reported as null.
    EXPECT_EQ(logs.Messages(engine::LogType::Error),
              (std::vector<std::string>{"Invalid value type: string", "Invalid value type: null"}));
    // A rejected value must not leave an empty property behind.
    EXPECT_FALSE(m1->HasProperty("_S"));
}

}  // namespace
