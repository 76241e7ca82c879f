/*
 * Checks what a single AudioSource does through the records its calls leave: starting, stopping,
 * overlapping one-shots, volume, mute, copying and refusal of bad input. Most tests set up sources
 * through the fixture, call them, and compare the whole list of records in order, so an extra or
 * missing record fails as well as a wrong one. Refused calls are checked by counting log lines
 * instead. The last test builds its own bare runtime to cover sources with no audio system behind
 * them.
 */
#include "engine/core/Objects.h"
#include "tests/engine/audio/AudioFixture.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AudioSourceTest : public AudioFixture {};

TEST_F(AudioSourceTest, PlayRecordsTheClipTheSourceAndItsSettingsAndEndsWithTheClip) {
    GameObject& sound = GameObject::Create("Sound");
    AudioSource& source = Source("Effects", "sounds/Beep", &sound);
    source.SetVolume(0.5f);
    source.Play();
    EXPECT_THAT(Texts(), ElementsAre("Start sounds/Beep on Sound/Effects: once 0.50"));
    EXPECT_TRUE(source.isPlaying());
    // The beep lasts four frames. This runs two of them, 0.1 s, and the next call three more,
    // reaching 0.25 s, so neither check sits on the exact end of the clip.
    Run(kBeepSeconds - 2 * kFrame);
    EXPECT_TRUE(source.isPlaying());
    Run(3 * kFrame);
    EXPECT_FALSE(source.isPlaying()) << "a clip that is not looped ends with its length";
    EXPECT_EQ(Records().size(), 1u) << "a clip coming to its end is not a stop";
}

TEST_F(AudioSourceTest, ALoopPlaysUntilStopped) {
    AudioSource& music = Source("Music", "sounds/Music");
    music.SetLoop(true);
    music.Play();
    Run(5.0f);
    EXPECT_TRUE(music.isPlaying());
    music.Stop();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_THAT(Texts(), ElementsAre("Start sounds/Music on Music: loop 1.00", "Stop sounds/Music on Music: loop 1.00"));
}

TEST_F(AudioSourceTest, OneShotsOverlapWhatPlaysAndDoNotCountAsPlaying) {
    AudioSource& source = Source("Table", "sounds/Music");
    source.SetLoop(true);
    source.SetVolume(0.8f);
    source.Play();
    const Ref<AudioClip> blip = Audio::LoadClip("sounds/Blip");
    // The scale multiplies the source's volume: 0.8 * 0.5 is recorded as 0.40, and with no scale
    // given the one-shot starts at the full 0.80. Neither takes on the source's loop setting.
    source.PlayOneShot(blip, 0.5f);
    source.PlayOneShot(blip);
    EXPECT_THAT(Texts(), ElementsAre("Start sounds/Music on Table: loop 0.80", "Start sounds/Blip on Table: one-shot 0.40",
                                     "Start sounds/Blip on Table: one-shot 0.80"));
    EXPECT_THAT(RecordsOf(AudioRecord::Kind::Stop), IsEmpty());

    AudioSource& effects = Source("Effects");
    effects.PlayOneShot(blip);
    EXPECT_FALSE(effects.isPlaying()) << "only the clip of Play counts";
}

TEST_F(AudioSourceTest, PlayAgainOrANewClipReplacesWhatPlayPlays) {
    AudioSource& music = Source("Music", "sounds/Music");
    music.SetLoop(true);
    music.Play();
    // A second Play on a playing source stops the current sound before starting again, hence the
    // Stop between two equal Starts.
    music.Play();
    music.SetClip(Audio::LoadClip("sounds/Beep"));
    EXPECT_FALSE(music.isPlaying()) << "a new clip stops the old one";
    music.Play();
    EXPECT_THAT(Texts(), ElementsAre("Start sounds/Music on Music: loop 1.00", "Stop sounds/Music on Music: loop 1.00",
                                     "Start sounds/Music on Music: loop 1.00", "Stop sounds/Music on Music: loop 1.00",
                                     "Start sounds/Beep on Music: loop 1.00"));
}

