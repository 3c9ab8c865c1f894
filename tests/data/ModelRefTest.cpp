#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/ModelRef.h"
#include "data/ModelsFixture.h"

namespace modelstest {
namespace {

struct Base {
    virtual ~Base() = default;
    int32_t value = 7;
};
struct Derived : Base {};

TEST(ModelRefTest, ReachesTheNeighbourWithoutKeepingIt) {
    auto owner = std::make_shared<Derived>();
    ModelRef<Base> ref = owner;
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->value, 7);
    EXPECT_EQ(ref, owner);
    EXPECT_EQ(owner.use_count(), 1) << "the reference took no share";
    const std::shared_ptr<Base> shared = ref;
    EXPECT_EQ(shared.get(), owner.get());

    std::weak_ptr<Derived> watch = owner;
    owner.reset();
    EXPECT_FALSE(watch.expired()) << "the share handed out keeps it";
    ref = shared;
    EXPECT_TRUE(ref);
    ModelRef<Base> empty;
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty, nullptr);
}

TEST(ModelRefTest, ReadsAsNullOnceTheOwnerLetsGo) {
    auto owner = std::make_shared<Derived>();
    ModelRef<Base> ref = owner;
    owner.reset();
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(ref.lock(), nullptr);
}

// The models reach one another (the proxy its models, each model the proxy, the hub and its neighbours);
// none of that may keep a set alive once its owners let it go, whatever runs the start-up or ends it.
class ModelSetLifetimeTest : public ModelsTest {
protected:
    std::vector<std::weak_ptr<void>> Watch() const {
        return {common, hub,     activeProxy, battle, product, sevenDays,
                daily,  fighter, gem,         talent, equip,   power};
    }
    void LetGo() {
        UnregisterModels();
        common.reset();
        hub.reset();
        proxy.reset();
        activeProxy.reset();
        battle.reset();
        product.reset();
        sevenDays.reset();
        daily.reset();
        fighter.reset();
        gem.reset();
        talent.reset();
        equip.reset();
        power.reset();
    }
};

TEST_F(ModelSetLifetimeTest, ASetGoesWithItsOwnersTwiceOver) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        StartModels();
        // A change the proxy raises and the fighter model hears.
        activeProxy->onItemDataChanged().Invoke(255);
        const auto watched = Watch();
        LetGo();
        for (size_t i = 0; i < watched.size(); ++i) EXPECT_TRUE(watched[i].expired()) << "model " << i;
    }
}

// The proxy no longer dies with the models it serves: a model that goes first takes its listener along, so
// a later change reaches nothing that is gone (the address sanitizer build reports it otherwise).
TEST_F(ModelSetLifetimeTest, AProxyThatOutlivesTheFighterModelRaisesToNoneGone) {
    StartModels();
    const std::shared_ptr<AbstractModelProxy> kept = activeProxy;
    const std::weak_ptr<FighterModel> gone = fighter;
    FighterModel::Unregister();
    fighter.reset();
    ASSERT_TRUE(gone.expired());
    kept->onItemDataChanged().Invoke(255);
    EXPECT_EQ(kept->onItemDataChanged().Count(), 0u);
}

}  // namespace
}  // namespace modelstest
