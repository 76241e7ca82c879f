/*
 * Gives the audio tests a shared base: it writes WAV files into a temporary data root, builds a
 * runtime with a resources module and an audio system over them, and advances it in fixed frames
 * without waiting on a clock. Tests create sources, drive them, call Run to let time pass, and
 * then compare what the recorder kept. The text helpers turn records into single lines, so that a
 * failed comparison shows clip, source, mode, volume and mute together.
 */
#pragma once

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/ResourcesModule.h"
#include "tests/engine/audio/WavFile.h"
#include "tests/engine/platform/TempFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A runtime with a data root holding a few short tones under sounds/ and an audio system on
// the null backend, stepped in frames of a twentieth of a second.
class AudioFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.05f;
    static constexpr float kBeepSeconds = 0.2f;

    explicit AudioFixture(AudioOutput output = AudioOutput::Null) {
        WriteSound("sounds/Beep.wav", kBeepSeconds);
        WriteSound("sounds/Blip.wav", 0.1f);
        WriteSound("sounds/Music.wav", 1.0f);
        runtime_.AddModule(std::make_unique<ResourcesModule>(root()));
        // The runtime owns the system; audio_ is a plain pointer that is good for as long as
        // runtime_ lives.
        audio_ = &runtime_.AddModule(std::make_unique<AudioSystem>(output));
    }

    std::filesystem::path root() const { return folder_.path() / "data"; }

    void WriteSound(const std::string& name, float seconds) {
        test::WriteFile(root() / name, test::WavBytes(22050, 1, 16, test::Tone(22050, 1, seconds)));
    }

    void Run(float seconds) {
        // Adding a half rounds to the nearest frame, as float division may land just under a whole
        // number: 0.1 s gives 2.0 + 0.5, cut to 2 frames. Less than half a frame runs none.
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) runtime_.Frame(kFrame);
    }

    AudioSource& Source(const std::string& name, const std::string& clip = {}, GameObject* parent = nullptr) {
        auto& source = GameObject::Create(name, parent).AddComponent<AudioSource>();
        if (!clip.empty()) source.SetClip(Audio::LoadClip(clip));
        return source;
    }

    // Needs the recorder, which is null once the mixer backend is in use. The reference is to the
    // live list, so later sounds show up in it.
    const std::deque<AudioRecord>& Records() { return audio_->recorder()->records(); }

    // "Start sounds/Beep on Sound/Effects: loop 0.50 muted", to compare records readably.
    static std::string Text(const AudioRecord& record) {
        // Indexed by the value of Kind, so the order here must follow that enum.
        static constexpr const char* kKinds[] = {"Start", "Stop", "Volume"};
        const char* how = record.oneShot ? "one-shot" : record.loop ? "loop" : "once";
        return fmt::format("{} {} on {}: {} {:.2f}{}", kKinds[static_cast<int>(record.kind)], record.clip,
                           record.source, how, record.volume, record.muted ? " muted" : "");
    }

    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const AudioRecord& record : Records()) texts.push_back(Text(record));
        return texts;
    }

    std::vector<std::string> TextsOf(AudioRecord::Kind kind) {
        std::vector<std::string> texts;
        for (const AudioRecord& record : RecordsOf(kind)) texts.push_back(Text(record));
        return texts;
    }

    std::vector<AudioRecord> RecordsOf(AudioRecord::Kind kind) {
        std::vector<AudioRecord> found;
        std::copy_if(Records().begin(), Records().end(), std::back_inserter(found),
                     [kind](const AudioRecord& record) { return record.kind == kind; });
        return found;
    }

    // Declared before runtime_, so the folder outlives the runtime that loads from it.
    test::TempFolder folder_;
    Runtime runtime_;
    AudioSystem* audio_ = nullptr;
};

}  // namespace engine
