#pragma once

#include "engine/core/Action.h"
#include "engine/core/RuntimeModule.h"
#include "engine/platform/Http.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The runtime's HTTP client: GETs over libcurl's multi interface, driven without blocking
// once a frame at the frame's start, so the game never waits on the network.
//
// Only http and https addresses are fetched; anything else fails without reaching curl.
// Redirects are followed up to kMaxRedirects, to http and https only. A reply body larger
// than kMaxBodyBytes fails the request, so a hostile server cannot exhaust memory.
// Every answer is delivered by a later poll than the one that started or refused it; a
// request whose action's target was destroyed is cancelled and its action never called.
// Requests still in flight when the client goes are cancelled without a call.
class HttpClient final : public RuntimeModule {
public:
    static constexpr std::size_t kMaxBodyBytes = std::size_t{1} << 20;
    static constexpr long kMaxRedirects = 5;
    // Bounds for a caller's timeout, in seconds; a value outside them is clamped.
    static constexpr float kMinTimeoutSeconds = 0.001f;
    static constexpr float kMaxTimeoutSeconds = 3600.0f;

    HttpClient();
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void Get(std::string_view url, Action<const HttpResponse&> done, float timeoutSeconds);

    // Requests started and not yet answered or cancelled.
    std::size_t InFlight() const { return transfers_.size(); }

    void BeginFrame() override { Poll(); }

private:
    struct Transfer;
    struct Completion {
        Action<const HttpResponse&> done;
        HttpResponse response;
    };
    struct MultiCloser {
        void operator()(void* multi) const;
    };

    void Poll();
    void DropAbandoned();
    void Finish(Transfer& transfer, int result);
    void Remove(Transfer& transfer);
    void Fail(Action<const HttpResponse&> done, std::string error);

    bool initialized_ = false;
    std::unique_ptr<void, MultiCloser> multi_;
    std::vector<std::unique_ptr<Transfer>> transfers_;
    // Answers waiting for the next poll.
    std::vector<Completion> completions_;
};

}  // namespace engine
