/*
 * Runs the country lookup through a real HTTP request to a local server, then checks which of the
 * two callbacks fired and what the static IsPlayerInIran answers afterwards. The fixture's tests
 * route canned replies, point a checker's address at one of them, and let Check start the request
 * and step the game until a callback has counted itself. The last test needs neither server nor
 * session, as it passes zone names and offsets straight to the time zone rule.
 */
#include "StartupSession.h"
#include "tests/support/LoopbackHttpServer.h"

#include "engine/core/GameObject.h"
#include "game/startup/LocationChecker.h"

#include <gtest/gtest.h>

#include <string>

namespace game::test {
namespace {

// The check over the real HTTP client against a loopback geolocation service.
class LocationCheckerTest : public ::testing::Test {
protected:
    LocationChecker& MakeChecker(const std::string& path) {
        LocationChecker& checker = engine::GameObject::Create("LocationChecker").AddComponent<LocationChecker>();
        // An empty path leaves the address itself empty instead of pointing at the server's root.
        checker._geoDataApiAddress = path.empty() ? std::string() : server_.Url(path);
        return checker;
    }
    void Check(LocationChecker& checker) {
        checker.CheckIfLocationIsIran(engine::Action<>::Keyed(this, 0, [this] { ++checked_; }),
                                      engine::Action<>::Keyed(this, 1, [this] { ++failed_; }));
        // The limit is game time, about 600 frames. If neither callback comes, both counts stay 0
        // and the caller's expectations fail.
        game_.RunUntil([this] { return checked_ + failed_ > 0; }, 10.0);
    }
    void Route(const std::string& path, std::string body, int status = 200) {
        ::test::LoopbackHttpServer::Reply reply;
        reply.status = status;
        reply.body = std::move(body);
        server_.Route(path, reply);
    }

    ::test::LoopbackHttpServer server_;
    // Declared after server_, so it is destroyed first and the server outlives the game that calls
    // it.
    StartupSession game_;
    int checked_ = 0;
    int failed_ = 0;
};

TEST_F(LocationCheckerTest, TheCountryCodeIRIsIranWithoutAskingTheTimeZone) {
    Route("/json", R"({"status":"success","country":"Iran","countryCode":"IR","query":"5.1.2.3"})");
    LocationChecker& checker = MakeChecker("/json");
    Check(checker);
    EXPECT_EQ(checked_, 1);
    EXPECT_EQ(failed_, 0);
    EXPECT_TRUE(LocationChecker::IsPlayerInIran());
}

// Another country falls back to the device's zone, which is whatever this machine has.
TEST_F(LocationCheckerTest, AnotherCountryFallsBackToTheDeviceTimeZone) {
    Route("/json", R"({"status":"success","country":"Germany","countryCode":"DE","query":"5.1.2.3"})");
    LocationChecker& checker = MakeChecker("/json");
    Check(checker);
    EXPECT_EQ(checked_, 1);
    EXPECT_EQ(LocationChecker::IsPlayerInIran(), LocationChecker::CheckDeviceTimeZoneIsInIran());
}

TEST_F(LocationCheckerTest, EveryFailedLookupRunsTheFailureActionOnly) {
    Route("/fail", R"({"status":"fail","message":"reserved range"})");
    Route("/html", "<html>Too many requests</html>");
    Route("/error", "{}", 500);
    LocationChecker& checker = MakeChecker("");
    // /missing is never routed, and the empty string stands for a checker without an address.
    for (const char* path : {"/fail", "/html", "/error", "/missing", ""}) {
        SCOPED_TRACE(path);
        // Check stops waiting once the sum is above 0, so a count left from the previous path
        // would end the wait before the new reply.
        checked_ = failed_ = 0;
        checker._geoDataApiAddress = *path ? server_.Url(path) : std::string();
        Check(checker);
        EXPECT_EQ(checked_, 0);
        EXPECT_EQ(failed_, 1);
        EXPECT_FALSE(LocationChecker::IsPlayerInIran());
    }
}

TEST(TimeZoneTest, TheDaylightNameOrTheBaseOffsetTellsIran) {
    EXPECT_TRUE(LocationChecker::TimeZoneIsInIran("+0430", 0));
    EXPECT_TRUE(LocationChecker::TimeZoneIsInIran("Iran Daylight Time", 0));
    // 3 * 3600 + 30 * 60 is 12600 s, or +3:30, which is enough under any zone name.
    EXPECT_TRUE(LocationChecker::TimeZoneIsInIran("CEST", 3 * 3600 + 30 * 60));
    EXPECT_FALSE(LocationChecker::TimeZoneIsInIran("CEST", 3600));
    // The name +0330 does not count by itself, and 16200 s is not the base offset, so neither half
    // of the rule holds.
    EXPECT_FALSE(LocationChecker::TimeZoneIsInIran("+0330", 4 * 3600 + 30 * 60));
}

}  // namespace
}  // namespace game::test
