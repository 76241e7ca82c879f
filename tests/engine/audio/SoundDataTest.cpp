/*
 * Holds the shipped sounds to limits on naming, loudness, length, clicks and total size, by
 * loading them through the same resource and audio modules a runtime uses. The fixture builds a
 * runtime with both modules; the tests take clip names from the cue table, load them through the
 * audio system and reduce the samples to a few levels. Loudness limits are in decibels below full
 * scale, the others in fractions, seconds or bytes.
 */
#include "engine/audio/AudioFormat.h"
#include "engine/platform/Json.h"
#include "engine/platform/Resources.h"
#include "tests/engine/audio/ScopedAudioDriver.h"
#include "tests/engine/audio/AudioFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace engine {
namespace {

// The game's sound cues, in the order of their keys.
constexpr const char* kCues[] = {
    "LogoType", "DropCoin", "DropCollectableCommon", "DropCollectableRare", "DropCollectableLegendary",
    "DropSpecialCoin", "CollectCoin", "DoubleCoin", "CollectCollectable", "LoseCollectable", "ClickCommonButton",
    "Powerup_Tower", "Powerup_WallsApearing", "Powerup_WallsDesapearing", "Powerup_Shake", "Powerup_Token",
    "Powerup_GiantCoin", "Powerup_PusherAttack", "Powerup_refreshingPowerupShop", "Popup_CloseBtn",
    "Popup_ClaimReward", "Popup_Levelup", "Popup_RewardPopup", "PanelOpening", "CoinCollect", "AdsOffer",
    "Popup_CollectableCollect", "Rozerov_HitObstacles", "Rozerov_CollectCoins", "Rozerov_BallRelease",
    "Rozerov_BallHitTarget", "Chest_RewardOpen", "Chest_RewardCounting_Short", "Chest_RewardCounting_Long",
    "Holes_FireBurst",
};
// No cue has to list the music, so the file check below adds it to the known names itself.
constexpr const char* kMusic = "sounds/Music";

// Levels as fractions of full scale.
struct Levels {
    double peak = 0.0;
    double rms = 0.0;
    // The larger of the first and last sample: a sound that starts or stops away from
    // silence clicks.
    double edge = 0.0;
};

// Pools the samples of both ends and all channels into one set of levels. The clip must hold at
// least one sample: the mean divides by the count, and front() and back() need an element.
Levels Measure(const AudioClip& clip) {
    const std::vector<std::int16_t>& samples = clip.samples();
    Levels levels;
    double sum = 0.0;
    for (std::int16_t sample : samples) {
        const double value = sample / 32768.0;
        levels.peak = std::max(levels.peak, std::abs(value));
        sum += value * value;
    }
    levels.rms = std::sqrt(sum / static_cast<double>(samples.size()));
    // std::abs works on int here, so a sample of -32768 becomes 32768 and gives exactly 1.0
    // instead of overflowing.
    levels.edge = std::max(std::abs(samples.front()), std::abs(samples.back())) / 32768.0;
    return levels;
}

// Half of full scale, 0.5, is about -6 dB. Total silence gives minus infinity, which fails the
// lower limits below as it should.
double Decibels(double level) { return 20.0 * std::log10(level); }

// The real data and the real decoder and mixer, on SDL's dummy driver: no device needed.
class SoundDataTest : public ::testing::Test {
protected:
    SoundDataTest() {
        runtime_.AddModule(std::make_unique<ResourcesModule>(COINPUSHER_DATA_DIR));
        audio_ = &runtime_.AddModule(std::make_unique<AudioSystem>(AudioOutput::Device));
    }

    // Gives an empty map when the table is missing or does not parse. The comparison with kCues
    // then fails, while loops over the map simply have nothing to do.
    std::map<std::string, std::vector<std::string>> Cues() {
        const std::optional<std::string> text = Resources::LoadText("sounds/cues");
        if (!text) return {};
        return Json::Read<std::map<std::string, std::vector<std::string>>>(*text, "sounds/cues.json").value_or(
            std::map<std::string, std::vector<std::string>>{});
    }

    // Declared before the runtime, so the driver is chosen before the audio system is built and is
    // let go after it.
    test::ScopedAudioDriver driver_{"dummy"};
    Runtime runtime_;
    AudioSystem* audio_ = nullptr;
};

TEST_F(SoundDataTest, EveryCueIsListedAndEverySoundFileBelongsToOne) {
    std::set<std::string> names;
    std::set<std::string> listed = {kMusic};
    for (const auto& [cue, clips] : Cues()) {
        names.insert(cue);
        // Stops the test here, because front() on an empty list is undefined.
        ASSERT_FALSE(clips.empty()) << cue;
        EXPECT_EQ(clips.front(), "sounds/" + cue) << "a cue's first clip bears its name";
        listed.insert(clips.begin(), clips.end());
    }
    EXPECT_EQ(names, std::set<std::string>(std::begin(kCues), std::end(kCues)));

    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(COINPUSHER_DATA_DIR) / "sounds")) {
        // "DropCoin.wav" becomes "sounds/DropCoin", the form the table uses. Other files in the
        // folder, such as the table itself, are passed over.
        if (entry.path().extension() == ".wav") files.insert("sounds/" + entry.path().stem().string());
    }
    // Equality works both ways: it also fails for a listed clip that has no file.
    EXPECT_EQ(files, listed) << "a sound file no cue plays is left over";
}

