/*
 * Checks the cache's bookkeeping: each Insert takes a key, a value and a cost, and older entries
 * leave once the costs exceed the budget given to the constructor.
 */
#include "engine/text/LruCache.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(LruCacheTest, ForgetsTheLeastRecentlyUsedFirst) {
    LruCache<std::string, int> cache(3);
    cache.Insert("a", 1, 1);
    cache.Insert("b", 2, 1);
    cache.Insert("c", 3, 1);
    // A successful Find counts as a use, which is why "b" and not "a" has to make room for "d".
    ASSERT_NE(cache.Find("a"), nullptr);  // "b" is now the oldest
    cache.Insert("d", 4, 1);
    EXPECT_EQ(cache.Find("b"), nullptr);
    EXPECT_EQ(*cache.Find("a"), 1);
    EXPECT_EQ(*cache.Find("c"), 3);
    EXPECT_EQ(*cache.Find("d"), 4);
    EXPECT_EQ(cache.evictions(), 1u);
}

TEST(LruCacheTest, CostsStayWithinTheBudget) {
    LruCache<int, std::string> cache(10);
    // Costs run 1, 2, 3, 4 and repeat, 250 in all against a budget of 10, so entries must keep
    // leaving.
    for (int i = 0; i < 100; ++i) {
        cache.Insert(i, std::to_string(i), static_cast<std::size_t>(1 + i % 4));
        ASSERT_LE(cache.cost(), cache.budget());
    }
    EXPECT_NE(cache.Find(99), nullptr);
}

TEST(LruCacheTest, ReplacingAKeyReplacesItsCost) {
    LruCache<int, int> cache(10);
    cache.Insert(1, 1, 6);
    cache.Insert(1, 2, 3);
    EXPECT_EQ(cache.size(), 1u);
    // Adding the new cost without taking off the old one would give 9, which still fits the
    // budget, so only this check would show it.
    EXPECT_EQ(cache.cost(), 3u);
    EXPECT_EQ(*cache.Find(1), 2);
    EXPECT_EQ(cache.evictions(), 0u);
}

TEST(LruCacheTest, AnEntryAboveTheBudgetStaysAloneUntilTheNextInsert) {
    LruCache<int, int> cache(4);
    cache.Insert(1, 1, 2);
    // Insert returns a reference to the stored value, so an entry of cost 9 in a budget of 4 must
    // survive its own insertion. The reference is read before the next Insert removes that entry.
    int& big = cache.Insert(2, 2, 9);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(big, 2);
    cache.Insert(3, 3, 1);
    EXPECT_EQ(cache.Find(2), nullptr);
    EXPECT_EQ(cache.cost(), 1u);
}

}  // namespace
}  // namespace engine