TEST_F(AudioSourceTest, VolumeAndMuteApplyAtOnceToEverythingTheSourcePlays) {
    AudioSource& source = Source("Table", "sounds/Music");
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(Audio::LoadClip("sounds/Beep"), 0.5f);
    // A one-shot keeps its own scale when the source's volume changes: the beep goes to 0.6 * 0.5
    // = 0.30 while the music goes to 0.60. Each change writes one Volume record per sounding
    // voice, in the order they started.
    source.SetVolume(0.6f);
    source.SetMute(true);
    EXPECT_TRUE(source.isPlaying()) << "a muted source still plays, silently";
    // Muting does not overwrite the volume. The muted records still carry 0.60 and 0.30, and
    // unmuting brings the same levels back.
    source.SetMute(false);
    EXPECT_THAT(TextsOf(AudioRecord::Kind::Volume),
                ElementsAre("Volume sounds/Music on Table: loop 0.60", "Volume sounds/Beep on Table: one-shot 0.30",
                            "Volume sounds/Music on Table: loop 0.60 muted",
                            "Volume sounds/Beep on Table: one-shot 0.30 muted",
                            "Volume sounds/Music on Table: loop 0.60", "Volume sounds/Beep on Table: one-shot 0.30"));

    // Mute is set here while nothing plays, so the following Start has to take it from the
    // source's settings.
    source.Stop();
    source.SetMute(true);
    source.Play();
    EXPECT_EQ(Text(Records().back()), "Start sounds/Music on Table: loop 0.60 muted") << "a muted source starts muted";
}

TEST_F(AudioSourceTest, VolumeIsClampedAndNotANumberIsRefused) {
    AudioSource& source = Source("Table");
    struct Case {
        float volume;
        float expected;
    };
    const float infinity = std::numeric_limits<float>::infinity();
    // Infinities clamp to the ends of the range like other values outside it. Only NaN has no
    // nearest end and is refused, below.
    for (const Case& c : {Case{0.25f, 0.25f}, Case{-1.0f, 0.0f}, Case{2.0f, 1.0f}, Case{infinity, 1.0f},
                          Case{-infinity, 0.0f}, Case{0.0f, 0.0f}, Case{1.0f, 1.0f}}) {
        source.SetVolume(c.volume);
        EXPECT_EQ(source.volume(), c.expected) << c.volume;
    }
    source.SetVolume(0.7f);
    // The volume set just before must survive, so the source stays at 0.7 and not at a default.
    source.SetVolume(std::nanf(""));
    EXPECT_EQ(source.volume(), 0.7f);
    EXPECT_EQ(runtime_.LogCount("AudioSource on \"Table\": volume nan refused; keeping 0.7"), 1u);

    source.PlayOneShot(Audio::LoadClip("sounds/Beep"), std::nanf(""));
    EXPECT_EQ(runtime_.LogCount("PlayOneShot at volume scale nan refused"), 1u);
    // A scale of 3 is held to 1 before it multiplies, giving 0.70. Clamping the product alone
    // would give 0.7 * 3 = 2.1, cut to 1.00. The NaN one-shot before it left no record, so this
    // Start stands alone.
    source.PlayOneShot(Audio::LoadClip("sounds/Beep"), 3.0f);
    EXPECT_THAT(Texts(), ElementsAre("Start sounds/Beep on Table: one-shot 0.70"));
}

TEST_F(AudioSourceTest, StopStopsOnlyThisSourceOneShotsToo) {
    AudioSource& a = Source("A", "sounds/Music");
    AudioSource& b = Source("B", "sounds/Music");
    a.SetLoop(true);
    b.SetLoop(true);
    a.Play();
    // Gives the first source two voices, so that Stop has to end both its loop and its one-shot
    // while the second source's loop goes on.
    a.PlayOneShot(Audio::LoadClip("sounds/Beep"));
    b.Play();
    a.Stop();
    EXPECT_FALSE(a.isPlaying());
    EXPECT_TRUE(b.isPlaying());
    EXPECT_THAT(TextsOf(AudioRecord::Kind::Stop),
                ElementsAre("Stop sounds/Music on A: loop 1.00", "Stop sounds/Beep on A: one-shot 1.00"));
}

