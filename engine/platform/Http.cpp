/*
 * Passes a GET to the runtime's HttpClient module, or answers with a response carrying an error
 * when there is none. Without a runtime `done` runs before Get returns; without a client it runs a
 * frame later.
 */
#include "engine/platform/Http.h"

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"
#include "engine/platform/HttpClient.h"

namespace engine {
namespace {
HttpResponse Failure(std::string error) {
    HttpResponse response;
    response.error = std::move(error);
    return response;
}

// Both parameters are taken by value: the coroutine outlives the call that starts it, and
// references could dangle after the wait.
Routine FailNextFrame(Action<const HttpResponse&> done, std::string error) {
    co_await NextFrame();
    done(Failure(std::move(error)));
}
}  // namespace

void Http::Get(std::string_view url, Action<const HttpResponse&> done, float timeoutSeconds) {
    Runtime* runtime = Runtime::TryCurrent();
    if (!runtime) {
        done(Failure("no engine runtime"));
        return;
    }
    if (HttpClient* client = runtime->FindModule<HttpClient>()) {
        client->Get(url, std::move(done), timeoutSeconds);
        return;
    }
    Log::Error("Http: no HTTP client is installed; a GET was refused");
    Routines::StartUnowned(FailNextFrame(std::move(done), "no HTTP client is installed"));
}

}  // namespace engine
