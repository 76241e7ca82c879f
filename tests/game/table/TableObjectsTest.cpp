/*
 * Calls the collision, collect and trigger handlers of the table's coins directly, without loading
 * the game scene, and checks what they announce. The fixture supplies a bare runtime, a counting
 * sound component and the event channels. A test creates its objects, wires the channels into
 * their fields by hand, calls a handler and then reads the sound counts or what its listeners
 * recorded. Wiring has to come before the handler call, since the handlers announce through those
 * fields. Simulated time matters only for the side effect's timeout, so that test alone runs the
 * clock.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/foundation/GameEvent.h"
#include "game/foundation/IntArrayGameEvent.h"
#include "game/foundation/IntGameEvent.h"
#include "game/table/Coin.h"
#include "game/table/CollectableCoin.h"
#include "game/table/PowerUpCoin.h"
#include "game/table/SideTableVisualCollider.h"
#include "tests/game/table/CountingSounds.h"

#include <gtest/gtest.h>

#include <vector>

namespace game::test {
namespace {

class TableObjectsTest : public ::testing::Test {
protected:
    CountingSounds& Sounds() { return sounds; }

    // Fills in the relative velocity and leaves the rest of the collision at its defaults, so a
    // handler tested with it may depend on nothing else.
    static engine::Collision Hit(const glm::vec3& relativeVelocity) {
        engine::Collision collision;
        collision.relativeVelocity = relativeVelocity;
        return collision;
    }

    // Members are initialised in declaration order, so the runtime already exists when the next
    // initialiser creates the sound object. It is also destroyed last, after the events below.
    engine::Runtime runtime;
    CountingSounds& sounds = engine::GameObject::Create("Sound").AddComponent<CountingSounds>();
    GameEvent tableShake{"TableShakeEvent"};
    IntGameEvent collect{"CollectEvent"};
    IntGameEvent powerUpCollect{"PowerUpCollectEvent"};
    GameEvent collectableCoinCollect{"CollectableCoinCollectEvent"};
};

// The cases separate the sum of magnitudes from other measures. The first adds up to 3 + 2 + 0.5 =
// 5.5, while its signed sum is 1.5 and its length about 3.6, so either of those would miss the
// impact.
TEST_F(TableObjectsTest, AContactIsAnImpactWhenItsAbsoluteVelocityComponentsAddUpToMoreThanFive) {
    struct Case {
        glm::vec3 relativeVelocity;
        bool impact;
    };
    const Case cases[] = {
        {{3.0f, -2.0f, 0.5f}, true},   // 5.5
        {{2.0f, -2.0f, 1.0f}, false},  // exactly 5
        {{0.0f, -5.01f, 0.0f}, true},
        {{-1.0f, -1.0f, -1.0f}, false},
    };
    auto& coin = engine::GameObject::Create("Coin").AddComponent<Coin>(ObjectType::SilverCoin);
    // A running total, because one coin and one sound counter serve every case; a contact that is
    // no impact must leave the count where it was.
    int expected = 0;
    for (const Case& c : cases) {
        coin.OnCollisionEnter(Hit(c.relativeVelocity));
        if (c.impact) ++expected;
        EXPECT_EQ(Sounds().PlayedCount(SoundEffectType::DropCoin), expected)
            << c.relativeVelocity.x << ", " << c.relativeVelocity.y << ", " << c.relativeVelocity.z;
    }
}

TEST_F(TableObjectsTest, AGiantCoinShakesTheTableOnItsFirstImpactOnly) {
    int shakes = 0;
    tableShake.RegisterFunction(engine::Action<>::Of([&shakes] { ++shakes; }));
    auto& giant = engine::GameObject::Create("GiantCoin").AddComponent<Coin>(ObjectType::GiantCoin);
    giant._shakeTheTableWhenDropped = true;
    giant._tableShake = tableShake;

    // Nine units on one axis exceed the threshold of five, so both calls count as impacts and only
    // the coin's own first-impact flag can hold back the second shake.
    giant.OnCollisionEnter(Hit({0.0f, -9.0f, 0.0f}));
    giant.OnCollisionEnter(Hit({0.0f, -9.0f, 0.0f}));
    EXPECT_EQ(shakes, 1);
    EXPECT_TRUE(giant.FirstImpact);
    EXPECT_EQ(Sounds().PlayedCount(SoundEffectType::Powerup_GiantCoin), 1);
    EXPECT_EQ(Sounds().PlayedCount(SoundEffectType::DropCoin), 2) << "every impact plays the drop sound";

    // A restored coin is spawned with FirstImpact set: it never shakes.
    auto& restored = engine::GameObject::Create("Restored").AddComponent<Coin>(ObjectType::GiantCoin);
    restored._shakeTheTableWhenDropped = true;
    restored._tableShake = tableShake;
    // Set by hand before the contact, as the flag is what suppresses the shake; the coin is
    // otherwise configured like the first one.
    restored.FirstImpact = true;
    restored.OnCollisionEnter(Hit({0.0f, -9.0f, 0.0f}));
    EXPECT_EQ(shakes, 1);
}

TEST_F(TableObjectsTest, EachVariantAnnouncesItsWinOnItsOwnChannelOnly) {
    std::vector<int> collected;
    std::vector<int> powerUps;
    int collectableCoins = 0;
    collect.RegisterFunction(engine::Action<int>::Of([&collected](int kind) { collected.push_back(kind); }));
    powerUpCollect.RegisterFunction(engine::Action<int>::Of([&powerUps](int type) { powerUps.push_back(type); }));
    collectableCoinCollect.RegisterFunction(engine::Action<>::Of([&collectableCoins] { ++collectableCoins; }));

    auto& golden = engine::GameObject::Create("GoldenCoin").AddComponent<Coin>(ObjectType::GoldenCoin);
    auto& token = engine::GameObject::Create("PowerUpCoin").AddComponent<PowerUpCoin>(ObjectType::PowerUpCoin);
    auto& prize = engine::GameObject::Create("CollectableCoin").AddComponent<CollectableCoin>(ObjectType::CollectableCoin);
    // All three share the common channel, so a power-up or collectable coin that announced itself
    // there as well would add an entry to `collected` and fail the comparison.
    for (Droppable* droppable : std::initializer_list<Droppable*>{&golden, &token, &prize}) {
        droppable->_collectEvent = collect;
    }
    token._onPowerUpCollectEvent = powerUpCollect;
    // The type chosen here is the number the power-up channel must carry, not the coin's
    // ObjectType.
    token.SetupPowerUpCoin(PowerUpType::SideWalls);
    prize._onCollectableCoinCollect = collectableCoinCollect;

    golden.OnCollect();
    token.OnCollect();
    prize.OnCollect();
    EXPECT_EQ(collected, (std::vector<int>{static_cast<int>(ObjectType::GoldenCoin)}));
    EXPECT_EQ(powerUps, (std::vector<int>{static_cast<int>(PowerUpType::SideWalls)}));
    EXPECT_EQ(collectableCoins, 1);
}

TEST_F(TableObjectsTest, ASecondLossRestartsTheSideEffect) {
    runtime.AddModule(std::make_unique<engine::PhysicsWorld>());
    engine::GameObject& coin = engine::GameObject::Create("SilverCoin");
    engine::GameObject& collider = engine::GameObject::Create("Collider", &coin);
    // The tag sits on the child that carries the shape, not on the coin itself, and it is the
    // child's shape that is handed to the trigger.
    collider.SetTag(Droppable::kColliderTag);
    auto& shape = collider.AddComponent<engine::BoxCollider>();
    engine::GameObject& trigger = engine::GameObject::Create("EffectTrigger");
    engine::GameObject& burst = engine::GameObject::Create("FireBurst", &trigger);
    burst.SetActive(false);
    auto& effect = trigger.AddComponent<SideTableVisualCollider>();
    effect._visualEffect = burst;

    effect.OnTriggerEnter(shape);
    EXPECT_TRUE(burst.activeSelf());
    // The second loss comes at 1.5 s. At 3.4 s a timeout counted from the first loss would have
    // passed at 2.0 s, while the second loss is only 1.9 s old. Another 0.3 s makes it 2.2 s old,
    // and the burst must be off.
    runtime.RunFor(1.5, 0.1f);
    effect.OnTriggerEnter(shape);
    runtime.RunFor(1.9, 0.1f);
    EXPECT_TRUE(burst.activeSelf()) << "2 s after the second loss, not the first";
    runtime.RunFor(0.3, 0.1f);
    EXPECT_FALSE(burst.activeSelf());
    EXPECT_EQ(Sounds().PlayedCount(SoundEffectType::Holes_FireBurst), 2);
}

}  // namespace
}  // namespace game::test
