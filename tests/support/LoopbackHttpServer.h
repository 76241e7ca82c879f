#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace test {

// An HTTP server for tests on 127.0.0.1 and a free port, answering GETs from its own threads
// with the reply set for each path (the query is ignored). A path without a route answers
// 404. Routes may be set or replaced while it runs. Delayed replies are cut short when the
// server stops, so a test that timed out on a slow route does not wait for it.
class LoopbackHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "text/plain";
        // Extra headers, e.g. {"Location", "/elsewhere"} for a redirect.
        std::vector<std::pair<std::string, std::string>> headers;
        // Sends the body in chunks with no length announced.
        bool chunked = false;
        // Real time before the reply is sent.
        double delaySeconds = 0.0;
        // Sends the status line and headers of a long body, then closes the connection
        // without sending any of it: a reply cut off by the server or the network.
        bool cutOff = false;
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    void Route(std::string_view path, Reply reply);
    // "http://127.0.0.1:<port><path>".
    std::string Url(std::string_view path) const;
    int port() const { return port_; }
    // GETs that reached `path` so far.
    int Hits(std::string_view path) const;

private:
    // The reply for `path`, counting the hit.
    Reply Take(const std::string& path);
    // False when the server began to stop during the wait.
    bool WaitUnlessStopping(double seconds);

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::atomic<bool> listenEnded_ = false;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable stopping_;
    bool stop_ = false;
    std::map<std::string, Reply, std::less<>> routes_;
    std::map<std::string, int, std::less<>> hits_;
};

}  // namespace test
