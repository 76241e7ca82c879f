#pragma once

#include "engine/core/Action.h"

#include <string>
#include <string_view>

namespace engine {

// What a GET brought back. `ok` only for a completed transfer with a 2xx status.
struct HttpResponse {
    bool ok = false;
    // The HTTP status, 0 when no reply came (refused, timed out, unresolvable).
    long status = 0;
    std::string body;
    // Why it failed, for the log; empty when ok.
    std::string error;
};

// Static façade over the current runtime's HTTP client: GET with a text reply. `done` runs
// on the main thread during a later frame, never inside the call; an action whose target
// was destroyed in the meantime is not called. Without a client installed `done` gets an
// error on the next frame's poll, or at once when there is no runtime.
class Http {
public:
    static constexpr float kDefaultTimeoutSeconds = 10.0f;

    static void Get(std::string_view url, Action<const HttpResponse&> done,
                    float timeoutSeconds = kDefaultTimeoutSeconds);
};

}  // namespace engine
