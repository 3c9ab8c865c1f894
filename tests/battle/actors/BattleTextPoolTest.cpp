/*
 * Takes damage numbers from BattleTextPool, stores them back and clears the pool, watching how
 * often the template asset is loaded. GetText reuses a stored number if there is one and otherwise
 * copies the template, which is loaded once and kept; the counting layer can also pretend the
 * asset is missing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ActorContentSupport.h"
#include "battle/actors/BattleTextPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace {

// The catalog's asset access, counting what is loaded.
class CountingLayer : public battle_test::CatalogLayer {
public:
    engine::Object* LoadAsset(std::string_view key, const Acceptor& accept, std::string_view type) override {
        // Counted before the missing check, so a failed attempt counts as well.
        ++loads;
        return missing ? nullptr : CatalogLayer::LoadAsset(key, accept, type);
    }
    int loads = 0;
    bool missing = false;
};

class BattleTextPoolTest : public actors_test::ActorContentTest {
protected:
    void SetUp() override {
        ActorContentTest::SetUp();
        pool = BattleTextPool::Instance();
    }
    std::shared_ptr<Veltrane::IAssetLayer> MakeLayer() override {
        layer = std::make_shared<CountingLayer>();
        return layer;
    }
    std::shared_ptr<CountingLayer> layer;
    BattleTextPool* pool = nullptr;
};

TEST_F(BattleTextPoolTest, AnEmptyPoolMakesNumbersFromTheTemplateLoadedOnce) {
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(BattleTextPool::Instance(), pool);
    BattleDamageText* first = pool->GetText();
    ASSERT_NE(first, nullptr);
    BattleDamageText* second = pool->GetText();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(layer->loads, 1);
    for (BattleDamageText* t : {first, second}) {
        EXPECT_EQ(t->transform()->parent(), pool->transform());
        ASSERT_NE(t->text.get(), nullptr);
        EXPECT_EQ(t->text->gameObject(), t->gameObject());  // the copy's own text, not the template's
        EXPECT_FLOAT_EQ(t->offsetRange, 0.2f);
    }
}

TEST_F(BattleTextPoolTest, StoredNumbersComeBackLastFirstAndClearDestroysThem) {
    BattleDamageText* a = pool->GetText();
    BattleDamageText* b = pool->GetText();
    pool->Store(a);
    pool->Store(b);
    // a was stored before b, so b comes back first.
    EXPECT_EQ(pool->GetText(), b);
    EXPECT_EQ(b->gameObject()->name(), "xxxxxxxxxxxxx");
    EXPECT_EQ(pool->GetText(), a);
    EXPECT_EQ(layer->loads, 1);

    pool->Store(a);
    // These engine pointers turn false once their object is destroyed, which a raw pointer could
    // not show.
    engine::Ptr<engine::GameObject> stored(a->gameObject());
    engine::Ptr<engine::GameObject> handedOut(b->gameObject());
    pool->Clear();
    // Clear destroys only what is stored; b was handed out and is left to its holder. The step
    // gives the destruction a frame to take effect.
    Step();
    EXPECT_TRUE(pool->pool.empty());
    EXPECT_FALSE(stored);
    EXPECT_TRUE(handedOut);

    // A stored number destroyed meanwhile is skipped, never handed out.
    pool->Store(b);
    engine::Object::DestroyImmediate(b->gameObject());
    BattleDamageText* fresh = pool->GetText();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(pool->pool.empty());
}

TEST_F(BattleTextPoolTest, WithoutTheTemplateThereIsNoNumber) {
    // Set before the first GetText, because a template already loaded would be kept and no load
    // would fail.
    layer->missing = true;
    EXPECT_EQ(pool->GetText(), nullptr);
    EXPECT_TRUE(
        log().Contains(engine::LogType::Error, "Damage number template not found:Effect/BattleDamageText"));
}

}  // namespace
