/*
 * Shares decoded clips by name and hands out a fixed table of voices on a backend. Play opens the
 * backend if needed, takes a voice, starts the clip and only then fills in the voice's entry,
 * returning a handle to it. The table knows who owns a voice and the backend knows whether it
 * still sounds, so a voice counts as busy only when both agree.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

#include <SDL.h>

#include <stdexcept>

namespace engine {

AudioSystem::AudioSystem(AudioOutput output) : output_(output) {}

// Defined here because destroying the owned clips and backend needs their full types, which the
// header only declares.
AudioSystem::~AudioSystem() = default;

AudioClip* AudioSystem::LoadClip(std::string_view name) {
    auto found = clips_.find(name);
    if (found != clips_.end()) return found->second.get();
    // The empty entry goes in before loading, so a failure below leaves the null that the lookup
    // above returns next time.
    std::unique_ptr<AudioClip>& clip = clips_[std::string(name)];
    // A missing file is logged by Resources; either way the name stays known as missing.
    const std::optional<std::vector<std::uint8_t>> bytes = Resources::LoadBytes(name);
    if (!bytes) return nullptr;
    try {
        clip = std::make_unique<AudioClip>(std::string(name), AudioDecoder::DecodeWav(*bytes));
    } catch (const std::runtime_error& error) {
        Log::Error("Audio: could not decode \"{}\": {}", name, error.what());
    }
    return clip.get();
}

VoiceHandle AudioSystem::Play(const AudioClip& clip, const Request& request) {
    AudioBackend& sound = backend();
    const int voice = TakeVoice();
    if (voice < 0) {
        Log::Error("Audio: \"{}\" not played: all {} voices hold loops", clip.name(), kVoiceCount);
        return {};
    }
    const VoiceStart start{request.sourcePath, request.oneShot, request.loop, request.volume * request.scale,
                           request.muted};
    if (!sound.Start(voice, clip, start)) return {};
    Voice& v = voices_[static_cast<std::size_t>(voice)];
    // The raised generation makes older handles to this voice stale: once voice 3 goes from
    // generation 7 to 8, a handle {3, 7} no longer stops or reports anything.
    v = {request.source, v.generation + 1, ++plays_, request.scale, request.loop, true};
    return {voice, v.generation};
}

void AudioSystem::Stop(VoiceHandle handle) {
    // Keeps a stale handle from stopping the sound that now has its voice, and also ensures that
    // backend_ is set for the next line.
    if (!IsPlaying(handle)) return;
    backend_->Stop(handle.voice);
    voices_[static_cast<std::size_t>(handle.voice)].busy = false;
}

bool AudioSystem::IsPlaying(VoiceHandle handle) const {
    if (!handle.IsValid() || handle.voice >= kVoiceCount) return false;
    return voices_[static_cast<std::size_t>(handle.voice)].generation == handle.generation && IsBusy(handle.voice);
}

void AudioSystem::StopSource(std::uint64_t source) {
    for (int voice = 0; voice < kVoiceCount; ++voice) {
        Voice& v = voices_[static_cast<std::size_t>(voice)];
        // An ended sound leaves its source id in the entry, so the id alone does not show that the
        // voice still plays for that source.
        if (v.source != source || !IsBusy(voice)) continue;
        backend_->Stop(voice);
        v.busy = false;
    }
}

void AudioSystem::SetSourceVolume(std::uint64_t source, float volume, bool muted) {
    for (int voice = 0; voice < kVoiceCount; ++voice) {
        const Voice& v = voices_[static_cast<std::size_t>(voice)];
        if (v.source == source && IsBusy(voice)) backend_->SetVolume(voice, volume * v.scale, muted);
    }
}

AudioBackend& AudioSystem::backend() {
    if (!backend_) backend_ = OpenBackend();
    return *backend_;
}

// Asking for the records opens the backend if no sound has done so yet.
const NullAudioBackend* AudioSystem::recorder() { return dynamic_cast<const NullAudioBackend*>(&backend()); }

void AudioSystem::Animate(float deltaTime, float unscaledDeltaTime) {
    (void)deltaTime;
    // Sound runs on real time: a slowed game does not stretch its clips.
    if (backend_) backend_->Advance(unscaledDeltaTime);
}

std::unique_ptr<AudioBackend> AudioSystem::OpenBackend() const {
    if (output_ == AudioOutput::Null) return std::make_unique<NullAudioBackend>(kVoiceCount);
    std::string error;
    if (std::unique_ptr<SdlMixerBackend> mixer = SdlMixerBackend::Open(kVoiceCount, error)) {
        Log::Info("Audio: playing through SDL_mixer on the \"{}\" driver", SDL_GetCurrentAudioDriver());
        return mixer;
    }
    Log::Warning("Audio: no audio device could open ({}); the game runs silent", error);
    return std::make_unique<NullAudioBackend>(kVoiceCount);
}

// The first free voice wins. With all busy, the lowest order among those that don't loop is
// stopped and reused: of a loop with order 2 and one-shots with orders 9 and 7, the one with 7
// gives way.
int AudioSystem::TakeVoice() {
    int oldest = -1;
    for (int voice = 0; voice < kVoiceCount; ++voice) {
        const Voice& v = voices_[static_cast<std::size_t>(voice)];
        if (!IsBusy(voice)) return voice;
        if (!v.loop && (oldest < 0 || v.order < voices_[static_cast<std::size_t>(oldest)].order)) oldest = voice;
    }
    if (oldest >= 0) backend_->Stop(oldest);
    return oldest;
}

// A clip that ends by itself changes only the backend's state and leaves busy set, so both are
// asked.
bool AudioSystem::IsBusy(int voice) const {
    return voices_[static_cast<std::size_t>(voice)].busy && backend_ && backend_->IsPlaying(voice);
}

}  // namespace engine
