#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/VoiceHandle.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioSystem;

// Plays clips from its object. Play plays the source's own clip (once, or looped: the
// game's music is a looped source, so it plays one music clip at a time and a new Play or
// clip replaces the old); PlayOneShot plays any clip once over whatever the source plays.
// Volume and mute apply at once to everything the source plays; a muted source still
// plays, silently, so unmuting picks the music up where it is. A source that is disabled
// (or whose object goes inactive or is destroyed) stops.
class AudioSource final : public ComponentOf<AudioSource> {
public:
    AudioSource() = default;
    // A copy has the same clip and settings but plays nothing yet.
    AudioSource(const AudioSource& other);

    AudioClip* clip() const { return clip_.Get(); }
    // A different clip stops the one playing.
    void SetClip(Ref<AudioClip> clip);
    // 0..1; values outside are clamped, a value that is not a number is refused (logged).
    float volume() const { return volume_; }
    void SetVolume(float volume);
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    // Takes effect from the next Play.
    bool loop() const { return loop_; }
    void SetLoop(bool loop);

    // Plays the clip from its start, stopping what Play started before. Logged and nothing
    // plays without a clip or while the source is not active and enabled.
    void Play();
    // Stops everything the source plays, one-shots too.
    void Stop();
    // Plays `clip` once at volume × `volumeScale` (clamped to 0..1; not a number is
    // refused, logged), overlapping what plays.
    void PlayOneShot(Ref<AudioClip> clip, float volumeScale = 1.0f);
    // Whether the clip of Play still plays (one-shots do not count).
    bool isPlaying() const;

    void OnDisable() override;

private:
    // The runtime's audio system, or null (logged for `action`) when `clip` is empty, the
    // source cannot play now or there is no audio system.
    AudioSystem* ReadyToPlay(const AudioClip* clip, const char* action) const;

    Ref<AudioClip> clip_;
    float volume_ = 1.0f;
    bool mute_ = false;
    bool loop_ = false;
    VoiceHandle voice_;
};

}  // namespace engine
