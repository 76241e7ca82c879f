/*
 * Serves GETs through one catch-all handler that looks up the reply, waits out its delay and sends
 * it whole, in chunks or cut off. The constructor returns once the listening thread is running or
 * has ended. One mutex guards the routes, the hit counts and the stop flag, which callers and
 * server workers share; the destructor raises that flag to release delayed workers before it joins
 * the thread.
 */
#include "tests/support/LoopbackHttpServer.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace test {
namespace {
// What a cut-off reply announces and never sends.
constexpr std::size_t kCutOffLength = 4096;
constexpr std::size_t kChunkBytes = 16 * 1024;
}  // namespace

LoopbackHttpServer::LoopbackHttpServer() : server_(std::make_unique<httplib::Server>()) {
    server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        Reply reply = Take(request.path);
        if (!WaitUnlessStopping(reply.delaySeconds)) {
            response.status = 503;
            return;
        }
        response.status = reply.status;
        for (const auto& [name, value] : reply.headers) response.set_header(name, value);
        if (reply.chunked) {
            // The provider runs after this handler has returned and its reply is gone, so it
            // shares ownership of the body. A body of 40000 bytes goes out as 16384, 16384 and
            // 7232, then the next call finds 0 left and ends the reply.
            auto body = std::make_shared<std::string>(std::move(reply.body));
            response.set_chunked_content_provider(reply.contentType, [body](std::size_t offset, httplib::DataSink& sink) {
                const std::size_t size = std::min(kChunkBytes, body->size() - offset);
                if (size == 0) {
                    sink.done();
                    return true;
                }
                return sink.write(body->data() + offset, size);
            });
            return;
        }
        if (reply.cutOff) {
            response.set_content_provider(kCutOffLength, reply.contentType,
                                          [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
            return;
        }
        response.set_content(reply.body, reply.contentType);
    });
    // One request a connection: a client's idle connection would hold a worker, and the
    // server's stop, until the keep-alive wait ends.
    server_->set_keep_alive_max_count(1);
    // Binding before the thread starts fixes the port for Url, and a failed bind throws while
    // there is no thread to join.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the loopback HTTP server could not bind to 127.0.0.1");
    thread_ = std::thread([this] {
        server_->listen_after_bind();
        listenEnded_ = true;
    });
    // stop() only reaches a server that has started listening.
    while (!server_->is_running() && !listenEnded_) std::this_thread::yield();
}

LoopbackHttpServer::~LoopbackHttpServer() {
    {
        // Set under the mutex so that a worker between testing stop_ and falling asleep cannot
        // miss the notification.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    stopping_.notify_all();
    server_->stop();
    thread_.join();
}

void LoopbackHttpServer::Route(std::string_view path, Reply reply) {
    std::lock_guard lock(mutex_);
    routes_.insert_or_assign(std::string(path), std::move(reply));
}

std::string LoopbackHttpServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

int LoopbackHttpServer::Hits(std::string_view path) const {
    std::lock_guard lock(mutex_);
    auto it = hits_.find(path);
    return it == hits_.end() ? 0 : it->second;
}

LoopbackHttpServer::Reply LoopbackHttpServer::Take(const std::string& path) {
    std::lock_guard lock(mutex_);
    // Counted before the route lookup and the delay, so unrouted and still waiting requests are
    // hits too.
    hits_[path] += 1;
    auto it = routes_.find(path);
    if (it != routes_.end()) return it->second;
    Reply missing;
    missing.status = 404;
    missing.body = "no route";
    return missing;
}

bool LoopbackHttpServer::WaitUnlessStopping(double seconds) {
    std::unique_lock lock(mutex_);
    if (seconds <= 0.0) return !stop_;
    // The wait gives up the mutex, so other requests and Route go on meanwhile. It yields stop_ at
    // the end, hence the negation: a full delay returns true.
    return !stopping_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stop_; });
}

}  // namespace test
