/*
 * Looks up the audio system of the current runtime on each call and passes the request on, keeping
 * no clip or system pointer of its own.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

Ref<AudioClip> Audio::LoadClip(std::string_view name) {
    Runtime* runtime = Runtime::TryCurrent();
    AudioSystem* system = runtime ? runtime->FindModule<AudioSystem>() : nullptr;
    if (!system) {
        Log::Error("Audio: no audio system is installed; \"{}\" not loaded", name);
        return {};
    }
    return system->LoadClip(name);
}

}  // namespace engine
