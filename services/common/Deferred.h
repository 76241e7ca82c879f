#pragma once

#include <functional>

namespace engine {
class Object;
}

namespace services {

// How the desktop services and the scripted doubles answer: on the main thread, in a later
// frame, after a span of real time, as the outside services would. The call is work on
// `owner`'s behalf: it is dropped if the owner is destroyed first.
class Deferred {
public:
    static void Call(const engine::Object& owner, double realSeconds, std::function<void()> call);
};

}  // namespace services
