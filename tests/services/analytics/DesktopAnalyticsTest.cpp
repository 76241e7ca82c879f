/*
 * Checks an analytics component that appends each event as a JSON line to a file in the save
 * folder, and gives out remote values from a JSON configuration once a delay has run out. The
 * fixture supplies a runtime with a save folder, and its tests read the log back from disk instead
 * of asking the component. Two tests stand outside the fixture because they need another setup:
 * one builds a data folder for each case, the other runs with no save folder.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/SettingsModule.h"
#include "services/analytics/DesktopAnalytics.h"
#include "tests/services/ServiceTestRuntime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace services {
namespace {

// The first test searches the written file and the runtime's log for these two texts, so no event
// sent there may contain them.
constexpr const char* kGameKey = "gk-2c41f0e9d7";
constexpr const char* kSecretKey = "sk-91aa6b03fe";

class DesktopAnalyticsTest : public ::testing::Test {
protected:
    // Sets both keys before the caller can initialize or send, so the search for them covers
    // everything the component writes. The component belongs to its game object; callers only
    // borrow the reference.
    DesktopAnalytics& MakeAnalytics() {
        auto& analytics = engine::GameObject::Create("Services").AddComponent<DesktopAnalytics>();
        analytics._gameKey = kGameKey;
        analytics._secretKey = kSecretKey;
        return analytics;
    }

    std::filesystem::path LogPath() const { return run_.saveFolder() / DesktopAnalytics::kLogFile; }

    test::ServiceTestRuntime run_;
};

TEST_F(DesktopAnalyticsTest, EachEventIsOneJsonLineWithItsTimeAndNoSecret) {
    DesktopAnalytics& analytics = MakeAnalytics();
    analytics.Initialize();
    analytics.DesignEvent("General:LevelUp_2");
    analytics.DesignEvent("Powerups:Shake:UsedLevel", 4);
    // A raw line break would split this record and make eight lines of seven. The byte 0xff is not
    // valid UTF-8, which nlohmann's dump refuses with an exception by default, so the writer has
    // to handle it for the line to parse.
    analytics.DesignEvent("Odd \"name\"\nwith a break and \xff invalid bytes");
    analytics.ProgressionEvent(ProgressionStatus::Complete, "Tutorial_3_Drop_Compelete");
    analytics.ResourceEvent(ResourceFlow::Source, "Coin", 12.5f, "Reward", "LevelUpReward");
    analytics.BusinessEvent("USD", 4, "Shop Item", "GemPack_2", "GemPack");
    analytics.AdEvent(AdAction::RewardReceived, AdType::RewardedVideo, "Tapsell", "unit-7");

    const std::vector<std::string> lines = test::Lines(LogPath());
    ASSERT_EQ(lines.size(), 7u);
    // ordered_json keeps the keys in the order they were written. Plain json sorts them, and
    // begin() would then give "kind" for a design event even if "time" came first in the file.
    std::vector<nlohmann::ordered_json> events;
    for (const std::string& line : lines) {
        // With exceptions turned off, a bad line gives a discarded value, and the assertion below
        // can print the line.
        auto event = nlohmann::ordered_json::parse(line, nullptr, false);
        ASSERT_FALSE(event.is_discarded()) << line;
        ASSERT_TRUE(event.is_object());
        EXPECT_EQ(event.begin().key(), "time");
        EXPECT_TRUE(event["time"].get<std::string>().ends_with("Z"));
        events.push_back(std::move(event));
    }
    EXPECT_EQ(events[0]["kind"], "design");
    EXPECT_EQ(events[0]["name"], "General:LevelUp_2");
    // An event sent without a number has no "value" key at all, so a reader can tell it from an
    // event whose value is 0.
    EXPECT_FALSE(events[0].contains("value"));
    EXPECT_EQ(events[1]["value"], 4.0);
    EXPECT_EQ(events[3]["kind"], "progression");
    EXPECT_EQ(events[3]["status"], "Complete");
    EXPECT_EQ(events[4]["flow"], "Source");
    // 12.5 is exact in binary, so the float passed in equals this double; a value such as 0.1f
    // would not.
    EXPECT_EQ(events[4]["amount"], 12.5);
    EXPECT_EQ(events[5]["cartType"], "GemPack");
    EXPECT_EQ(events[6]["action"], "RewardReceived");
    EXPECT_EQ(events[6]["adType"], "RewardedVideo");

    // Searches the raw text rather than the parsed events, so a key is found under whatever field
    // it was written.
    const std::string file = test::ReadFile(LogPath());
    for (const char* secret : {kGameKey, kSecretKey}) {
        EXPECT_EQ(file.find(secret), std::string::npos);
        for (const auto& entry : run_.runtime().RecentLog()) EXPECT_EQ(entry.line.find(secret), std::string::npos);
    }
}

TEST_F(DesktopAnalyticsTest, EventsAreAppendedToWhatEarlierRunsWrote) {
    const std::string earlier = R"({"time":"2026-12-23T08:00:00.000Z","kind":"design","name":"Earlier"})";
    // The unnamed stream closes at the end of this statement, so the line is on disk before the
    // component opens the same file.
    std::ofstream(LogPath()) << earlier << '\n';
    // Initialize is not called here: it governs the remote values, while events are logged without
    // it.
    MakeAnalytics().DesignEvent("Later");
    const std::vector<std::string> lines = test::Lines(LogPath());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], earlier);
    EXPECT_NE(lines[1].find("Later"), std::string::npos);
}

TEST_F(DesktopAnalyticsTest, RemoteValuesAreReadableOnlyOnceTheDelayHasPassedSinceTheFirstInitialize) {
    DesktopAnalytics& analytics = MakeAnalytics();
    analytics._remoteConfigDelay = 0.5f;
    run_.Frames(3);
    EXPECT_FALSE(analytics.IsRemoteConfigsReady()) << "not before Initialize";

    analytics.Initialize();
    run_.RunFor(0.25);
    // 0.25 + 0.2 = 0.45 s is still short of the 0.5 s delay, and the next 0.1 s makes 0.55 s. Had
    // this call restarted the wait, only 0.3 s would have counted by then and the values would not
    // be ready.
    analytics.Initialize();
    run_.RunFor(0.2);
    EXPECT_FALSE(analytics.IsRemoteConfigsReady());
    // During the wait a configured key gives no value, just as an unknown key does later. A caller
    // has to ask IsRemoteConfigsReady to tell the two apart.
    EXPECT_FALSE(analytics.GetRemoteConfigsValue("RequierdVer"));

    run_.RunFor(0.1);
    ASSERT_TRUE(analytics.IsRemoteConfigsReady()) << "a second Initialize does not start the wait again";
    EXPECT_EQ(analytics.GetRemoteConfigsValue("RequierdVer"), "0.1.0");
    for (const char* network : {"Deema", "Tapsell", "Admob", "Appodeal"}) {
        EXPECT_TRUE(analytics.GetRemoteConfigsValue(network)) << network;
    }
    EXPECT_FALSE(analytics.GetRemoteConfigsValue("NoSuchKey"));
}

TEST(DesktopAnalyticsConfigTest, AMissingOrBrokenConfigurationIsLoggedEmptyAndReady) {
    struct Case {
        const char* name;
        // Empty means that no file is written, which differs from a file with unusable content.
        std::optional<std::string> text;
        std::map<std::string, std::string> kept;
    };
    // The last case shows that entries are judged one by one: the number 2 is dropped, while
    // "Admob" beside it keeps its text.
    const std::vector<Case> cases = {
        {"missing", std::nullopt, {}},
        {"not JSON", "{\"RequierdVer\": \"0.1", {}},
        {"not an object", "[\"RequierdVer\", \"0.1.0\"]", {}},
        {"a value that is not text", R"({"RequierdVer": 2, "Admob": "1"})", {{"Admob", "1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::test::TempFolder data;
        if (c.text) {
            std::filesystem::create_directories(data.path() / "config");
            std::ofstream(data.path() / "config" / "RemoteConfig.json") << *c.text;
        }
        test::ServiceTestRuntime run(data.path());
        auto& analytics = engine::GameObject::Create("Services").AddComponent<DesktopAnalytics>();
        analytics._remoteConfigDelay = 0.0f;
        // With a delay of zero the component is ready when this call returns; no frame runs before
        // the check. A broken configuration must not hold readiness back, or code waiting for it
        // would never go on.
        analytics.Initialize();
        EXPECT_TRUE(analytics.IsRemoteConfigsReady());
        EXPECT_FALSE(analytics.GetRemoteConfigsValue("RequierdVer"));
        for (const auto& [key, value] : c.kept) EXPECT_EQ(analytics.GetRemoteConfigsValue(key), value);
        EXPECT_TRUE(run.runtime().LogContains("RemoteConfig"));
    }
}

TEST(DesktopAnalyticsMemoryTest, ARunWithoutASaveFolderWritesNoFileAndSaysSoOnce) {
    engine::Runtime runtime;
    runtime.AddModule(std::make_unique<engine::SettingsModule>(std::make_unique<engine::MemorySettingsStore>()));
    auto& analytics = engine::GameObject::Create("Services").AddComponent<DesktopAnalytics>();
    analytics.DesignEvent("General:LevelUp_2");
    analytics.DesignEvent("General:LevelUp_3");
    // The in-memory settings store leaves the runtime without a save folder. Two events are lost
    // but one message is logged, so a long run does not flood the log.
    EXPECT_EQ(runtime.LogCount("no save folder"), 1u);
}

}  // namespace
}  // namespace services
