#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace engine::test {

// Sets SDL_AUDIODRIVER, which chooses the driver the next device open uses, for its
// lifetime; the old value comes back after.
class ScopedAudioDriver {
public:
    explicit ScopedAudioDriver(const char* driver) {
        if (const char* old = std::getenv(kVariable)) old_ = old;
        setenv(kVariable, driver, 1);
    }
    ~ScopedAudioDriver() {
        if (old_) {
            setenv(kVariable, old_->c_str(), 1);
        } else {
            unsetenv(kVariable);
        }
    }
    ScopedAudioDriver(const ScopedAudioDriver&) = delete;
    ScopedAudioDriver& operator=(const ScopedAudioDriver&) = delete;

private:
    static constexpr const char* kVariable = "SDL_AUDIODRIVER";
    std::optional<std::string> old_;
};

}  // namespace engine::test
