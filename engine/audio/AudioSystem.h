#pragma once

#include "engine/audio/AudioOutput.h"
#include "engine/audio/VoiceHandle.h"
#include "engine/core/RuntimeModule.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AudioBackend;
class AudioClip;
class NullAudioBackend;

// The runtime's sound: the clips, decoded once each and shared, and a fixed set of voices
// on a backend. The backend opens on the first sound played; a device that cannot open is
// one log line and the null backend from then on. A sound wanting a voice when all are busy
// takes the one of the oldest sound that does not loop, so music is never cut off.
class AudioSystem final : public RuntimeModule {
public:
    static constexpr int kVoiceCount = 32;

    // What a source asks to play.
    struct Request {
        std::uint64_t source = 0;
        // The path of the source's object, for the record.
        std::string sourcePath;
        bool oneShot = false;
        bool loop = false;
        // The source's volume, 0..1; a one-shot plays at volume × scale.
        float volume = 1.0f;
        float scale = 1.0f;
        bool muted = false;
    };

    explicit AudioSystem(AudioOutput output = AudioOutput::Null);
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;
    ~AudioSystem() override;

    // The clip of resource `name` ("sounds/DropCoin" finds data/sounds/DropCoin.wav),
    // decoded on the first ask. Null when it is missing or cannot be decoded: that is one
    // log line, and later asks for the same name are quietly null.
    AudioClip* LoadClip(std::string_view name);

    // An invalid handle when nothing could play (logged).
    VoiceHandle Play(const AudioClip& clip, const Request& request);
    void Stop(VoiceHandle handle);
    bool IsPlaying(VoiceHandle handle) const;
    // Every sound of `source`.
    void StopSource(std::uint64_t source);
    void SetSourceVolume(std::uint64_t source, float volume, bool muted);

    // The backend, opened now if it is not yet.
    AudioBackend& backend();
    // The null backend's records when that is what plays, else null.
    const NullAudioBackend* recorder();

    void Animate(float deltaTime, float unscaledDeltaTime) override;

private:
    struct Voice {
        std::uint64_t source = 0;
        std::uint32_t generation = 0;
        // When it started, in plays; the smallest is the oldest.
        std::uint64_t order = 0;
        float scale = 1.0f;
        bool loop = false;
        bool busy = false;
    };

    std::unique_ptr<AudioBackend> OpenBackend() const;
    // A voice for a new sound, or -1 when every voice holds a loop.
    int TakeVoice();
    bool IsBusy(int voice) const;

    AudioOutput output_;
    // Declared before the backend, which may point into the clips, so they outlive it.
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
    std::unique_ptr<AudioBackend> backend_;
    std::array<Voice, kVoiceCount> voices_{};
    std::uint64_t plays_ = 0;
};

}  // namespace engine
