/*
 * Sends one event of each of three kinds to the desktop attribution component, then reads its log
 * file back to check the fields and to make sure that neither the app id nor the push token
 * reached the file or the runtime's log.
 */
#include "engine/core/GameObject.h"
#include "services/attribution/DesktopAttribution.h"
#include "tests/services/ServiceTestRuntime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace services {
namespace {

TEST(DesktopAttributionTest, EachEventIsOneJsonLineAndNoCredentialIsWritten) {
    constexpr const char* kAppId = "app-5d0c2a7b";
    constexpr const char* kPushToken = "fcm-token-8e1f44c2a9";
    test::ServiceTestRuntime run;
    auto& attribution = engine::GameObject::Create("Services").AddComponent<DesktopAttribution>();
    attribution._appId = kAppId;
    attribution.CustomEvent("tmyyf", {{"current_level", "5"}});
    attribution.Revenue("zwnef", 40.0, 0, "GemPack_2 marketID7");
    // Sending a token is still logged as an event, but the line may say only that it happened, not
    // what the token was.
    attribution.SetPushToken(kPushToken);

    const std::filesystem::path path = run.saveFolder() / DesktopAttribution::kLogFile;
    const std::vector<std::string> lines = test::Lines(path);
    ASSERT_EQ(lines.size(), 3u);
    std::vector<nlohmann::json> events;
    for (const std::string& line : lines) {
        // Exceptions are off, so a line that fails to parse becomes a discarded value; that is not
        // an object, and the next assertion stops on it.
        events.push_back(nlohmann::json::parse(line, nullptr, false));
        ASSERT_TRUE(events.back().is_object()) << line;
        EXPECT_TRUE(events.back().contains("time"));
    }
    EXPECT_EQ(events[0]["kind"], "custom");
    EXPECT_EQ(events[0]["identifier"], "tmyyf");
    EXPECT_EQ(events[0]["attributes"]["current_level"], "5");
    EXPECT_EQ(events[1]["kind"], "revenue");
    EXPECT_EQ(events[1]["amount"], 40.0);
    EXPECT_EQ(events[1]["orderId"], "GemPack_2 marketID7");
    EXPECT_EQ(events[2]["kind"], "pushToken");

    const std::string file = test::ReadFile(path);
    // The app id is set on the component and never passed to a call, so finding it would mean the
    // component wrote it by itself.
    for (const char* secret : {kAppId, kPushToken}) {
        EXPECT_EQ(file.find(secret), std::string::npos);
        EXPECT_FALSE(run.runtime().LogContains(secret));
    }
}

}  // namespace
}  // namespace services
