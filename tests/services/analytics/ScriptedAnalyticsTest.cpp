#include "engine/core/GameObject.h"
#include "services/analytics/ScriptedAnalytics.h"
#include "tests/services/ServiceTestRuntime.h"

#include <gtest/gtest.h>

namespace services {
namespace {

TEST(ScriptedAnalyticsTest, ReadinessAndValuesPlayAsScripted) {
    test::ServiceTestRuntime run;
    auto& analytics = engine::GameObject::Create("Services").AddComponent<ScriptedAnalytics>();
    analytics.SetRemoteValue("RequierdVer", "2.0");
    analytics.SetRemoteValue("Admob", "1");
    analytics.RemoveRemoteValue("Admob");
    analytics.ScriptReadyAfter(1.0);

    EXPECT_FALSE(analytics.IsRemoteConfigsReady());
    analytics.Initialize();
    run.RunFor(0.9);
    // 0.9 s is short of the scripted 1.0 s; the next 0.2 s makes 1.1 s and passes it.
    EXPECT_FALSE(analytics.GetRemoteConfigsValue("RequierdVer"));
    run.RunFor(0.2);
    EXPECT_EQ(analytics.GetRemoteConfigsValue("RequierdVer"), "2.0");
    EXPECT_FALSE(analytics.GetRemoteConfigsValue("Admob"));

    // The component is ready by now, so this also shows that a new script followed by Initialize
    // takes readiness back.
    analytics.ScriptNeverReady();
    analytics.Initialize();
    EXPECT_FALSE(analytics.IsRemoteConfigsReady());
    EXPECT_EQ(analytics.initializeCalls(), 2);
}

TEST(ScriptedAnalyticsTest, RecordsEventsAsTheDesktopLogWritesThem) {
    test::ServiceTestRuntime run;
    auto& analytics = engine::GameObject::Create("Services").AddComponent<ScriptedAnalytics>();
    analytics.DesignEvent("General:LevelUp_4");
    analytics.ProgressionEvent(ProgressionStatus::Start, "Tutorial_1_Tap_Start");
    analytics.DesignEvent("Rozerov:CoinGained", 250);
    // Lists design events only, in the order sent; the progression event between them appears in
    // events() alone.
    EXPECT_EQ(analytics.DesignEventNames(), (std::vector<std::string>{"General:LevelUp_4", "Rozerov:CoinGained"}));
    ASSERT_EQ(analytics.events().size(), 3u);
    EXPECT_EQ(analytics.events()[1]["status"], "Start");
    EXPECT_EQ(analytics.events()[2]["value"], 250.0);
    EXPECT_FALSE(std::filesystem::exists(run.saveFolder() / "analytics.log"));
}

}  // namespace
}  // namespace services
