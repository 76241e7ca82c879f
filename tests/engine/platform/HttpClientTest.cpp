/*
 * Drives the HTTP client against a loopback server and checks what callers get back. A request is
 * started through the static Http call, the runtime's frames poll it, and its callback runs inside
 * a later frame, so a test has to pump frames before it can look at an answer. The fixture helpers
 * record each answer with its frame number. Successes, refusals, timeouts, oversized bodies,
 * redirects and cancelled requests are covered, as is a runtime with no client installed.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Http.h"
#include "engine/platform/HttpClient.h"
#include "tests/support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

namespace engine {
namespace {

using Reply = test::LoopbackHttpServer::Reply;

// One request's answer and the frame it came in.
struct Answer {
    // Empty until the callback has run, which tells a request still pending from one that failed
    // with status 0.
    std::optional<HttpResponse> response;
    // Starts below the frame counts the tests compare with, so an answer that never came cannot
    // pass for a late one.
    std::int64_t frame = -1;
};

Reply Status(int status, std::string body) {
    Reply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

class HttpClientTest : public ::testing::Test {
protected:
    // Keeps the answer in `answer`, which must outlive the request.
    void Get(const std::string& url, Answer& answer, float timeoutSeconds = 5.0f) {
        // The callback runs within a frame, so the count read there is the frame that delivered
        // the answer.
        Http::Get(url, Action<const HttpResponse&>::Of([this, &answer](const HttpResponse& response) {
                      answer.response = response;
                      answer.frame = runtime_.time().frameCount;
                  }),
                  timeoutSeconds);
    }

    // Frames until `done` holds. The wall-clock bound only keeps a broken client from hanging
    // the suite; no test depends on how long a request takes.
    bool FramesUntil(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // The condition is tested before a frame is run, so one that already holds costs no frame.
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            runtime_.Frame(1.0f / 60.0f);
            // Frames are simulated time but the sockets need real time; the short sleep gives the
            // transfer a chance to move on.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    HttpResponse Fetch(const std::string& url, float timeoutSeconds = 5.0f) {
        Answer answer;
        Get(url, answer, timeoutSeconds);
        EXPECT_TRUE(FramesUntil([&answer] { return answer.response.has_value(); })) << url;
        // After a timeout the check above has already failed the test; a default response lets the
        // caller's own checks run without reading an empty optional.
        return answer.response.value_or(HttpResponse{});
    }

    // The client is created through runtime_, so runtime_ has to stay declared before client_,
    // which only refers to the module handed over to it.
    Runtime runtime_;
    HttpClient& client_ = runtime_.AddModule(std::make_unique<HttpClient>());
    test::LoopbackHttpServer server_;
};

TEST_F(HttpClientTest, ConcurrentRepliesReachTheirOwnCallersInALaterFrame) {
    // The length is given because the first byte is NUL: built from the bare literal, the string
    // would end there and hold nothing.
    std::string binary("\x00\xff\xfe{\"not json", 11);
    struct Case {
        std::string path;
        Reply reply;
        bool ok;
    };
    const std::vector<Case> cases = {
        {"/ok", Status(200, R"({"datetime":"2026-12-24T10:00:00+03:30"})"), true},
        {"/empty", Status(204, ""), true},
        {"/garbage", Status(200, binary), true},
        {"/missing", Status(404, "not here"), false},
        {"/broken", Status(500, "server error"), false},
        {"/unavailable", Status(503, ""), false},
    };
    // Sized once and not grown afterwards, because the callbacks hold references to the elements
    // and a reallocation would leave them dangling.
    std::vector<Answer> answers(cases.size());
    // Taken before the first request and compared strictly, so an answer delivered in this same
    // frame fails the test.
    const std::int64_t askedIn = runtime_.time().frameCount;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        server_.Route(cases[i].path, cases[i].reply);
        Get(server_.Url(cases[i].path), answers[i]);
        EXPECT_FALSE(answers[i].response) << "never answered inside the call";
    }
    // No frame runs until all the requests have been made, so they overlap and a mixed-up reply
    // would show. The assertion is fatal because the loop below dereferences each response.
    ASSERT_TRUE(FramesUntil([&answers] {
        return std::all_of(answers.begin(), answers.end(), [](const Answer& a) { return a.response.has_value(); });
    }));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const HttpResponse& response = *answers[i].response;
        SCOPED_TRACE(cases[i].path);
        EXPECT_EQ(response.ok, cases[i].ok);
        EXPECT_EQ(response.status, cases[i].reply.status);
        EXPECT_EQ(response.body, cases[i].reply.body) << "an error page is kept too";
        // The error text is empty exactly when the request succeeded: the 204 has none, while the
        // 503 has one although its body is as empty.
        EXPECT_EQ(response.error.empty(), cases[i].ok);
        EXPECT_GT(answers[i].frame, askedIn);
    }
    EXPECT_EQ(client_.InFlight(), 0u);
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAddressesAreFetched) {
    server_.Route("/ok", Status(200, "fine"));
    // The refused addresses that use this point at a live route, so if one were fetched after all
    // the hit counter would show it.
    const std::string hostAndPath = "127.0.0.1:" + std::to_string(server_.port()) + "/ok";
    const std::string scheme = "only http:// and https://";
    // Each pair is an address and a text its error must contain. The NUL address is built with an
    // explicit length; cut at the NUL it would read as the valid /ok address, so it has to be
    // refused as a whole.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"ftp://" + hostAndPath, scheme},
        {"file:///etc/passwd", scheme},
        {"gopher://" + hostAndPath, scheme},
        {hostAndPath, scheme},
        {"", scheme},
        {"javascript:alert(1)", scheme},
        {"httpx://" + hostAndPath, scheme},
        {"http://" + hostAndPath + std::string("\0/x", 3), "NUL"},
    };
    for (const auto& [url, why] : refused) {
        SCOPED_TRACE(url);
        const HttpResponse response = Fetch(url);
        EXPECT_FALSE(response.ok);
        // Status 0 means that no HTTP reply was received.
        EXPECT_EQ(response.status, 0);
        EXPECT_TRUE(response.body.empty());
        EXPECT_NE(response.error.find(why), std::string::npos) << response.error;
    }
    // Must be read before the next fetch, which does reach the route and raises the count.
    EXPECT_EQ(server_.Hits("/ok"), 0) << "a refused address never reaches the network";
    EXPECT_TRUE(Fetch("HTTP://" + hostAndPath).ok) << "the scheme is not case-sensitive";
}

// Pins the delivery order of refusals, which need no network. If the first answer comes in frame
// 5, the request made inside its callback is answered in frame 6, neither at once nor later in the
// same poll.
TEST_F(HttpClientTest, ARefusalComesInTheNextFrameAndOneAskedFromAnAnswerInTheFrameAfter) {
    Answer first;
    Answer second;
    Http::Get("ftp://example.invalid/", Action<const HttpResponse&>::Of([&](const HttpResponse& response) {
                  first.response = response;
                  first.frame = runtime_.time().frameCount;
                  Get("ftp://example.invalid/again", second);
                  EXPECT_FALSE(second.response);
              }));
    EXPECT_FALSE(first.response);
    runtime_.Frame(1.0f / 60.0f);
    ASSERT_TRUE(first.response);
    EXPECT_FALSE(second.response) << "an answer asked for during a poll waits for the next one";
    runtime_.Frame(1.0f / 60.0f);
    ASSERT_TRUE(second.response);
    EXPECT_EQ(second.frame, first.frame + 1);
}

TEST_F(HttpClientTest, ASlowReplyPastTheTimeoutFailsWithoutAStatus) {
    Reply slow = Status(200, "late");
    // Far longer than the 0.2 second timeout, so the timeout is what ends the request.
    slow.delaySeconds = 30.0;
    server_.Route("/slow", slow);
    const HttpResponse response = Fetch(server_.Url("/slow"), 0.2f);
    EXPECT_FALSE(response.ok);
    EXPECT_EQ(response.status, 0);
    EXPECT_TRUE(response.body.empty());
    EXPECT_NE(response.error.find("no reply within"), std::string::npos) << response.error;
}

TEST_F(HttpClientTest, ARefusedConnectionAndACutOffReplyFail) {
    // Starting a server and letting it go again yields a port that could be bound a moment ago and
    // now has no listener, without fixing a port number.
    int closedPort = 0;
    {
        test::LoopbackHttpServer gone;
        closedPort = gone.port();
    }
    const HttpResponse refused = Fetch("http://127.0.0.1:" + std::to_string(closedPort) + "/");
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.status, 0);
    EXPECT_FALSE(refused.error.empty());

    // Here the connection succeeds and the status is sent, but the reply is broken off, so success
    // cannot be judged by the status alone.
    Reply cut = Status(200, "");
    cut.cutOff = true;
    server_.Route("/cut", cut);
    const HttpResponse cutOff = Fetch(server_.Url("/cut"));
    EXPECT_FALSE(cutOff.ok) << "a 200 whose body never came is not a success";
    EXPECT_TRUE(cutOff.body.empty());
    EXPECT_FALSE(cutOff.error.empty());
}

TEST_F(HttpClientTest, ABodyPastTheCapFailsWhetherOrNotItsLengthIsAnnounced) {
    // The two bodies differ by one byte, which pins the cap as inclusive: kMaxBodyBytes is
    // accepted and one more is refused.
    const std::string atCap(HttpClient::kMaxBodyBytes, 'x');
    const std::string pastCap(HttpClient::kMaxBodyBytes + 1, 'x');
    // A chunked reply carries no Content-Length, so its size is known only as the bytes arrive.
    // The cap has to hold on that path as well as when the length comes first.
    for (bool chunked : {false, true}) {
        SCOPED_TRACE(chunked ? "chunked" : "with a length");
        Reply fits = Status(200, atCap);
        fits.chunked = chunked;
        Reply tooBig = Status(200, pastCap);
        tooBig.chunked = chunked;
        server_.Route("/fits", fits);
        server_.Route("/big", tooBig);

        const HttpResponse kept = Fetch(server_.Url("/fits"));
        EXPECT_TRUE(kept.ok) << kept.error;
        EXPECT_EQ(kept.body.size(), atCap.size());

        const HttpResponse refused = Fetch(server_.Url("/big"));
        EXPECT_FALSE(refused.ok);
        // What had arrived before the cap was passed is dropped, not handed over as a shortened
        // body.
        EXPECT_TRUE(refused.body.empty());
        EXPECT_NE(refused.error.find("larger than"), std::string::npos) << refused.error;
    }
}

TEST_F(HttpClientTest, RedirectsAreFollowedToHttpOnlyAndNotForever) {
    // Builds a 302 reply. The targets are relative paths on the same server, apart from the file
    // address, which leaves HTTP altogether.
    auto redirect = [](std::string to) {
        Reply reply = Status(302, "");
        reply.headers.emplace_back("Location", std::move(to));
        return reply;
    };
    server_.Route("/target", Status(200, "arrived"));
    server_.Route("/moved", redirect("/target"));
    server_.Route("/loop", redirect("/loop"));
    server_.Route("/to-file", redirect("file:///etc/passwd"));

    const HttpResponse moved = Fetch(server_.Url("/moved"));
    EXPECT_TRUE(moved.ok) << moved.error;
    EXPECT_EQ(moved.body, "arrived");

    const HttpResponse loop = Fetch(server_.Url("/loop"));
    EXPECT_FALSE(loop.ok);
    // The first request counts as a hit too, so following kMaxRedirects redirects gives at most
    // kMaxRedirects + 1.
    EXPECT_LE(server_.Hits("/loop"), HttpClient::kMaxRedirects + 1);

    const HttpResponse toFile = Fetch(server_.Url("/to-file"));
    EXPECT_FALSE(toFile.ok);
    // An account file would normally contain "root:", so its absence shows that the redirect
    // target was not read into the body.
    EXPECT_EQ(toFile.body.find("root:"), std::string::npos);
}

TEST_F(HttpClientTest, ARequestWhoseTargetWasDestroyedIsCancelledUnanswered) {
    Reply slow = Status(200, "late");
    slow.delaySeconds = 30.0;
    server_.Route("/slow", slow);
    GameObject& waiter = GameObject::Create("Waiter");
    bool called = false;
    // Keyed ties the callback to the waiter object, so the request loses its purpose when that
    // object is destroyed.
    Http::Get(server_.Url("/slow"), Action<const HttpResponse&>::Keyed(&waiter, 1, [&called](const HttpResponse&) {
                  called = true;
              }));
    // Runs one frame first so that the request is under way, as the count of 1 confirms, before
    // its target goes.
    runtime_.Frame(1.0f / 60.0f);
    EXPECT_EQ(client_.InFlight(), 1u);
    Destroy(waiter);
    // The object is released at the end of this frame; the next poll lets the request go.
    runtime_.Frame(1.0f / 60.0f);
    runtime_.Frame(1.0f / 60.0f);
    EXPECT_EQ(client_.InFlight(), 0u);
    EXPECT_FALSE(called);
}

// The server and the flag live outside the inner block, so they outlast the runtime and a late
// callback would still have a valid flag to set.
TEST(HttpClientLifetimeTest, RequestsInFlightAreCancelledWithTheRuntime) {
    test::LoopbackHttpServer server;
    Reply slow = Status(200, "late");
    slow.delaySeconds = 30.0;
    server.Route("/slow", slow);
    bool called = false;
    {
        Runtime runtime;
        runtime.AddModule(std::make_unique<HttpClient>());
        for (int i = 0; i < 3; ++i) {
            Http::Get(server.Url("/slow"), Action<const HttpResponse&>::Of([&called](const HttpResponse&) { called = true; }));
        }
        runtime.Frame(1.0f / 60.0f);
        // No frame follows this call, so its refusal is still waiting when the runtime ends. It
        // must be dropped like the three slow transfers.
        Http::Get("ftp://refused.invalid/", Action<const HttpResponse&>::Of([&called](const HttpResponse&) { called = true; }));
    }
    EXPECT_FALSE(called);
}

// The address is well formed, so the failure comes from the missing client and not from the
// address check. It still follows the usual order: nothing inside the call, then the answer in the
// next frame.
TEST(HttpWithoutClientTest, FailsInTheNextFrameWithALogLine) {
    Runtime runtime;
    std::optional<HttpResponse> answer;
    Http::Get("http://127.0.0.1:1/", Action<const HttpResponse&>::Of([&answer](const HttpResponse& response) {
                  answer = response;
              }));
    EXPECT_FALSE(answer);
    EXPECT_TRUE(runtime.LogContains("no HTTP client is installed"));
    runtime.Frame(1.0f / 60.0f);
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->ok);
    EXPECT_FALSE(answer->error.empty());
}

}  // namespace
}  // namespace engine
