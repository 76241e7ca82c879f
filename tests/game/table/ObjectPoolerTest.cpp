/*
 * Checks the coin pool by what a caller can observe: the pointer SpawnFromPool returns, the order
 * QueueOf reports, the number of children under the holder, and the list of objects on the table.
 * The pools are filled before each test, so five objects exist before the first spawn. Collecting
 * a coin is just SetActive(false) on it; the tests make no other call to give it back, and expect
 * both the rotation and the table list to follow. The table list is reached through a static
 * member of the pooler, not through the fixture's own pointer.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/table/Droppable.h"
#include "game/table/ObjectPooler.h"
#include "game/table/PowerUpCoin.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace game::test {
namespace {

// A pooler of three silver coins and two power-up coins, on bare templates (no physics).
class ObjectPoolerTest : public ::testing::Test {
protected:
    void SetUp() override {
        holder = &engine::GameObject::Create("Coins");
        pooler = &engine::GameObject::Create("ObjectPooler").AddComponent<ObjectPooler>();
        pooler->_objectsHolder = holder;
        // Holder and pools have to be in place before InitializePools, which makes the 3 + 2
        // objects as children of the holder.
        pooler->_pools = {{ObjectType::SilverCoin, &Template<Droppable>("SilverCoin", ObjectType::SilverCoin), 3},
                          {ObjectType::PowerUpCoin, &Template<PowerUpCoin>("PowerUpCoin", ObjectType::PowerUpCoin), 2}};
        pooler->InitializePools();
    }

    template <class T>
    static engine::GameObject& Template(const char* name, ObjectType kind) {
        engine::GameObject& prefab = engine::GameObject::Create(name);
        // A template must not count as a coin on the table; the tests expect the list to be empty
        // until something is spawned.
        prefab.SetActive(false);
        prefab.AddComponent<T>(kind);
        return prefab;
    }

    // The x value marks a spawn, so a test can tell an object left where it was from one moved to
    // a new pose. The result is null when the pooler refuses.
    engine::GameObject* Spawn(float x, ObjectType kind = ObjectType::SilverCoin) {
        return pooler->SpawnFromPool(PooledObjectProperties(kind, {x, 0.0f, 0.0f}, {1, 0, 0, 0}));
    }
    // Counts both kinds, on the table or not, so it rises only when the pooler makes a new object
    // and stays put on reuse.
    std::size_t Made() const { return holder->children().size(); }
    static std::size_t OnTable() { return (*ObjectPooler::RuntimeDroppableData)->size(); }

    engine::Runtime runtime;
    engine::GameObject* holder = nullptr;
    ObjectPooler* pooler = nullptr;
};

TEST_F(ObjectPoolerTest, HandsOutInRotationAndGrowsByOneWhenTheOldestIsStillOnTheTable) {
    ASSERT_EQ(Made(), 5u);
    engine::GameObject* first = Spawn(1);
    engine::GameObject* second = Spawn(2);
    engine::GameObject* third = Spawn(3);
    EXPECT_EQ(pooler->QueueOf(ObjectType::SilverCoin), (std::vector<engine::GameObject*>{first, second, third}));

    engine::GameObject* fourth = Spawn(4);
    EXPECT_EQ(Made(), 6u) << "the fourth coin is a new object";
    EXPECT_TRUE(first->activeSelf()) << "the oldest stays on the table";
    EXPECT_FLOAT_EQ(first->transform().position().x, 1.0f);
    // The first coin has dropped out of the rotation and the new one has taken a place at the
    // back, so the queue still has three entries while four coins are on the table.
    EXPECT_EQ(pooler->QueueOf(ObjectType::SilverCoin), (std::vector<engine::GameObject*>{second, third, fourth}));
    EXPECT_EQ(OnTable(), 4u);
}

TEST_F(ObjectPoolerTest, AnObjectThatLeftTheRotationComesBackOnceCollected) {
    engine::GameObject* first = Spawn(1);
    Spawn(2);
    Spawn(3);
    Spawn(4);
    first->SetActive(false);
    // Switching the coin off puts it back at the end, so the queue grows from three to four:
    // second, third, fourth, first.
    const auto queue = pooler->QueueOf(ObjectType::SilverCoin);
    EXPECT_EQ(queue.size(), 4u);
    EXPECT_EQ(queue.back(), first);

    // Taking everything off and filling the table again reuses every object made so far.
    for (const RuntimeDroppableData& entry : DroppableDataList(**ObjectPooler::RuntimeDroppableData)) {
        // The loop walks a copy of the list, because switching an object off removes its entry
        // from the real one, which must not change under a running iteration.
        entry.GameObject->SetActive(false);
    }
    for (int i = 0; i < 4; ++i) Spawn(static_cast<float>(10 + i));
    // Four silver coins, all reused, plus the two untouched power-up coins make six.
    EXPECT_EQ(Made(), 6u) << "no object is lost to the pool";
    EXPECT_EQ(OnTable(), 4u);
}

TEST_F(ObjectPoolerTest, ACollectedObjectAtTheFrontIsReusedAtItsNewPose) {
    engine::GameObject* first = Spawn(1);
    Spawn(2);
    Spawn(3);
    first->SetActive(false);
    EXPECT_EQ(OnTable(), 2u) << "a collected object leaves the list of active table objects";
    engine::GameObject* again = Spawn(7);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_FLOAT_EQ(again->transform().position().x, 7.0f);
    EXPECT_EQ(Made(), 5u);
    EXPECT_EQ(OnTable(), 3u);
}

// However many a saved layout or a burst of spawns asks for, the pool stops at its cap, well
// below what the physics world can hold, and says so once.
TEST_F(ObjectPoolerTest, StopsMakingObjectsAtItsCap) {
    // Nothing is collected here, so no coin can be reused. The cap counts both kinds, which leaves
    // kMaxObjects - 2 silver coins; of the kMaxObjects + 10 requests the last 12 return null.
    std::size_t spawned = 0;
    for (int i = 0; i < ObjectPooler::kMaxObjects + 10; ++i) {
        if (Spawn(static_cast<float>(i))) ++spawned;
    }
    EXPECT_EQ(Made(), static_cast<std::size_t>(ObjectPooler::kMaxObjects));
    EXPECT_EQ(spawned, static_cast<std::size_t>(ObjectPooler::kMaxObjects) - 2) << "two are power-up coins";
    EXPECT_EQ(runtime.LogCount("objects made, the most the table may hold"), 1u);
}

TEST_F(ObjectPoolerTest, AKindWithoutAPoolIsRefusedWithAWarning) {
    EXPECT_EQ(Spawn(1, ObjectType::GiantCoin), nullptr);
    EXPECT_TRUE(runtime.LogContains("pool with tag GiantCoin Doesn't exist"));
    EXPECT_EQ(OnTable(), 0u);
}

TEST_F(ObjectPoolerTest, ThePowerUpOverloadTakesAPowerUpCoinSetUpForItsType) {
    engine::GameObject* token = pooler->SpawnFromPool(
        PooledObjectProperties(ObjectType::PowerUpCoin, {0, 0, 0}, {1, 0, 0, 0}), PowerUpType::CoinTower);
    ASSERT_NE(token, nullptr);
    EXPECT_EQ(token->GetComponent<PowerUpCoin>()->_type, PowerUpType::CoinTower);
    const DroppableDataList& active = **ObjectPooler::RuntimeDroppableData;
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active.front().Type, ObjectType::PowerUpCoin);
}

}  // namespace
}  // namespace game::test
