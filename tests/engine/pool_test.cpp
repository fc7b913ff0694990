/*
 * Checks that a pool destroys in two stages: destroy() leaves the object readable, and a later
 * collection removes it. The collection comes from scene.step() for a registered pool, or from a
 * direct collect(). After it the old handle stays absent, even once its slot holds a new object.
 */
#include "engine/pool.h"

#include <gtest/gtest.h>

#include "engine/scene.h"

namespace {

struct Thing {
    int value = 0;
};

TEST(DeferredDestruction, DestroyedObjectStaysReadableUntilFrameEnd) {
    engine::Scene scene;
    engine::Pool<Thing> pool;
    // Registering is what lets scene.step() collect this pool; the test never calls collect()
    // itself.
    const engine::Subscription collecting = scene.registerPool(pool);
    std::vector<engine::Handle<Thing>> list{pool.create({7}), pool.create({8})};

    pool.destroy(list[0]);
    ASSERT_TRUE(pool.present(list[0]));
    EXPECT_EQ(pool.get(list[0])->value, 7);
    pool.get(list[0])->value = 9;  // its operations still run
    EXPECT_EQ(pool.get(list[0])->value, 9);
    EXPECT_EQ(list.size(), 2u);  // destruction changes no list that refers to it

    scene.step();
    EXPECT_FALSE(pool.present(list[0]));
    EXPECT_EQ(pool.get(list[0]), nullptr);
    EXPECT_TRUE(pool.present(list[1]));
}

TEST(DeferredDestruction, StaleHandleStaysAbsentWhenSlotIsReused) {
    engine::Pool<Thing> pool;
    auto old = pool.create({1});
    pool.destroy(old);
    pool.destroy(old);  // twice is harmless
    pool.collect();
    auto reused = pool.create({2});
    // Both handles have the same index, so present() must tell them apart by more than the slot.
    EXPECT_EQ(reused.index, old.index);
    EXPECT_FALSE(pool.present(old));
    EXPECT_EQ(pool.get(reused)->value, 2);
    EXPECT_FALSE(pool.present(engine::Handle<Thing>{}));
    // Two objects were created and one collected; the repeated destroy() must not lower the count
    // a second time.
    EXPECT_EQ(pool.liveCount(), 1u);
}

TEST(DeferredDestruction, ObjectsDoNotMoveWhilePoolGrows) {
    engine::Pool<Thing> pool;
    auto first = pool.create({1});
    Thing* address = pool.get(first);
    // Enough objects to make the pool grow while the pointer to the first is held.
    for (int i = 0; i < 10000; ++i) pool.create({i});
    EXPECT_EQ(pool.get(first), address);
}

}  // namespace
