#include "StartupSession.h"
#include "tests/support/LoopbackHttpServer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Settings.h"
#include "engine/ui/UiTestDriver.h"
#include "game/startup/MainLoadingManager.h"
#include "game/startup/Network.h"

#include <gtest/gtest.h>

#include <string>

namespace game::test {
namespace {

using Server = ::test::LoopbackHttpServer;

std::string Reply(const std::string& currentDateTime) {
    return R"({"$id":"1","currentDateTime":")" + currentDateTime + R"(","utcOffset":"-05:00:00"})";
}

Server::Reply Answer(std::string body, int status = 200) {
    Server::Reply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

Server::Reply Html() {
    Server::Reply reply = Answer("<html><body>Service Unavailable</body></html>");
    reply.contentType = "text/html";
    return reply;
}

Server::Reply CutOff() {
    Server::Reply reply = Answer(std::string(4096, 'x'));
    reply.cutOff = true;
    return reply;
}

Server::Reply Slow(double seconds) {
    Server::Reply reply = Answer(Reply("2021-03-04T23:59"));
    reply.delaySeconds = seconds;
    return reply;
}

// The clock alone: the Network component over the real HTTP client, on the game's runtime.
class NetworkClockTest : public ::testing::Test {
protected:
    Network& MakeNetwork(const std::string& path, float timeout = 10.0f) {
        engine::GameObject& object = engine::GameObject::Create("Network");
        object.SetActive(false);
        Network& network = object.AddComponent<Network>();
        network._worldClockApiAddress = server_.Url(path);
        network._requestTimeoutSeconds = timeout;
        network.OnLoaded().Add(engine::Action<>::Keyed(this, 0, [this] { ++loaded_; }));
        object.SetActive(true);
        return network;
    }
    std::string Now(Network& network) { return network.CurrentTime().ToText(); }

    Server server_;
    StartupSession game_;
    int loaded_ = 0;
};

// 2021-03-04T23:59-05:00 is 23:59:00 on 4 March as written; 70 s later the clock reads
// 00:00:10 on 5 March.
TEST_F(NetworkClockTest, TheClockIsTheReplyPlusTheRealTimeSinceIt) {
    server_.Route("/now", Answer(Reply("2021-03-04T23:59-05:00")));
    Network& network = MakeNetwork("/now");
    ASSERT_TRUE(game_.RunUntil([this] { return loaded_ == 1; }, 10.0));
    EXPECT_EQ(Now(network), "2021-03-04T23:59:00Z");
    EXPECT_EQ(Network::Source(), Network::ClockSource::Server);
    EXPECT_TRUE(game_.LogContains("current time : 2021-03-04T23:59:00Z"));
    game_.Run(70.0);
    EXPECT_EQ(Now(network), "2021-03-05T00:00:10Z");
}

// A later reply starts the count again from its own moment: the running time before it is
// not added a second time.
TEST_F(NetworkClockTest, ALaterReplyDoesNotAddTheRunningTimeAgain) {
    server_.Route("/now", Answer(Reply("2021-03-04T23:59-05:00")));
    Network& network = MakeNetwork("/now");
    ASSERT_TRUE(game_.RunUntil([this] { return loaded_ == 1; }, 10.0));
    game_.Run(120.0);
    server_.Route("/now", Answer(Reply("2021-03-05T00:01Z")));
    network.ForceLoad();
    ASSERT_TRUE(game_.RunUntil([this] { return loaded_ == 2; }, 10.0));
    const std::string now = Now(network);
    EXPECT_GE(now, "2021-03-05T00:01:00Z");
    EXPECT_LT(now, "2021-03-05T00:01:05Z");
}

// Every reply that cannot give a time logs why and brings the retry dialogue; its button
// asks again, and a good reply then loads the clock.
TEST(NetworkRetryTest, EmptyHtmlWrongShapeErrorsAndSlowRepliesGoToTheRetryDialogue) {
    Server server;
    const std::pair<const char*, Server::Reply> replies[] = {
        {"empty", Answer("")},
        {"html", Html()},
        {"shape", Answer(R"({"datetime": "2021-03-04T23:59:00"})")},
        {"error", Answer(Reply("2021-03-04T23:59"), 503)},
        {"cut", CutOff()},
    };
    for (const auto& [name, reply] : replies) {
        SCOPED_TRACE(name);
        const std::string path = std::string("/") + name;
        server.Route(path, reply);
        GameConfig config = StartupSession::Config();
        config.clockUrl = server.Url(path);
        StartupSession game(config);
        engine::Settings::SetString("Language", "English");
        game.Start();
        const auto retryShown = [&game] {
            const auto dialogue = game.Dump()["ui"]["dialogue"];
            return dialogue.is_object() && dialogue["message_key"] == "dialog_popup_network_error_message";
        };
        ASSERT_TRUE(game.RunUntil(retryShown, 20.0));
        EXPECT_EQ(Network::Source(), Network::ClockSource::None);
        EXPECT_TRUE(game.Dump()["clock"]["now"].is_null()) << "no time before the clock has one";

        server.Route(path, Answer(Reply("2021-03-04T23:59")));
        game.Run(1.0);
        EXPECT_TRUE(MainLoadingManager::Loading()) << "no play without the clock";
        ASSERT_TRUE(engine::UiTestDriver::Click("Popups/Dialogue/Panel/Buttons/Confirm"));
        ASSERT_TRUE(game.RunUntilPlaying());
        EXPECT_TRUE(game.LogContains("time on error"));
        EXPECT_EQ(game.Dump()["clock"]["lastReply"], "2021-03-04T23:59:00Z");
    }
}

// A reply slower than the request's time-out is a failure like any other; asking again
// with the service back loads the clock.
TEST_F(NetworkClockTest, AReplySlowerThanTheTimeOutFailsAndTheNextAskLoads) {
    server_.Route("/slow", Slow(2.0));
    Network& network = MakeNetwork("/slow", 0.3f);
    EXPECT_FALSE(game_.RunUntil([this] { return loaded_ > 0; }, 30.0));
    EXPECT_EQ(Network::Source(), Network::ClockSource::None);
    server_.Route("/slow", Answer(Reply("2021-03-04T23:59")));
    network.ForceLoad();
    ASSERT_TRUE(game_.RunUntil([this] { return loaded_ > 0; }, 10.0));
    EXPECT_EQ(Now(network), "2021-03-04T23:59:00Z");
}

// Without an address the device clock stands in, said once, and the clock loads at once.
TEST(NetworkDeviceClockTest, WithoutAnAddressTheDeviceClockStandsInAndLoadsAtOnce) {
    StartupSession game;
    engine::Settings::SetString("Language", "English");
    game.Start();
    game.Run(0.1);
    EXPECT_EQ(Network::Source(), Network::ClockSource::Device);
    ASSERT_TRUE(game.RunUntilPlaying());
    EXPECT_EQ(game.session().runtime().LogCount("the device clock stands in"), 1u);
    EXPECT_TRUE(game.Dump()["clock"]["address"].is_null());
}

// --clock-url gives the run its own address over the scene's.
TEST(NetworkDeviceClockTest, TheRunsAddressReplacesTheScenes) {
    Server server;
    server.Route("/clock", Answer(Reply("2030-01-02T03:04")));
    GameConfig config = StartupSession::Config();
    config.clockUrl = server.Url("/clock");
    StartupSession game(config);
    engine::Settings::SetString("Language", "English");
    game.Start();
    ASSERT_TRUE(game.RunUntilPlaying());
    const auto clock = game.Dump()["clock"];
    EXPECT_EQ(clock["source"], "server");
    EXPECT_EQ(clock["lastReply"], "2030-01-02T03:04:00Z");
    EXPECT_EQ(clock["address"], server.Url("/clock"));
    EXPECT_EQ(server.Hits("/clock"), 1);
}

}  // namespace
}  // namespace game::test
