/*
 * Checks what the audio system shares between sources: the clip cache, decoding, the fixed pool of
 * voices and the bounded record. Clips are asked for by name without an extension, and both good
 * and failed loads are remembered, which the tests see as equal pointers or as silence in the log
 * on a second request. The voice tests start many sounds without running a frame, so no clip ends
 * by itself and each new sound has to find a free voice or take one.
 */
#include "engine/audio/AudioFormat.h"
#include "engine/core/Time.h"
#include "tests/engine/audio/AudioFixture.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace engine {
namespace {

class AudioSystemTest : public AudioFixture {
protected:
    // Log lines written while `load` runs.
    template <class F>
    std::size_t LinesDuring(F&& load) {
        // The result is the growth of the recent log, so lines written earlier by the fixture or
        // the test do not count.
        const std::size_t before = runtime_.RecentLog().size();
        load();
        return runtime_.RecentLog().size() - before;
    }
};

TEST_F(AudioSystemTest, ClipsAreDecodedOnceAndShared) {
    AudioClip* beep = audio_->LoadClip("sounds/Beep");
    ASSERT_NE(beep, nullptr);
    EXPECT_EQ(audio_->LoadClip("sounds/Beep"), beep);
    EXPECT_EQ(Audio::LoadClip("sounds/Beep").Get(), beep);
    EXPECT_NE(audio_->LoadClip("sounds/Blip"), beep);
    EXPECT_EQ(beep->name(), "sounds/Beep");
    EXPECT_NEAR(beep->length(), kBeepSeconds, 1e-3f);
}

TEST_F(AudioSystemTest, AnyPcmLayoutDecodesIntoTheMixingFormat) {
    struct Case {
        int rate;
        int channels;
        int bits;
        float seconds;
    };
    // Mixes mono with stereo, 8 with 16 bits, and several sample rates, so that each kind of
    // conversion is used at least once.
    const Case cases[] = {{22050, 1, 16, 0.5f}, {44100, 2, 16, 0.25f}, {48000, 1, 16, 0.3f}, {8000, 2, 8, 0.4f},
                          {11025, 1, 8, 0.2f}};
    for (const Case& c : cases) {
        const std::string name = fmt::format("sounds/Tone{}x{}x{}", c.rate, c.channels, c.bits);
        test::WriteFile(root() / (name + ".wav"),
                        test::WavBytes(c.rate, c.channels, c.bits, test::Tone(c.rate, c.channels, c.seconds)));
        const AudioClip* clip = audio_->LoadClip(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_NEAR(clip->length(), c.seconds, 0.005f) << name;
        // samples() counts single values, not frames, so a clip holds one value per channel for
        // each frame.
        EXPECT_EQ(clip->samples().size(), clip->frames() * AudioFormat::kChannels) << name;
        int peak = 0;
        bool sameOnBothSides = true;
        for (std::size_t frame = 0; frame < clip->frames(); ++frame) {
            // Left and right alternate: frame 3 is at indices 6 and 7. Mono input must come out
            // the same on both sides.
            const int left = clip->samples()[2 * frame];
            const int right = clip->samples()[2 * frame + 1];
            peak = std::max(peak, std::abs(left));
            sameOnBothSides = sameOnBothSides && left == right;
        }
        EXPECT_TRUE(sameOnBothSides) << name;
        // Half of full scale within 0.05 means a peak from about 14746 to 18021. A wrong 8-bit
        // conversion or a bad mono to stereo gain would fall outside.
        EXPECT_NEAR(peak / 32767.0, 0.5, 0.05) << name << ": the tone keeps its level";
    }
}

TEST_F(AudioSystemTest, AMissingClipIsOneLogLineAndStaysMissing) {
    EXPECT_EQ(LinesDuring([&] { EXPECT_EQ(audio_->LoadClip("sounds/Nothing"), nullptr); }), 1u);
    EXPECT_TRUE(runtime_.LogContains("no resource \"sounds/Nothing\""));
    // The second request goes through the static function and still logs nothing, since the
    // failure is remembered.
    EXPECT_EQ(LinesDuring([&] { EXPECT_FALSE(Audio::LoadClip("sounds/Nothing")); }), 0u);
}

TEST_F(AudioSystemTest, AFileThatIsNotASoundIsOneLogLine) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // A complete header with no samples behind it. It serves as a case itself, and its first 20
    // bytes make the truncated one.
    const std::string header = test::WavBytes(22050, 1, 16, {});
    const Case cases[] = {
        {"Empty", ""},
        {"Text", "not a sound at all"},
        {"Truncated", header.substr(0, 20)},
        {"NoSamples", header},
        {"Garbage", "RIFF\x10\x00\x00\x00WAVEjunkjunkjunkjunk"},
    };
    for (const Case& c : cases) {
        const std::string name = std::string("sounds/") + c.name;
        test::WriteFile(root() / (name + ".wav"), c.bytes);
        EXPECT_EQ(LinesDuring([&] { EXPECT_EQ(audio_->LoadClip(name), nullptr) << name; }), 1u) << name;
        EXPECT_TRUE(runtime_.LogContains(fmt::format("Audio: could not decode \"{}\"", name))) << name;
        // A failed decode is remembered too, so a source that keeps asking for a bad clip does not
        // fill the log.
        EXPECT_EQ(LinesDuring([&] { audio_->LoadClip(name); }), 0u) << name;
    }
}

TEST_F(AudioSystemTest, ANewSoundTakesTheOldestOneShotsVoiceAndNeverALoop) {
    AudioSource& music = Source("Music", "sounds/Music");
    music.SetLoop(true);
    music.Play();
    AudioSource& once = Source("Once", "sounds/Beep");
    once.Play();
    AudioSource& table = Source("Table");
    const Ref<AudioClip> beep = Audio::LoadClip("sounds/Beep");
    const Ref<AudioClip> blip = Audio::LoadClip("sounds/Blip");
    constexpr int kOldOnes = 5;
    for (int i = 0; i < kOldOnes; ++i) table.PlayOneShot(beep);
    // Fills the voices left, then takes the oldest: `once`, then the five old one-shots.
    const int free = AudioSystem::kVoiceCount - 2 - kOldOnes;
    // With 32 voices, the loop, the beep and five one-shots leave 25 free. Of the 31 blips, the
    // first 25 fill those, the 26th takes the voice of `once`, and the last five take the old
    // one-shots.
    for (int i = 0; i < free + 1 + kOldOnes; ++i) table.PlayOneShot(blip);

    const std::vector<AudioRecord> stops = RecordsOf(AudioRecord::Kind::Stop);
    ASSERT_EQ(stops.size(), 1u + kOldOnes);
    EXPECT_EQ(Text(stops[0]), "Stop sounds/Beep on Once: once 1.00");
    // Starts at 1 because stops[0] is the sound of `once`, which was started with Play but is no
    // loop and so can lose its voice.
    for (int i = 1; i <= kOldOnes; ++i) EXPECT_EQ(Text(stops[static_cast<std::size_t>(i)]), "Stop sounds/Beep on Table: one-shot 1.00");
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FALSE(once.isPlaying()) << "the handle of a sound that lost its voice reads as ended";
}

TEST_F(AudioSystemTest, WhenEveryVoiceHoldsALoopANewSoundIsLoggedAndNotPlayed) {
    for (int i = 0; i < AudioSystem::kVoiceCount; ++i) {
        AudioSource& loop = Source(fmt::format("Loop{}", i), "sounds/Music");
        loop.SetLoop(true);
        loop.Play();
    }
    AudioSource& late = Source("Late", "sounds/Beep");
    late.Play();
    EXPECT_FALSE(late.isPlaying());
    // The message spells out the voice count, so this text has to change together with
    // kVoiceCount.
    EXPECT_EQ(runtime_.LogCount("Audio: \"sounds/Beep\" not played: all 32 voices hold loops"), 1u);
    EXPECT_THAT(RecordsOf(AudioRecord::Kind::Stop), ::testing::IsEmpty());
}

TEST_F(AudioSystemTest, SoundKeepsRealTimeWhateverTheTimeScale) {
    Time::SetTimeScale(0.1f);
    AudioSource& source = Source("Slow", "sounds/Beep");
    source.Play();
    // Runs 0.3 s of frames. Scaled by 0.1 that would be only 0.03 s, and the 0.2 s beep would
    // still be playing.
    Run(kBeepSeconds + 2 * kFrame);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSystemTest, TheRecordKeepsOnlyTheNewestSounds) {
    AudioSource& table = Source("Table");
    const Ref<AudioClip> blip = Audio::LoadClip("sounds/Blip");
    for (std::size_t i = 0; i < NullAudioBackend::kRecordLimit + 100; ++i) table.PlayOneShot(blip);
    // Writes a further record for each blip still sounding, while the size stays at the limit: old
    // records make way for new ones.
    table.SetVolume(0.25f);
    EXPECT_EQ(Records().size(), NullAudioBackend::kRecordLimit);
    EXPECT_EQ(Text(Records().back()), "Volume sounds/Blip on Table: one-shot 0.25");
}

}  // namespace
}  // namespace engine
