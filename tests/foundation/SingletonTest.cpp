/*
 * Tests a plain thread-safe singleton and three component singletons that differ in where their
 * object lives and whether it is hidden. Instance() returns the known object, searches for a
 * placed component or makes a new one, depending on the kind and on what exists. Singletons are
 * static state, so the plain ones are dropped by hand around their tests, while the end of an
 * engine clears what was made under it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "foundation/AllSceneSingletonSet.h"
#include "foundation/MonoSingleton.h"
#include "foundation/QuarnSingleton.h"
#include "foundation/Singleton.h"
#include "support/EngineFixture.h"

using engine::GameObject;

namespace {

// Atomic because the constructor that counts here is called from racing threads.
std::atomic<int> g_made{0};

class GuideLike : public Singleton<GuideLike> {
public:
    GuideLike() { ++g_made; }
};

TEST(SingletonTest, MadeOnceEvenUnderRacingThreads) {
    GuideLike::Destory();
    g_made = 0;
    std::vector<std::thread> threads;
    // Sized before the threads start, so each one writes its own element without a lock and the
    // vector never reallocates; the elements are read only after the joins.
    std::vector<std::shared_ptr<GuideLike>> seen(8);
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] { seen[static_cast<size_t>(i)] = GuideLike::Instance(); });
    for (auto& t : threads) t.join();
    EXPECT_EQ(g_made.load(), 1);
    for (const auto& p : seen) EXPECT_EQ(p, seen[0]);

    GuideLike::Destory();
    // seen still owns the old object, so its address cannot be reused and the comparison is
    // reliable.
    EXPECT_NE(GuideLike::Instance(), seen[0]);
    EXPECT_EQ(g_made.load(), 2);
    GuideLike::Destory();
}

int g_failures = 0;
class FailsOnce : public Singleton<FailsOnce> {
public:
    FailsOnce() {
        // The count goes up before the throw, so only the first construction after a reset to 0
        // fails.
        if (g_failures++ == 0) throw std::runtime_error("first construction fails");
    }
};

TEST(SingletonTest, AFailingConstructorLeavesTheInstanceUnset) {
    FailsOnce::Destory();
    g_failures = 0;
    EXPECT_THROW(FailsOnce::Instance(), std::runtime_error);
    EXPECT_NE(FailsOnce::Instance(), nullptr);  // the lock was released and the next try succeeds
    FailsOnce::Destory();
}

// Its object is moved to the DontDestroyOnLoad scene and listed in
// AllSceneSingletonSet::ddolObjects.
class Persistent : public QuarnSingleton<Persistent> {
    ENGINE_COMPONENT(Persistent)
};
// Hidden like the persistent kind, but it stays out of the DontDestroyOnLoad scene and out of the
// list.
class PerScene : public QuarnSceneSingleton<PerScene> {
    ENGINE_COMPONENT(PerScene)
};
class TugLike : public MonoSingleton<TugLike> {
    ENGINE_COMPONENT(TugLike)
};

class ComponentSingletonTest : public testsupport::EngineTest {};

// What one engine's singletons made is not the next engine's, with no reset by hand.
TEST(SingletonRunTest, TheNextEngineStartsWithoutTheLastOnesSingletons) {
    engine::LogCapture log(true);
    // Held outside the block so that the first engine's object stays alive and a new one cannot
    // get the same address.
    std::shared_ptr<GuideLike> shared;
    {
        engine::Engine first;
        shared = GuideLike::Instance();
        ASSERT_NE(Persistent::Instance(), nullptr);
        EXPECT_EQ(AllSceneSingletonSet::ddolObjects.size(), 1u);
    }
    // Checked before the next engine exists: the end of the first one emptied the list.
    EXPECT_TRUE(AllSceneSingletonSet::ddolObjects.empty());
    engine::Engine next;
    EXPECT_NE(GuideLike::Instance(), shared);
}

TEST_F(ComponentSingletonTest, MissingPersistentInstanceIsMadeOnOneHiddenObject) {
    Persistent* p = Persistent::Instance();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Persistent::Instance(), p);
    EXPECT_EQ(p->gameObject()->name(), "New Game Object");
    EXPECT_EQ(p->gameObject()->hideFlags(), engine::HideFlags::HideAndDontSave);
    EXPECT_EQ(p->gameObject()->scene().name(), "DontDestroyOnLoad");
    ASSERT_EQ(AllSceneSingletonSet::ddolObjects.size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<Persistent>().size(), 1u);

    PerScene* s = PerScene::Instance();
    EXPECT_EQ(s->gameObject()->hideFlags(), engine::HideFlags::HideAndDontSave);
    EXPECT_NE(s->gameObject()->scene().name(), "DontDestroyOnLoad");
    EXPECT_EQ(AllSceneSingletonSet::ddolObjects.size(), 1u);  // per-scene ones are not listed
}

TEST_F(ComponentSingletonTest, ADuplicateDestroysItselfAndClearsTheReference) {
    Persistent* first = GameObject::Create("first")->AddComponent<Persistent>();
    Persistent* second = GameObject::Create("second")->AddComponent<Persistent>();
    EXPECT_EQ(Persistent::Instance(), first);
    EXPECT_EQ(AllSceneSingletonSet::ddolObjects.size(), 2u);  // listed before the duplicate test
    EXPECT_TRUE(second->gameObject()->IsDestroyPending());

    Step();  // the duplicate goes at the end of the frame, and takes the reference with it
    // The list is not pruned when an object dies; its entry remains and reports the destruction.
    EXPECT_TRUE(AllSceneSingletonSet::ddolObjects[1].WasDestroyed());
    // The reference was cleared although it pointed to the survivor. Instance() searches before it
    // makes anything, so it returns `first` and the count stays at one.
    EXPECT_EQ(Persistent::Instance(), first);  // found again by search
    EXPECT_EQ(engine::FindObjectsOfType<Persistent>().size(), 1u);
}

TEST_F(ComponentSingletonTest, DestroyAllIsHarmlessWithDestroyedOrNoEntries) {
    AllSceneSingletonSet::DestroyAll();
    EXPECT_TRUE(AllSceneSingletonSet::ddolObjects.empty());

    Persistent* first = GameObject::Create("first")->AddComponent<Persistent>();
    GameObject::Create("dup")->AddComponent<Persistent>();
    Step();  // the duplicate is already gone
    AllSceneSingletonSet::DestroyAll();
    EXPECT_TRUE(AllSceneSingletonSet::ddolObjects.empty());
    // The list is empty already, but the object goes only with the next frame. The handle is taken
    // before that and reads as null afterwards, where a raw pointer would dangle.
    engine::Ptr<Persistent> handle(first);
    Step();
    EXPECT_EQ(handle, nullptr);
}

TEST_F(ComponentSingletonTest, FrameworkSingletonUsesABracketedVisibleObject) {
    TugLike* t = TugLike::Instance();
    EXPECT_EQ(t->gameObject()->name(), "[TugLike]");
    EXPECT_EQ(t->gameObject()->hideFlags(), engine::HideFlags::None);
    EXPECT_EQ(TugLike::Instance(), t);
    engine::Object::DestroyImmediate(t->gameObject());
    TugLike* again = TugLike::Instance();
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(engine::FindObjectsOfType<TugLike>().size(), 1u);
}

TEST_F(ComponentSingletonTest, AnExistingComponentIsFoundBeforeOneIsMade) {
    PerScene* placed = GameObject::Create("placed")->AddComponent<PerScene>();
    EXPECT_EQ(PerScene::Instance(), placed);
    // The framework kind searches first too, so a placed component keeps its own object name and
    // no bracketed object is needed.
    TugLike* tug = GameObject::Create("tug")->AddComponent<TugLike>();
    EXPECT_EQ(TugLike::Instance(), tug);
}

}  // namespace
