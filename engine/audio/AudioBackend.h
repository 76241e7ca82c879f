#pragma once

#include "engine/audio/VoiceStart.h"

#include <string_view>

namespace engine {

class AudioClip;

// What makes the sound: a fixed set of voices, numbered from 0, each playing one clip at a
// time. The AudioSystem decides which voice a sound gets; a backend only plays it.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual std::string_view name() const = 0;
    // Starts `clip` on `voice` (a voice that is free or was just stopped). The clip outlives
    // the backend. False, logged, when it cannot.
    virtual bool Start(int voice, const AudioClip& clip, const VoiceStart& start) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume, bool muted) = 0;
    // Until the voice's clip comes to its end (never for a loop) or it is stopped.
    virtual bool IsPlaying(int voice) const = 0;
    // Once a frame with the real seconds since the last: a backend without a device clock
    // moves its voices on.
    virtual void Advance(float seconds) { (void)seconds; }
};

}  // namespace engine
