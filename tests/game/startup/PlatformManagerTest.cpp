/*
 * Checks how PlatformManager compares dotted versions, decides whether the installed one is high
 * enough, and finds a store's link. The comparison takes plain strings, while the other two tests
 * first create a component and fill its fields, because the static calls they make answer from
 * that component's data.
 */
#include "game/startup/PlatformManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

namespace game {
namespace {

struct VersionCase {
    const char* installed;
    const char* required;
    int expected;
};

// Part by part as numbers, a missing part counting as 0.
TEST(PlatformManagerTest, VersionsCompareAsNumbersPartByPart) {
    // As numbers, 10 is above 9, so 1.10 beats 1.9, which a text comparison would reverse. Letters
    // after the digits do not count, so 1.2beta equals 1.2.
    const VersionCase cases[] = {
        {"1.2.3", "1.2.4", -1}, {"1.2.3", "1.2", 1},   {"1.10", "1.9", 1},    {"2.0", "1.2.3", 1},
        {"1.2", "1.2.0", 0},    {"1.9.9", "2", -1},    {"0.1.0", "0.1.0", 0}, {"1.2.3", "", 1},
        {"", "0.0.1", -1},      {"1.2beta", "1.2", 0}, {"10", "9.99", 1},
    };
    for (const VersionCase& c : cases) {
        EXPECT_EQ(PlatformManager::CompareVersions(c.installed, c.required), c.expected)
            << c.installed << " against " << c.required;
    }
}

TEST(PlatformManagerTest, TheInstalledVersionPassesOnlyWhenAtLeastTheRequiredOne) {
    engine::Runtime runtime;
    PlatformManager& platform = engine::GameObject::Create("Platform").AddComponent<PlatformManager>();
    platform._applicationVersion = "1.2.3";
    EXPECT_FALSE(PlatformManager::CompareApplicationVersion("1.2.4"));
    EXPECT_TRUE(PlatformManager::CompareApplicationVersion("1.2"));
    EXPECT_TRUE(runtime.LogContains("Current version : 1.2.3 - Required Version : 1.2"));
}

TEST(PlatformManagerTest, AStoreLinkIsTheFirstListedForThatStore) {
    engine::Runtime runtime;
    PlatformManager& platform = engine::GameObject::Create("Platform").AddComponent<PlatformManager>();
    platform._storesData = {{TargetPlatform::GooglePlay, "play"}, {TargetPlatform::CafeBazaar, "bazaar"},
                            {TargetPlatform::CafeBazaar, "second"}};
    EXPECT_EQ(PlatformManager::GetStoreLink(TargetPlatform::CafeBazaar), "bazaar");
    // Only the GooglePlay entry is left, so a store without an entry gives nullopt rather than an
    // empty link.
    platform._storesData.resize(1);
    EXPECT_EQ(PlatformManager::GetStoreLink(TargetPlatform::CafeBazaar), std::nullopt);
}

}  // namespace
}  // namespace game
