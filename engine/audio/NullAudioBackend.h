#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioRecord.h"

#include <cstddef>
#include <deque>
#include <vector>

namespace engine {

// Plays nothing and records what it was asked to play. Its voices keep time from Advance
// (the frames' real time), so a clip is playing for as long as it would be heard.
class NullAudioBackend final : public AudioBackend {
public:
    // The most recent records kept; a long headless run does not grow without end.
    static constexpr std::size_t kRecordLimit = 4096;

    explicit NullAudioBackend(int voices);

    std::string_view name() const override { return "null"; }
    bool Start(int voice, const AudioClip& clip, const VoiceStart& start) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume, bool muted) override;
    bool IsPlaying(int voice) const override;
    void Advance(float seconds) override;

    // Oldest first.
    const std::deque<AudioRecord>& records() const { return records_; }
    void ClearRecords() { records_.clear(); }

private:
    struct Voice {
        // What a Stop or Volume record repeats about the sound.
        AudioRecord sound;
        // Seconds; a loop never runs out.
        float left = 0.0f;
        bool playing = false;
    };

    void Record(const AudioRecord& record);

    std::vector<Voice> voices_;
    std::deque<AudioRecord> records_;
};

}  // namespace engine
