#include "engine/audio/SdlMixerBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFormat.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

namespace engine {
namespace {
// Frames per device buffer: about 23 ms at 44100 Hz, short enough that a tap is heard at once.
constexpr int kBufferFrames = 1024;

int MixerVolume(float volume, bool muted) {
    return muted ? 0 : static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}
}  // namespace

void SdlMixerBackend::ChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(int voices, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // No format changes allowed: SDL converts to the hardware, so clips play as decoded.
    if (Mix_OpenAudioDevice(AudioFormat::kSampleRate, AUDIO_S16SYS, AudioFormat::kChannels, kBufferFrames, nullptr,
                            0) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(voices);
    return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend());
}

SdlMixerBackend::~SdlMixerBackend() {
    Mix_HaltChannel(-1);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerBackend::Start(int voice, const AudioClip& clip, const VoiceStart& start) {
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk) return false;
    Mix_Volume(voice, MixerVolume(start.volume, start.muted));
    if (Mix_PlayChannel(voice, chunk, start.loop ? -1 : 0) < 0) {
        Log::Error("Audio: could not play \"{}\": {}", clip.name(), Mix_GetError());
        return false;
    }
    return true;
}

void SdlMixerBackend::Stop(int voice) { Mix_HaltChannel(voice); }

void SdlMixerBackend::SetVolume(int voice, float volume, bool muted) { Mix_Volume(voice, MixerVolume(volume, muted)); }

bool SdlMixerBackend::IsPlaying(int voice) const { return Mix_Playing(voice) != 0; }

Mix_Chunk* SdlMixerBackend::ChunkOf(const AudioClip& clip) {
    auto found = chunks_.find(clip.InstanceId());
    if (found != chunks_.end()) return found->second.get();
    const std::vector<std::int16_t>& samples = clip.samples();
    // The mixer only reads the samples; the chunk does not own them (they die with the clip,
    // which outlives this backend).
    auto* bytes = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(samples.data()));
    const auto length = static_cast<Uint32>(samples.size() * sizeof(std::int16_t));
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(bytes, length);
    if (!chunk) {
        Log::Error("Audio: the mixer refused \"{}\": {}", clip.name(), Mix_GetError());
        return nullptr;
    }
    chunks_.emplace(clip.InstanceId(), std::unique_ptr<Mix_Chunk, ChunkDeleter>(chunk));
    return chunk;
}

}  // namespace engine