TEST_F(AudioSourceTest, ASourceThatIsDisabledDeactivatedOrDestroyedStops) {
    AudioSource& disabled = Source("Disabled", "sounds/Music");
    AudioSource& hidden = Source("Hidden", "sounds/Music");
    AudioSource& destroyed = Source("Destroyed", "sounds/Music");
    for (AudioSource* source : {&disabled, &hidden, &destroyed}) {
        source->SetLoop(true);
        source->Play();
    }
    disabled.SetEnabled(false);
    hidden.gameObject().SetActive(false);
    Destroy(destroyed.gameObject());
    // The records are read after one frame, so the test does not depend on whether a stop happens
    // inside the call or during that frame.
    Run(kFrame);
    EXPECT_THAT(TextsOf(AudioRecord::Kind::Stop),
                ElementsAre("Stop sounds/Music on Disabled: loop 1.00", "Stop sounds/Music on Hidden: loop 1.00",
                            "Stop sounds/Music on Destroyed: loop 1.00"));

    disabled.Play();
    hidden.PlayOneShot(Audio::LoadClip("sounds/Beep"));
    // The text is the part shared by the messages for Play and PlayOneShot, one line from each
    // call.
    EXPECT_EQ(runtime_.LogCount("while disabled; nothing plays"), 2u);
    // The three Starts are those of the loop at the top; the two refused calls added none.
    EXPECT_EQ(RecordsOf(AudioRecord::Kind::Start).size(), 3u);
}

TEST_F(AudioSourceTest, PlayingWithoutAClipIsLoggedAndPlaysNothing) {
    AudioSource& source = Source("Empty");
    source.Play();
    source.PlayOneShot(nullptr);
    // Loading a missing clip gives null, so the source is still without one and the second Play
    // logs the same line as the first, making two.
    source.SetClip(Audio::LoadClip("sounds/Missing"));
    source.Play();
    EXPECT_EQ(runtime_.LogCount("AudioSource on \"Empty\": Play without a clip; nothing plays"), 2u);
    EXPECT_EQ(runtime_.LogCount("AudioSource on \"Empty\": PlayOneShot without a clip; nothing plays"), 1u);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_THAT(Records(), IsEmpty());
}

TEST_F(AudioSourceTest, ACopyHasTheSettingsButPlaysNothing) {
    AudioSource& source = Source("Music", "sounds/Music");
    source.SetLoop(true);
    source.SetVolume(0.3f);
    source.SetMute(true);
    source.Play();
    // The original is playing while it is copied, which shows that settings carry over but the
    // playing sound does not.
    auto* copy = Instantiate(source.gameObject()).GetComponent<AudioSource>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->clip(), source.clip());
    EXPECT_TRUE(copy->loop());
    EXPECT_TRUE(copy->mute());
    EXPECT_EQ(copy->volume(), 0.3f);
    EXPECT_FALSE(copy->isPlaying());
    copy->Stop();
    EXPECT_TRUE(source.isPlaying()) << "the copy's voices are its own";
}

TEST(AudioSourceWithoutSystemTest, PlayIsLoggedAndSettingsStillWork) {
    Runtime runtime;
    AudioSource& source = GameObject::Create("Lonely").AddComponent<AudioSource>();
    // Built by hand because Audio::LoadClip returns null when no audio system is installed, as
    // checked at the end.
    AudioClip clip("sounds/Beep", std::vector<std::int16_t>(200, 0));
    source.SetClip(&clip);
    source.SetVolume(0.5f);
    source.SetMute(true);
    source.Play();
    source.PlayOneShot(&clip);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    // Play and PlayOneShot log one line each. Stop has nothing to end and adds none.
    EXPECT_EQ(runtime.LogCount("without an audio system installed"), 2u);
    EXPECT_FALSE(Audio::LoadClip("sounds/Beep"));
    EXPECT_TRUE(runtime.LogContains("Audio: no audio system is installed; \"sounds/Beep\" not loaded"));
}

}  // namespace
}  // namespace engine
