/*
 * Turns a source's settings into requests to the current runtime's AudioSystem, which is looked up
 * afresh on each call. The source keeps one voice handle, for the sound Play started; one-shots
 * are reached only through the instance id sent with every request. Volume, mute and Stop go by
 * that id, while Play and SetClip stop by the handle and so leave one-shots sounding.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
AudioSystem* CurrentSystem() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? runtime->FindModule<AudioSystem>() : nullptr;
}
}  // namespace

// voice_ is left at its default, so the copy cannot stop or report on the sound of the original.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf(other), clip_(other.clip_), volume_(other.volume_), mute_(other.mute_), loop_(other.loop_) {}

void AudioSource::SetClip(Ref<AudioClip> clip) {
    if (clip == clip_) return;
    if (AudioSystem* system = CurrentSystem()) system->Stop(voice_);
    clip_ = clip;
    voice_ = {};
}

void AudioSource::SetVolume(float volume) {
    if (std::isnan(volume)) {
        Log::Error("AudioSource on \"{}\": volume {} refused; keeping {}", gameObject().Path(), volume, volume_);
        return;
    }
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (AudioSystem* system = CurrentSystem()) system->SetSourceVolume(InstanceId(), volume_, mute_);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    if (AudioSystem* system = CurrentSystem()) system->SetSourceVolume(InstanceId(), volume_, mute_);
}

void AudioSource::SetLoop(bool loop) { loop_ = loop; }

void AudioSource::Play() {
    AudioSystem* system = ReadyToPlay(clip_.Get(), "Play");
    if (!system) return;
    // Stopping first frees the voice for the restart, which might otherwise have to take one from
    // another sound. A handle whose clip has already ended is ignored.
    system->Stop(voice_);
    voice_ = system->Play(*clip_, {InstanceId(), gameObject().Path(), false, loop_, volume_, 1.0f, mute_});
}

void AudioSource::Stop() {
    if (AudioSystem* system = CurrentSystem()) system->StopSource(InstanceId());
    voice_ = {};
}

void AudioSource::PlayOneShot(Ref<AudioClip> clip, float volumeScale) {
    if (std::isnan(volumeScale)) {
        Log::Error("AudioSource on \"{}\": PlayOneShot at volume scale {} refused", gameObject().Path(), volumeScale);
        return;
    }
    AudioSystem* system = ReadyToPlay(clip.Get(), "PlayOneShot");
    if (!system) return;
    const float scale = std::clamp(volumeScale, 0.0f, 1.0f);
    // The handle is dropped, which is why isPlaying does not see one-shots. Volume and scale
    // travel separately so that a later SetVolume keeps the scale: 0.5 × 0.4 plays at 0.2, and
    // raising the volume to 1 gives 0.4.
    system->Play(*clip, {InstanceId(), gameObject().Path(), true, false, volume_, scale, mute_});
}

bool AudioSource::isPlaying() const {
    const AudioSystem* system = CurrentSystem();
    return system && system->IsPlaying(voice_);
}

void AudioSource::OnDisable() { Stop(); }

AudioSystem* AudioSource::ReadyToPlay(const AudioClip* clip, const char* action) const {
    if (!clip) {
        Log::Error("AudioSource on \"{}\": {} without a clip; nothing plays", gameObject().Path(), action);
        return nullptr;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource on \"{}\": {} while disabled; nothing plays", gameObject().Path(), action);
        return nullptr;
    }
    AudioSystem* system = CurrentSystem();
    if (!system) Log::Error("AudioSource on \"{}\": {} without an audio system installed", gameObject().Path(), action);
    return system;
}

}  // namespace engine
