#pragma once

#include "engine/audio/AudioBackend.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

struct Mix_Chunk;

namespace engine {

// The audio device through SDL_mixer: one mixer channel per voice, opened in AudioFormat so
// a clip's decoded samples play in place (SDL converts to what the hardware wants). Only
// the main thread calls it; the mixer's own thread only reads the clips' samples.
class SdlMixerBackend final : public AudioBackend {
public:
    // The mixer on the default device (SDL_AUDIODRIVER chooses the driver), or null with
    // `error` saying why none could open.
    static std::unique_ptr<SdlMixerBackend> Open(int voices, std::string& error);

    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;
    // Halts every voice and closes the device.
    ~SdlMixerBackend() override;

    std::string_view name() const override { return "SDL_mixer"; }
    bool Start(int voice, const AudioClip& clip, const VoiceStart& start) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume, bool muted) override;
    bool IsPlaying(int voice) const override;

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };

    SdlMixerBackend() = default;

    // The mixer's view of `clip`, made on its first play. It points into the clip's samples.
    Mix_Chunk* ChunkOf(const AudioClip& clip);

    // By the clip's instance id.
    std::unordered_map<std::uint64_t, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks_;
};

}  // namespace engine