TEST_F(SoundDataTest, VariantsOfACueDiffer) {
    for (const auto& [cue, clips] : Cues()) {
        // Compares each clip with the one before it, so a cue with a single clip passes through
        // untouched.
        for (std::size_t i = 1; i < clips.size(); ++i) {
            const AudioClip* previous = audio_->LoadClip(clips[i - 1]);
            const AudioClip* clip = audio_->LoadClip(clips[i]);
            ASSERT_TRUE(previous && clip) << cue;
            EXPECT_NE(previous->samples(), clip->samples()) << clips[i];
        }
    }
}

TEST_F(SoundDataTest, EveryClipDecodesPlaysAndIsCleanShortAndAudible) {
    int shortCues = 0;
    for (const auto& [cue, clips] : Cues()) {
        double longest = 0.0;
        for (const std::string& name : clips) {
            AudioClip* clip = audio_->LoadClip(name);
            ASSERT_NE(clip, nullptr) << name;
            const Levels levels = Measure(*clip);
            EXPECT_LT(levels.peak, 0.95) << name << " clips";
            // -12 dB is a peak of about 0.25 of full scale, and the -30 dB below is an RMS of
            // about 0.03.
            EXPECT_GT(Decibels(levels.peak), -12.0) << name << " is too quiet";
            EXPECT_GT(Decibels(levels.rms), -30.0) << name << " is nearly silent";
            EXPECT_LT(levels.edge, 0.01) << name << " starts or ends with a click";
            EXPECT_LT(clip->length(), 1.5f) << name;
            // The longest variant decides whether the whole cue counts as short.
            longest = std::max(longest, static_cast<double>(clip->length()));

            AudioSource& source = GameObject::Create(cue).AddComponent<AudioSource>();
            source.SetClip(clip);
            source.Play();
            EXPECT_TRUE(source.isPlaying()) << name;
            source.Stop();
        }
        if (longest < 0.6) ++shortCues;
    }
    EXPECT_EQ(audio_->backend().name(), "SDL_mixer");
    // Doubling avoids integer halving: with 35 cues, 18 short ones are needed, since 36 > 35 but
    // 34 is not.
    EXPECT_GT(2 * shortCues, static_cast<int>(std::size(kCues))) << "most cues are short";
}

TEST_F(SoundDataTest, TheMusicLoopsWithoutAClick) {
    AudioClip* music = audio_->LoadClip(kMusic);
    ASSERT_NE(music, nullptr);
    EXPECT_GE(music->length(), 8.0f);
    EXPECT_LE(music->length(), 16.0f);
    const Levels levels = Measure(*music);
    EXPECT_LT(levels.peak, 0.95);
    EXPECT_GT(Decibels(levels.rms), -30.0);
    // Across the seam the wave runs on along its slope: a loop that was cut off jumps there.
    // (The bend is how far a sample lands from the line through the two before it.)
    const std::vector<std::int16_t>& samples = music->samples();
    const std::size_t frames = music->frames();
    auto bend = [&](std::size_t frame, std::size_t channel) {
        auto at = [&](std::size_t f) {
            // The modulo wraps past the end, so frame number `frames` reads frame 0 again, as a
            // loop does.
            return static_cast<double>(samples[(f % frames) * AudioFormat::kChannels + channel]) / 32768.0;
        };
        return std::abs(at(frame) - 2.0 * at(frame - 1) + at(frame - 2));
    };
    for (std::size_t channel = 0; channel < AudioFormat::kChannels; ++channel) {
        // These two bends are the ones that straddle the seam: last two frames with frame 0, and
        // last frame with frames 0 and 1. Samples 0.01, 0.02, 0.03 bend by 0; 0.01, 0.02, 0.00
        // bend by 0.03 and fail.
        EXPECT_LT(std::max(bend(frames, channel), bend(frames + 1, channel)), 0.005) << channel;
        EXPECT_LT(std::abs(samples[channel]) / 32768.0, 0.01) << "the first play starts from quiet";
    }
}

TEST_F(SoundDataTest, TheSoundsStaySmall) {
    std::uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(COINPUSHER_DATA_DIR) / "sounds")) {
        if (entry.is_regular_file()) bytes += entry.file_size();
    }
    EXPECT_LT(bytes, 2u * 1024 * 1024);
}

}  // namespace
}  // namespace engine
