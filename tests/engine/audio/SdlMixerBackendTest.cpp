/*
 * Runs the audio system with device output and checks both ways it can go: the mixer backend when
 * a driver opens, and the recording null backend when none does. The driver is picked through an
 * environment variable held for the length of each test, and the device stays closed until a
 * source first plays.
 */
#include "engine/audio/AudioBackend.h"
#include "tests/engine/audio/AudioFixture.h"
#include "tests/engine/audio/ScopedAudioDriver.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

// The device output on a chosen driver; the device opens on the first sound played.
class DeviceAudioTest : public AudioFixture {
protected:
    explicit DeviceAudioTest(const char* driver) : AudioFixture(AudioOutput::Device), driver_(driver) {}

    // Set up after the base class, so the audio system already exists when the variable changes.
    // That works because the driver is read when the device opens, at the first sound.
    test::ScopedAudioDriver driver_;
};

class NoDeviceTest : public DeviceAudioTest {
protected:
    NoDeviceTest() : DeviceAudioTest("no-such-driver") {}
};

class DummyDeviceTest : public DeviceAudioTest {
protected:
    // SDL's dummy driver discards what it is given, so the mixer runs on machines without sound
    // hardware.
    DummyDeviceTest() : DeviceAudioTest("dummy") {}
};

TEST_F(NoDeviceTest, FallsBackToRecordingWithOneLogLine) {
    AudioSource& source = Source("Table", "sounds/Beep");
    source.Play();
    source.PlayOneShot(Audio::LoadClip("sounds/Blip"));
    EXPECT_EQ(audio_->backend().name(), "null");
    EXPECT_EQ(runtime_.LogCount("Audio: no audio device could open"), 1u);
    EXPECT_TRUE(source.isPlaying());
    // The sound that met the failed open is recorded as well, not lost in the switch.
    EXPECT_THAT(Texts(), ::testing::ElementsAre("Start sounds/Beep on Table: once 1.00",
                                                "Start sounds/Blip on Table: one-shot 1.00"));
}

TEST_F(DummyDeviceTest, OpensOnTheFirstSoundAndPlaysThroughTheMixer) {
    AudioSource& music = Source("Music", "sounds/Music");
    EXPECT_FALSE(runtime_.LogContains("Audio: playing through")) << "loading a clip needs no device";
    music.SetLoop(true);
    music.Play();
    EXPECT_TRUE(runtime_.LogContains("Audio: playing through SDL_mixer on the \"dummy\" driver"));
    EXPECT_EQ(audio_->backend().name(), "SDL_mixer");
    // With no recorder, Records and the text helpers cannot be used here; the checks rely on
    // isPlaying and the log.
    EXPECT_EQ(audio_->recorder(), nullptr);
    EXPECT_TRUE(music.isPlaying());
    music.PlayOneShot(Audio::LoadClip("sounds/Beep"), 0.5f);
    music.SetVolume(0.3f);
    music.SetMute(true);
    EXPECT_TRUE(music.isPlaying());
    music.Stop();
    EXPECT_FALSE(music.isPlaying());
    music.Play();
    EXPECT_TRUE(music.isPlaying()) << "the same clip plays again from its start";
}

}  // namespace
}  // namespace engine
