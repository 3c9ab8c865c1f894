/*
 * Exercises scene loading, unloading and merging, together with object searches, Instantiate and
 * the replacing of a transform. The fixture adds a provider that fills "Level1" and "Level2" with
 * one root object each, and a listener that logs loaded scenes. Marker writes its wake-up calls to
 * the same list, so a test can compare the order of events from both sources. Async operations
 * finish while Step runs frames, so the tests step before they look at the result.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Shared by Marker and the fixture's listener; SetUp empties it, so a test sees just its own
// events.
std::vector<std::string> g_events;

// The members named in BOOST_DESCRIBE_CLASS are the ones Instantiate carries over. A designer
// field added here has to be added to that list too, or a copy would keep its default, as runtime
// does.
class Marker : public MonoBehaviour {
    ENGINE_COMPONENT(Marker)
public:
    int m_Value = 0;
    Ptr<Transform> m_Target;
    Ptr<Transform> m_Outside;
    std::vector<Ptr<Transform>> m_Members;
    int runtime = 0;  // not a designer field: never copied
    // Logs the value as it stands during Awake, which shows whether fields were copied before the
    // object woke: 7 for the copied bullet, 0 for an object the provider made.
    void Awake() override { g_events.push_back("Awake:" + name() + ":" + std::to_string(m_Value)); }
    void OnEnable() override { g_events.push_back("OnEnable:" + name()); }
    BOOST_DESCRIBE_CLASS(Marker, (MonoBehaviour), (m_Value, m_Target, m_Outside, m_Members), (), ())
};

class SceneTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // The base runs first here and last in TearDown, so the provider and the listener are
        // added and removed while the base's set-up is in force.
        EngineTest::SetUp();
        g_events.clear();
        provider_ = SceneManager::AddProvider([](std::string_view name, Scene scene) {
            // Returning false means the name is unknown to this provider, which is what makes
            // loading "Nowhere" fail.
            if (name != "Level1" && name != "Level2") return false;
            GameObject* go = GameObject::Create(std::string(name) + "Root");
            // Create is given no scene, so the object is moved into the one being filled. Tests
            // rely on it being that scene's single root.
            SceneManager::MoveGameObjectToScene(go, scene);
            go->AddComponent<Marker>();
            return true;
        });
        listener_ = [](Scene s, LoadSceneMode) { g_events.push_back("loaded:" + s.name()); };
        // The delegate is kept in a member because TearDown needs the same one to remove it.
        SceneManager::sceneLoaded().AddListener(listener_);
    }
    void TearDown() override {
        SceneManager::sceneLoaded().RemoveListener(listener_);
        SceneManager::RemoveProvider(provider_);
        EngineTest::TearDown();
    }
    int provider_ = 0;
    Delegate<void(Scene, LoadSceneMode)> listener_;
};

// The load takes two frames: after the first, progress lies between 0 and 0.9, and the second
// completes it. The small margin on the upper bound lets exactly 0.9 pass.
TEST_F(SceneTest, AsyncLoadFinishesOverFramesAndRaisesTheEvent) {
    auto op = SceneManager::LoadSceneAsync("Level1", LoadSceneMode::Additive);
    EXPECT_FALSE(op->isDone());
    Step();
    EXPECT_FALSE(op->isDone());
    EXPECT_GT(op->progress(), 0.0f);
    EXPECT_LT(op->progress(), 0.9f + 1e-6f);
    Step();
    ASSERT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed);
    EXPECT_EQ(op->scene.name(), "Level1");
    EXPECT_EQ(op->scene.rootCount(), 1);
    // The scene's objects woke when the load completed, before the event.
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"Awake:Level1Root:0", "OnEnable:Level1Root", "loaded:Level1"}));
    EXPECT_NE(FindObjectOfType<Marker>(), nullptr);
}

TEST_F(SceneTest, ActivationCanBeHeldAt90Percent) {
    auto op = SceneManager::LoadSceneAsync("Level1", LoadSceneMode::Additive);
    op->SetAllowSceneActivation(false);
    // Five frames are more than the two a free load needs, so stopping at 0.9 is due to the hold.
    // Once released, a single frame finishes the load.
    Step(5);
    EXPECT_FALSE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    op->SetAllowSceneActivation(true);
    Step();
    EXPECT_TRUE(op->isDone());
}

TEST_F(SceneTest, SingleLoadUnloadsOtherScenesButKeepsSurvivors) {
    GameObject* keep = GameObject::Create("keep");
    Object::DontDestroyOnLoad(keep);
    // Held through a Ptr, which turns false when its object is destroyed; a raw pointer could not
    // be tested after the load.
    Ptr<GameObject> lost(GameObject::Create("lost"));
    ASSERT_TRUE(SceneManager::LoadScene("Level1", LoadSceneMode::Single));
    EXPECT_FALSE(lost);
    EXPECT_TRUE(Ptr<GameObject>(keep));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level1");
    // The surviving object is not in Level1, and the place it is kept in is not counted as a
    // scene.
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(GameObject::Find("keep"), keep);
}

TEST_F(SceneTest, TheBuildListGivesIndicesAndLoadsByIndex) {
    // Indices follow the list: 0 is Level1 and 1 is Level2. Index 2 is past the end and gives an
    // empty name rather than an error.
    SceneManager::SetBuildScenes({"Level1", "Level2"});
    EXPECT_EQ(SceneManager::GetBuildSceneName(1), "Level2");
    EXPECT_EQ(SceneManager::GetBuildSceneName(2), "");
    ASSERT_TRUE(SceneManager::LoadScene(1));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level2");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
    // A bad index is refused with a logged error, and the active scene stays Level2.
    EXPECT_FALSE(SceneManager::LoadScene(-1));
    EXPECT_TRUE(log().Contains(LogType::Error, "build index: -1"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level2");
    SceneManager::SetBuildScenes({});
    // The provider still knows the name, so loading works with an empty build list; the scene just
    // has no index.
    ASSERT_TRUE(SceneManager::LoadScene("Level1"));
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), -1);  // not listed
}

TEST_F(SceneTest, MissingSceneFailsInsteadOfHanging) {
    auto op = SceneManager::LoadSceneAsync("Nowhere");
    Step(3);
    // A failed load reports isDone as well as failed, so code that waits on isDone alone does not
    // wait forever.
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed);
    EXPECT_TRUE(log().Contains(LogType::Error, "Nowhere"));
    EXPECT_EQ(SceneManager::sceneCount(), 1) << "the current scene stays";
}

TEST_F(SceneTest, UnloadDestroysTheScenesObjects) {
    // Loaded additively, so the scene that was there before remains once this one is unloaded.
    SceneManager::LoadScene("Level2", LoadSceneMode::Additive);
    Scene s = SceneManager::GetSceneByName("Level2");
    // Taken before the unload, as the scene handle is no longer valid afterwards.
    Ptr<GameObject> root(s.GetRootGameObjects().at(0));
    auto op = SceneManager::UnloadSceneAsync(s);
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(root);
    EXPECT_FALSE(s.IsValid());
}

TEST_F(SceneTest, SearchesSkipInactiveAndTemplates) {
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Marker>();
    a->SetActive(false);
    GameObject* t = GameObject::CreateTemplate("t");
    t->AddComponent<Marker>();
    GameObject* b = GameObject::Create("b");
    b->SetTag("Enemy");
    Marker* mb = b->AddComponent<Marker>();
    EXPECT_EQ(FindObjectOfType<Marker>(), mb);
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 1u);
    // Three markers exist: one on an inactive object, one on a template and one on an active
    // object. The plain search finds the active one; the wider search finds two, so it still
    // leaves one out.
    EXPECT_EQ(FindObjectsOfTypeAll<Marker>().size(), 2u);
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), b);
    // b was given another tag, and the objects that were not tagged are inactive or templates, so
    // the search comes back empty.
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Untagged").empty()) << "only inactive ones carry it";
}

TEST_F(SceneTest, InstantiateCopiesDesignerFieldsAndRemapsInnerReferences) {
    GameObject* outside = GameObject::Create("outside");
    GameObject* tmpl = GameObject::CreateTemplate("Bullet");
    GameObject* muzzle = GameObject::CreateTemplate("Muzzle");
    // False keeps the local values, so the muzzle sits at (0, 0, 2) relative to the bullet.
    muzzle->transform()->SetParent(tmpl->transform(), false);
    muzzle->transform()->SetLocalPosition({0, 0, 2});
    Marker* m = tmpl->AddComponent<Marker>();
    m->m_Value = 7;
    m->m_Target = muzzle->transform();
    m->m_Outside = outside->transform();
    // One reference into the copied hierarchy and one out of it, so both rules are checked inside
    // a list as well.
    m->m_Members = {muzzle->transform(), outside->transform()};
    m->runtime = 99;
    EXPECT_TRUE(g_events.empty()) << "templates never wake";

    // Given a component, Instantiate copies the whole object with its children and returns the
    // matching component of the copy.
    Marker* copy = Instantiate(m);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->gameObject()->name(), "Bullet(Clone)");
    EXPECT_EQ(copy->m_Value, 7);
    EXPECT_EQ(copy->runtime, 0);
    ASSERT_TRUE(copy->m_Target);
    EXPECT_NE(copy->m_Target.get(), muzzle->transform());
    // The copied reference points to the copy's own muzzle, not to the template's.
    EXPECT_EQ(copy->m_Target->parent(), copy->transform());
    EXPECT_EQ(copy->m_Outside.get(), outside->transform()) << "references outside the copy stay";
    ASSERT_EQ(copy->m_Members.size(), 2u);
    EXPECT_EQ(copy->m_Members[0].get(), copy->m_Target.get()) << "lists of references are remapped too";
    EXPECT_EQ(copy->m_Members[1].get(), outside->transform());
    // Awake already saw 7, so the fields were filled in before the copy woke.
    EXPECT_EQ(g_events, (std::vector<std::string>{"Awake:Bullet(Clone):7", "OnEnable:Bullet(Clone)"}));

    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    GameObject* second = Instantiate(tmpl, parent->transform());
    EXPECT_EQ(second->transform()->parent(), parent->transform());
    // The bullet's local position is zero and the muzzle has no sideways offset, so the muzzle's x
    // equals the parent's 10.
    EXPECT_FLOAT_EQ(second->transform()->Find("Muzzle")->position().x, 10.0f);
}

TEST_F(SceneTest, ACopyOfAChildStartsAtTheChildsWorldPose) {
    GameObject* holder = GameObject::Create("holder");
    holder->transform()->SetPosition({5, 0, 0});
    holder->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    holder->transform()->SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(holder->transform(), false);
    child->transform()->SetLocalPosition({1, 0, 0});
    // Scale 2 makes the offset (2, 0, 0), yaw 90 turns it to (0, 0, -2), and adding the holder's
    // place gives about (5, 0, -2).
    const Vector3 world = child->transform()->position();
    auto near = [](const Vector3& a, const Vector3& b) { return Vector3::Distance(a, b) < 1e-4f; };

    // Without a parent, the copy's own values have to take over what the holder gave the child:
    // the place, scale 2 and yaw 90.
    GameObject* loose = Instantiate(child);
    EXPECT_EQ(loose->transform()->parent(), nullptr);
    EXPECT_TRUE(near(loose->transform()->position(), world));
    EXPECT_TRUE(near(loose->transform()->lossyScale(), {2, 2, 2}));
    EXPECT_NEAR(loose->transform()->eulerAngles().y, 90.0f, 1e-3f);

    GameObject* other = GameObject::Create("other");
    other->transform()->SetPosition({0, 3, 0});
    // True keeps the world pose under the new parent, so the local position becomes about (5, -3,
    // -2).
    GameObject* kept = Instantiate(child, other->transform(), true);
    EXPECT_TRUE(near(kept->transform()->position(), world));
    EXPECT_TRUE(near(kept->transform()->lossyScale(), {2, 2, 2}));
    // False keeps the local position (1, 0, 0); the parent at (0, 3, 0) is neither turned nor
    // scaled, so the world position is (1, 3, 0).
    GameObject* local = Instantiate(child, other->transform(), false);
    EXPECT_TRUE(near(local->transform()->localPosition(), {1, 0, 0}));
    EXPECT_TRUE(near(local->transform()->position(), {1, 3, 0}));
}

TEST_F(SceneTest, ReplacingTheTransformKeepsTheHierarchy) {
    struct Rect : Transform {
        ENGINE_COMPONENT(Rect)
    public:
        float width = 0;
    };
    GameObject* p = GameObject::Create("p");
    GameObject* c = GameObject::Create("c");
    c->transform()->SetParent(p->transform());
    c->transform()->SetLocalPosition({1, 2, 3});
    // Adding a component derived from Transform takes the place of the present one and inherits
    // its parent, sibling position and local values. One transform is left afterwards, so pointers
    // taken before this call must not be used again.
    Rect* r = c->AddComponent<Rect>();
    EXPECT_EQ(c->transform(), r);
    EXPECT_EQ(r->parent(), p->transform());
    EXPECT_EQ(p->transform()->GetChild(0), r);
    EXPECT_FLOAT_EQ(r->localPosition().y, 2.0f);
    EXPECT_EQ(c->GetComponents<Transform>().size(), 1u);
}

TEST_F(SceneTest, MergingMovesTheRootsAndUnloadsTheSourceWithoutTouchingObjects) {
    ASSERT_TRUE(SceneManager::LoadScene("Level1", LoadSceneMode::Single));
    ASSERT_TRUE(SceneManager::LoadScene("Level2", LoadSceneMode::Additive));
    Scene level1 = SceneManager::GetSceneByName("Level1");
    Scene level2 = SceneManager::GetSceneByName("Level2");
    Ptr<GameObject> root(level1.GetRootGameObjects().at(0));
    GameObject* child = GameObject::Create("child");
    // A child shows that the whole hierarchy changes scene, not just its root.
    child->transform()->SetParent(root->transform());
    GameObject* keep = GameObject::Create("keep");
    Object::DontDestroyOnLoad(keep);
    Scene kept = keep->scene();
    int unloaded = 0;
    Delegate<void(Scene)> onUnloaded = [&](Scene) { ++unloaded; };
    SceneManager::sceneUnloaded().AddListener(onUnloaded);
    // Cleared after the loads, so that anything logged later can come only from the merge.
    g_events.clear();

    ASSERT_TRUE(SceneManager::MergeScenes(level1, level2));
    // The listener refers to a local counter, so it must be gone before the test returns.
    SceneManager::sceneUnloaded().RemoveListener(onUnloaded);

    EXPECT_FALSE(level1.IsValid());
    EXPECT_EQ(unloaded, 1);
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->activeInHierarchy());
    EXPECT_TRUE(g_events.empty()) << "no object woke or was enabled again";
    auto roots = level2.GetRootGameObjects();
    // The destination's own root comes first and the moved one is appended.
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->name(), "Level2Root");
    EXPECT_EQ(roots[1], root.get());
    EXPECT_EQ(root->scene(), level2);
    EXPECT_EQ(child->scene(), level2);
    EXPECT_EQ(child->transform()->parent(), root->transform());
    // The active source handed its role to the destination; the kept object stayed where it was.
    EXPECT_EQ(SceneManager::GetActiveScene(), level2);
    EXPECT_EQ(keep->scene(), kept);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(SceneTest, MergingIsRefusedUnlessBothScenesAreLoadedAndDifferent) {
    ASSERT_TRUE(SceneManager::LoadScene("Level1", LoadSceneMode::Single));
    ASSERT_TRUE(SceneManager::LoadScene("Level2", LoadSceneMode::Additive));
    Scene level1 = SceneManager::GetSceneByName("Level1");
    Scene level2 = SceneManager::GetSceneByName("Level2");
    GameObject* keep = GameObject::Create("keep");
    Object::DontDestroyOnLoad(keep);
    Scene kept = keep->scene();
    Scene gone = SceneManager::CreateScene("Gone");
    SceneManager::UnloadSceneAsync(gone);
    // Lets the unload of "Gone" finish. No frame runs after "Leaving" is unloaded, so it stays
    // half-way for the whole loop.
    Step();
    Scene leaving = SceneManager::CreateScene("Leaving");
    SceneManager::UnloadSceneAsync(leaving);  // still unloading until the next frame

    struct Case {
        const char* what;
        Scene source, destination;
    };
    // Level1 was loaded as the single scene and is active, so a merge wrongly carried out would
    // show in the active scene, the root counts or the kept object's scene.
    const Case cases[] = {
        {"same scene", level1, level1},
        {"no scene", Scene(), level2},
        {"unloaded source", gone, level2},
        {"unloaded destination", level1, gone},
        {"unloading source", leaving, level2},
        {"kept objects as source", kept, level2},
        {"kept objects as destination", level1, kept},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so an error logged by an earlier one cannot satisfy the check.
        log().Clear();
        EXPECT_FALSE(SceneManager::MergeScenes(c.source, c.destination)) << c.what;
        EXPECT_TRUE(log().Contains(LogType::Error, "Cannot merge scene")) << c.what;
        EXPECT_TRUE(level1.IsValid()) << c.what;
        EXPECT_EQ(level1.rootCount(), 1) << c.what;
        EXPECT_EQ(level2.rootCount(), 1) << c.what;
        EXPECT_EQ(keep->scene(), kept) << c.what;
        EXPECT_EQ(SceneManager::GetActiveScene(), level1) << c.what;
    }
}

}  // namespace
