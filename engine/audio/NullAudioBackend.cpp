/*
 * Plays nothing but keeps account of it: each voice counts down its clip's length, and starts,
 * stops and volume changes go into a bounded list of records. Time passes only through Advance, so
 * how long a sound lasts depends on the seconds passed in.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"

#include <cassert>

namespace engine {

NullAudioBackend::NullAudioBackend(int voices) : voices_(static_cast<std::size_t>(voices)) {}

bool NullAudioBackend::Start(int voice, const AudioClip& clip, const VoiceStart& start) {
    assert(voice >= 0 && voice < static_cast<int>(voices_.size()));
    Voice& v = voices_[static_cast<std::size_t>(voice)];
    v.sound = {AudioRecord::Kind::Start, clip.name(), std::string(start.source), start.oneShot, start.loop,
               start.volume, start.muted};
    v.left = clip.length();
    v.playing = true;
    Record(v.sound);
    return true;
}

void NullAudioBackend::Stop(int voice) {
    Voice& v = voices_[static_cast<std::size_t>(voice)];
    if (!v.playing) return;
    v.playing = false;
    AudioRecord record = v.sound;
    record.kind = AudioRecord::Kind::Stop;
    Record(record);
}

void NullAudioBackend::SetVolume(int voice, float volume, bool muted) {
    Voice& v = voices_[static_cast<std::size_t>(voice)];
    // Setting the same values again adds no record. Changed ones are stored in the voice's sound,
    // so a later Stop record carries them.
    if (!v.playing || (v.sound.volume == volume && v.sound.muted == muted)) return;
    v.sound.volume = volume;
    v.sound.muted = muted;
    AudioRecord record = v.sound;
    record.kind = AudioRecord::Kind::Volume;
    Record(record);
}

bool NullAudioBackend::IsPlaying(int voice) const { return voices_[static_cast<std::size_t>(voice)].playing; }

void NullAudioBackend::Advance(float seconds) {
    for (Voice& v : voices_) {
        // Loops are not counted down and play until stopped. A 0.5 second clip advanced by 0.2 at
        // a time ends on the third call.
        if (!v.playing || v.sound.loop) continue;
        v.left -= seconds;
        if (v.left <= 0.0f) v.playing = false;
    }
}

void NullAudioBackend::Record(const AudioRecord& record) {
    // At the limit the oldest record makes room, so long runs keep only the latest ones.
    if (records_.size() == kRecordLimit) records_.pop_front();
    records_.push_back(record);
}

}  // namespace engine
