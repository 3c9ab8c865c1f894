/*
 * Checks two ways of reaching a shared object: a registry that keeps one instance per battle id,
 * and a singleton that is found in the scene or made on first use. Registry tests register objects
 * under ids and look them up again, including after destruction. Singleton tests follow one
 * instance through creation, duplication, destruction and application quit, the last across
 * several engines in turn.
 */
#include <gtest/gtest.h>

#include <memory>

#include "battle/core/MulticoreMono.h"
#include "battle/core/SingletonMono.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {

class Updater : public MulticoreMono<Updater> {
    ENGINE_COMPONENT(Updater)
};

class Service : public MulticoreObject<Service> {};

class Timer : public SingletonMono<Timer> {
    ENGINE_COMPONENT(Timer)
public:
    // Shows that creation through instance() runs DoAwake exactly once.
    int awakes = 0;

protected:
    void DoAwake() override { ++awakes; }
};

class MulticoreMonoTest : public testsupport::EngineTest {
protected:
    static Updater* Make(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<Updater>();
    }
};

TEST_F(MulticoreMonoTest, EachBattleIdAnswersItsOwnInstance) {
    Updater* first = Make("first");
    Updater* second = Make("second");
    MulticoreMono<Updater>::Register(101, first);
    MulticoreMono<Updater>::Register(102, second);
    // Registering also writes the id into the instance, so it can tell which battle it belongs to.
    EXPECT_EQ(first->coreId(), 101);
    EXPECT_EQ(MulticoreMono<Updater>::Instance(101), first);
    EXPECT_EQ(MulticoreMono<Updater>::Instance(102), second);
    // A later registration under an id replaces the earlier one.
    Updater* third = Make("third");
    MulticoreMono<Updater>::Register(101, third);
    EXPECT_EQ(MulticoreMono<Updater>::Instance(101), third);
    EXPECT_EQ(MulticoreMono<Updater>::Instance(102), second);
}

TEST_F(MulticoreMonoTest, ADestroyedInstanceAnswersNoneAndANeverRegisteredIdFails) {
    Updater* gone = Make("gone");
    MulticoreMono<Updater>::Register(201, gone);
    engine::Object::DestroyImmediate(gone->gameObject());
    // The order of these checks matters. Has reports false but leaves the dead entry in place, and
    // the first Instance call answers null and drops it, so that the second one throws.
    EXPECT_FALSE(MulticoreMono<Updater>::Has(201));
    EXPECT_EQ(MulticoreMono<Updater>::Instance(201), nullptr);
    // The dead entry was dropped: the id now counts as never registered.
    EXPECT_THROW(MulticoreMono<Updater>::Instance(201), engine::KeyNotFoundException);
    EXPECT_THROW(MulticoreMono<Updater>::Instance(299), engine::KeyNotFoundException);
}

TEST_F(MulticoreMonoTest, ServiceObjectsRegisterTheSameWay) {
    auto a = std::make_shared<Service>();
    auto b = std::make_shared<Service>();
    MulticoreObject<Service>::Register(7, a);
    MulticoreObject<Service>::Register(8, b);
    EXPECT_EQ(a->coreId(), 7);
    // Registration takes a shared pointer, while the look-up answers the raw pointer to the same
    // object.
    EXPECT_EQ(MulticoreObject<Service>::Instance(8), b.get());
    EXPECT_THROW(MulticoreObject<Service>::Instance(9), engine::KeyNotFoundException);
}

TEST_F(MulticoreMonoTest, TheSingletonIsMadeOnceAndNotRemadeAfterItsDestruction) {
    Timer* made = Timer::instance();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(log().Contains("Created Timer"));
    EXPECT_EQ(made->awakes, 1);
    EXPECT_EQ(Timer::instance(), made);
    // A second one destroys itself.
    engine::Ptr<engine::GameObject> extra = engine::GameObject::Create("extra");
    extra->AddComponent<Timer>();
    Step();
    EXPECT_EQ(extra.get(), nullptr);
    engine::Object::DestroyImmediate(made->gameObject());
    // Null here means that a destroyed singleton is not quietly replaced while the same engine
    // runs.
    EXPECT_EQ(Timer::instance(), nullptr);
}

TEST_F(MulticoreMonoTest, TheSingletonFoundInTheSceneIsTheOneAnswered) {
    Timer* placed = engine::GameObject::Create("placed")->AddComponent<Timer>();
    EXPECT_EQ(Timer::instance(), placed);
    // The missing message shows that the placed component was adopted and no second one was made.
    EXPECT_FALSE(log().Contains("Created Timer"));
}

// A quit answers none for the rest of its run only: the next engine (a restarted host, the next test) finds
// or makes its singleton again, with no reset by hand.
TEST(SingletonMonoRunTest, AQuitOrADestroyedInstanceEndsWithItsEngine) {
    // This test uses no fixture, because it must build and end its engines itself. Each block
    // destroys its engine before the next one starts, so a quit or destroyed state that outlived
    // its engine would make the following instance() call answer null.
    engine::LogCapture log(true);
    {
        engine::Engine quitting;
        ASSERT_NE(Timer::instance(), nullptr);
        quitting.SendApplicationQuit();
        EXPECT_EQ(Timer::instance(), nullptr);
    }
    {
        engine::Engine destroying;
        Timer* made = Timer::instance();
        ASSERT_NE(made, nullptr);
        engine::Object::DestroyImmediate(made->gameObject());
        EXPECT_EQ(Timer::instance(), nullptr);
    }
    engine::Engine next;
    Timer* placed = engine::GameObject::Create("placed")->AddComponent<Timer>();
    EXPECT_EQ(Timer::instance(), placed);
}

}  // namespace
