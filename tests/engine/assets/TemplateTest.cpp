/*
 * Loads templates and scenes through the asset catalog and checks what is built, who holds it and
 * when it goes. A template is a shared object that stays outside the scenes and never wakes;
 * Instantiate makes live copies from it, and a scene load builds its root objects the same
 * frame-driven way. TemplateTest covers templates by themselves, while CatalogSceneTest adds a
 * listener that records what was awake when the scene event came. Scene loads finish only as
 * frames pass, so those tests call Step before they read the operation. The expected values come
 * from the asset data, not from the tests, so the two have to change together.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetTestSupport.h"
#include "engine/core/Instantiate.h"

using namespace engine;
using namespace assets_test;

namespace {

class TemplateTest : public AssetTest {};

TEST_F(TemplateTest, TemplateIsBuiltOnceOutsideEverySceneAndNeverRuns) {
    GameObject* turret = AssetCatalog::LoadAsset<GameObject>("Templates/Turret");
    ASSERT_NE(turret, nullptr);
    EXPECT_TRUE(turret->isTemplate());
    EXPECT_FALSE(turret->activeInHierarchy());
    auto* gun = turret->GetComponent<TestGun>();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->awakes, 0);
    EXPECT_EQ(gun->m_Damage, 7);
    EXPECT_EQ(AssetCatalog::LoadAsset<GameObject>("Templates/Turret"), turret);
    // The load inside the line above is the second one. Both returned the same object and each
    // added a reference, so the count is 2.
    EXPECT_EQ(AssetCatalog::ReferenceCount("Templates/Turret"), 2);
    Step();
    // The catalog still holds a live TestGun at this point, but a search of the scenes does not
    // see it, and the frame just stepped has not woken it.
    EXPECT_TRUE(FindObjectsOfType<TestGun>(true).empty());
    EXPECT_EQ(gun->awakes, 0);
}

TEST_F(TemplateTest, InstantiateCopiesDesignerFieldsAndPointsInnerReferencesAtTheCopy) {
    GameObject* turret = AssetCatalog::LoadAsset<GameObject>("Templates/Turret");
    ASSERT_NE(turret, nullptr);
    GameObject* a = Instantiate(turret);
    GameObject* b = Instantiate(turret);
    ASSERT_NE(a, nullptr);

    EXPECT_EQ(a->name(), "Turret(Clone)");
    EXPECT_FALSE(a->isTemplate());
    EXPECT_EQ(a->tag(), "Enemy");
    EXPECT_EQ(a->layer(), 4);
    EXPECT_EQ(a->transform()->localPosition(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(a->transform()->localScale(), Vector3(2.0f, 2.0f, 2.0f));
    // The tolerance allows for rounding in the float angle.
    EXPECT_NEAR(a->transform()->localEulerAngles().y, 90.0f, 1e-3f);

    Transform* muzzle = a->transform()->Find("Muzzle");
    ASSERT_NE(muzzle, nullptr);
    EXPECT_EQ(muzzle->name(), "Muzzle");  // only the copy's root is renamed
    EXPECT_EQ(muzzle->gameObject()->layer(), 5);
    // The child is a copy of the barrel template, its own child included.
    EXPECT_EQ(muzzle->localPosition(), Vector3(0.0f, 0.0f, 1.0f));
    Transform* tip = a->transform()->Find("Muzzle/Tip");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->localPosition(), Vector3(0.0f, 0.0f, 0.5f));

    auto* gun = a->GetComponent<TestGun>();
    ASSERT_NE(gun, nullptr);
    // Awake ran inside Instantiate, with the designer fields already there.
    EXPECT_EQ(gun->awakes, 1);
    EXPECT_EQ(gun->damageAtAwake, 7);
    EXPECT_FLOAT_EQ(gun->m_Rate, 0.25f);
    EXPECT_EQ(gun->m_Label, "heavy");
    EXPECT_EQ(gun->m_Mode, TestFireMode::Burst);
    EXPECT_EQ(gun->m_Tint, Color::blue());
    EXPECT_EQ(gun->m_Offsets, (std::vector<Vector3>{Vector3(0.0f, 1.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f)}));
    // Compares pointers, not names: the template has a Tip of its own, and a reference that still
    // led there would look the same by name but fail here.
    EXPECT_EQ(gun->m_Muzzle.get(), tip);
    EXPECT_EQ(gun->m_Self.get(), a);
    ASSERT_TRUE(gun->m_Glow);
    EXPECT_EQ(gun->m_Glow->name(), "glow");
    ASSERT_TRUE(gun->m_Icon);
    EXPECT_EQ(gun->m_Icon->name(), "coin");
    ASSERT_TRUE(gun->m_Shot);
    EXPECT_FLOAT_EQ(gun->m_Shot->length(), 0.75f);

    // Each copy refers into itself; the template keeps its own.
    auto* other = b->GetComponent<TestGun>();
    EXPECT_EQ(other->m_Muzzle.get(), b->transform()->Find("Muzzle/Tip"));
    // Guards against the remapping being written back into the source object, which would leave
    // the template pointing into one of its copies.
    EXPECT_EQ(turret->GetComponent<TestGun>()->m_Muzzle.get(), turret->transform()->Find("Muzzle/Tip"));

    // An inactive child does not wake; a switched-off component stays off.
    Transform* light = a->transform()->Find("Light");
    ASSERT_NE(light, nullptr);
    EXPECT_FALSE(light->gameObject()->activeSelf());
    auto* lightGun = light->GetComponent<TestGun>();
    EXPECT_EQ(lightGun->awakes, 0);
    EXPECT_FALSE(lightGun->enabled());
}

TEST_F(TemplateTest, TemplatesNamedByFieldsAreHeldByTheTemplateThatNamesThem) {
    GameObject* depot = AssetCatalog::LoadAsset<GameObject>("Templates/Depot");
    ASSERT_NE(depot, nullptr);
    EXPECT_EQ(depot->name(), "depot");  // no name in the file: the catalog's name
    auto* pool = depot->GetComponent<TestPool>();
    ASSERT_NE(pool, nullptr);
    ASSERT_EQ(pool->m_Items.size(), 2u);
    // A Ptr rather than a raw pointer, because the test asks further down whether the object is
    // gone; a raw pointer could not tell.
    Ptr<GameObject> turret = pool->m_Items[0].m_Prefab;
    ASSERT_TRUE(turret);
    EXPECT_TRUE(turret->isTemplate());
    EXPECT_EQ(turret->name(), "Turret");
    EXPECT_EQ(pool->m_Items[0].m_Count, 3);
    EXPECT_EQ(pool->m_Items[1].m_Prefab->name(), "Barrel");
    // The test never loads Turret by its address, so this one reference belongs to Depot's field.
    EXPECT_EQ(AssetCatalog::ReferenceCount("Templates/Turret"), 1);

    GameObject* copy = Instantiate(turret.get());
    EXPECT_EQ(copy->name(), "Turret(Clone)");

    // Depot was loaded once, so one unload releases it. The release runs on to what it names:
    // Turret, Barrel and the Glow material were not loaded by address here and go with it.
    AssetCatalog::UnloadAsset(depot);
    EXPECT_FALSE(turret);
    EXPECT_FALSE(AssetCatalog::IsLoaded("Templates/Turret"));
    EXPECT_FALSE(AssetCatalog::IsLoaded("Templates/Barrel"));
    EXPECT_FALSE(AssetCatalog::IsLoaded("Materials/Glow"));
    // The copy is the scene's, not the catalog's.
    EXPECT_FALSE(copy->IsDestroyed());
}

// Asking for a component type still counts on the template's address, and handing the component
// back releases the whole template: the count goes from 1 to unloaded.
TEST_F(TemplateTest, ComponentOfATemplateCanBeAskedForDirectly) {
    auto* gun = AssetCatalog::LoadAsset<TestGun>("Templates/Turret");
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(AssetCatalog::ReferenceCount("Templates/Turret"), 1);
    EXPECT_TRUE(AssetCatalog::UnloadAsset(gun));
    EXPECT_FALSE(AssetCatalog::IsLoaded("Templates/Turret"));
}

// Each scene load that completes adds one line to events_, such as "loaded:Arena:awake", so a test
// can check both that the event came and what state the objects were in.
class CatalogSceneTest : public AssetTest {
protected:
    void SetUp() override {
        // The base set-up runs first and the base tear-down last, so the listener is added and
        // removed while the surroundings AssetTest prepares are in place.
        AssetTest::SetUp();
        events_.clear();
        // Kept in a member because TearDown has to hand the same delegate to RemoveListener.
        listener_ =
            Delegate<void(Scene, LoadSceneMode)>::FromLambda(this, [this](Scene scene, LoadSceneMode) {
                GameObject* boss = nullptr;
                for (GameObject* root : scene.GetRootGameObjects())
                    if (root->name() == "Boss") boss = root;
                // The null test comes first, so a scene without a Boss is reported as asleep
                // instead of crashing. The count must be exactly 1: a Boss that woke twice would
                // also read as asleep.
                bool awake = boss != nullptr && boss->GetComponent<TestGun>()->awakes == 1;
                events_.push_back("loaded:" + scene.name() + (awake ? ":awake" : ":asleep"));
            });
        SceneManager::sceneLoaded().AddListener(listener_);
    }
    void TearDown() override {
        // The lambda captures this fixture, so it must be gone before the fixture is; a later
        // scene load would otherwise call into a destroyed object.
        SceneManager::sceneLoaded().RemoveListener(listener_);
        AssetTest::TearDown();
    }
    std::vector<std::string> events_;
    Delegate<void(Scene, LoadSceneMode)> listener_;
};

TEST_F(CatalogSceneTest, LoadingASceneByAddressBuildsItsObjectsAndRaisesTheEvent) {
    auto op = SceneManager::LoadSceneAsync("Scenes/Arena", LoadSceneMode::Additive);
    Step(2);
    // These are ASSERTs because op->scene is only worth reading after a load that finished without
    // failing.
    ASSERT_TRUE(op->isDone());
    ASSERT_FALSE(op->failed) << op->error;
    Scene scene = op->scene;
    EXPECT_EQ(scene.name(), "Arena");
    EXPECT_TRUE(scene.isLoaded());
    // The objects woke before the event was raised.
    EXPECT_EQ(events_, (std::vector<std::string>{"loaded:Arena:awake"}));

    std::vector<GameObject*> roots = scene.GetRootGameObjects();
    // The indexes below rely on the roots keeping their order, Boss first and Spawner second.
    ASSERT_EQ(roots.size(), 2u);
    GameObject* boss = roots[0];
    GameObject* spawner = roots[1];
    EXPECT_EQ(boss->name(), "Boss");
    EXPECT_EQ(boss->transform()->localPosition(), Vector3(0.0f, 0.0f, 10.0f));
    EXPECT_TRUE(boss->activeInHierarchy());
    auto* bossGun = boss->GetComponent<TestGun>();
    // Boss's own inner reference leads to its own Tip, just as in an instantiated copy.
    EXPECT_EQ(bossGun->m_Muzzle.get(), boss->transform()->Find("Muzzle/Tip"));
    auto* spawnerGun = spawner->GetComponent<TestGun>();
    EXPECT_EQ(spawnerGun->m_Damage, 3);
    EXPECT_EQ(spawnerGun->awakes, 1);
    // A scene path starts with a root object's name.
    EXPECT_EQ(spawnerGun->m_Muzzle.get(), boss->transform()->Find("Muzzle"));

    // At least one: the test needs the scene to hold the template, not a certain number of
    // references.
    EXPECT_GE(AssetCatalog::ReferenceCount("Templates/Turret"), 1);
    // The test took no reference itself, so when the step completes the unload, the scene, its
    // template and the material have no holder left.
    SceneManager::UnloadSceneAsync(scene);
    Step();
    EXPECT_FALSE(AssetCatalog::IsLoaded("Scenes/Arena"));
    EXPECT_FALSE(AssetCatalog::IsLoaded("Templates/Turret"));
    EXPECT_FALSE(AssetCatalog::IsLoaded("Materials/Glow"));
}

TEST_F(CatalogSceneTest, AMergedScenesObjectsKeepWhatTheyWereBuiltWith) {
    auto op = SceneManager::LoadSceneAsync("Scenes/Arena", LoadSceneMode::Additive);
    Step(2);
    ASSERT_TRUE(op->isDone() && !op->failed) << op->error;
    Scene destination = SceneManager::CreateScene("Destination");
    // Merging moves both roots into the empty destination, and the hold on their assets has to
    // move along. Were it dropped with the source scene, the objects would lose assets they still
    // use.
    ASSERT_TRUE(SceneManager::MergeScenes(op->scene, destination));
    EXPECT_TRUE(AssetCatalog::IsLoaded("Templates/Turret"));
    EXPECT_TRUE(AssetCatalog::IsLoaded("Materials/Glow"));
    EXPECT_EQ(destination.rootCount(), 2);
    // They go with the scene that holds the objects now.
    SceneManager::UnloadSceneAsync(destination);
    Step();
    EXPECT_FALSE(AssetCatalog::IsLoaded("Templates/Turret"));
    EXPECT_FALSE(AssetCatalog::IsLoaded("Materials/Glow"));
}

// Takes the catalog's own entry point, unlike the tests that load through SceneManager. The object
// "old" exists before the load and must be gone after it, while Spawner shows that the new scene's
// objects are in place.
TEST_F(CatalogSceneTest, SingleLoadThroughTheCatalogReplacesTheOtherScenes) {
    GameObject::Create("old");
    auto op = AssetCatalog::LoadSceneAsync("Scenes/Arena", LoadSceneMode::Single);
    Step(2);
    ASSERT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed);
    EXPECT_EQ(SceneManager::GetActiveScene(), op->scene);
    EXPECT_EQ(GameObject::Find("old"), nullptr);
    EXPECT_NE(GameObject::Find("Spawner"), nullptr);
}

// Covers two ways to fail: an address nobody has, and one that holds a text. Both loads start
// before the frames are stepped, so neither failure may disturb the other.
TEST_F(CatalogSceneTest, AnAddressThatIsNoSceneFailsTheLoad) {
    auto missing = AssetCatalog::LoadSceneAsync("Scenes/Nowhere", LoadSceneMode::Additive);
    auto notScene = AssetCatalog::LoadSceneAsync("Texts/Welcome", LoadSceneMode::Additive);
    Step(2);
    // A failed load still reports isDone, so code that waits for isDone has to look at failed too.
    EXPECT_TRUE(missing->isDone() && missing->failed);
    EXPECT_TRUE(notScene->isDone() && notScene->failed);
    EXPECT_TRUE(log().Contains(LogType::Error, "no scene has the address \"Scenes/Nowhere\""));
    EXPECT_TRUE(log().Contains(LogType::Error, "the asset at \"Texts/Welcome\" is a text, not a scene"));
    // A load that fails raises no scene event, so listeners hear only of scenes that exist.
    EXPECT_TRUE(events_.empty());
}

}  // namespace
