/*
 * Plays cues and music through a real sound manager and reads the results from the recorder of the
 * null backend, which keeps a record of what was started. Requests arrive in two ways, by direct
 * call or over the playSound channel, and both must be checked alike. Settings come from shared
 * variables that take effect once the loading event has been raised, and that same event starts
 * the music. Tests of the play limit also depend on time, which moves only when they run frames.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Services.h"
#include "engine/platform/ResourcesModule.h"
#include "game/foundation/BoolVariable.h"
#include "game/foundation/FloatVariable.h"
#include "game/foundation/GameEvent.h"
#include "game/foundation/IntGameEvent.h"
#include "game/services/ISoundEffects.h"
#include "game/table/SoundManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game::test {
namespace {

// A sound manager on the game's own sounds and cue table, on the null backend, in frames of
// a tenth of a second; the limit is 2, so a cue plays at most 3 times a window.
class SoundManagerTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.1f;

    SoundManagerTest() {
        // The resources module goes in before the manager is made, since the cue table and the
        // clips come from the data folder.
        runtime.AddModule(std::make_unique<engine::ResourcesModule>(COINPUSHER_DATA_DIR));
        audio = &runtime.AddModule(std::make_unique<engine::AudioSystem>(engine::AudioOutput::Null));
        for (ManagedObject* asset : std::initializer_list<ManagedObject*>{&musicMute, &sfxMute, &musicVolume, &sfxVolume}) {
            asset->OnAppStart();
        }
        manager = &Make("Sound");
    }

    // Builds a complete manager with one music source and one effect source as children. The
    // reference may be to an object already marked for destruction, which is what a second call
    // gives while the first manager lives.
    SoundManager& Make(const std::string& name) {
        engine::GameObject& object = engine::GameObject::Create(name);
        // Held inactive until every field is filled in, so switching it on at the end starts the
        // component with its sources, limit and channels in place.
        object.SetActive(false);
        auto& music = engine::GameObject::Create("Music", &object).AddComponent<engine::AudioSource>();
        auto& effects = engine::GameObject::Create("Effects", &object).AddComponent<engine::AudioSource>();
        auto& sound = object.AddComponent<SoundManager>();
        sound._musicSource = music;
        sound._soundEffectSources = {effects};
        sound._musics = {"sounds/Music"};
        sound._howManySoundsCanPlayAtTheSameTime = 2;
        sound._musicMute = musicMute;
        sound._soundEffectsMute = sfxMute;
        sound._musicVolume = musicVolume;
        sound._soundEffectsVolume = sfxVolume;
        sound._playSound = playSound;
        sound._onLoadingEnded = loadingEnded;
        object.SetActive(true);
        return sound;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime.Frame(kFrame);
    }

    // Keeps only the records of kind Start, in the order they were made, so index 4 is the fifth
    // sound started whatever else was recorded in between.
    std::vector<engine::AudioRecord> Starts() const {
        std::vector<engine::AudioRecord> starts;
        for (const engine::AudioRecord& record : audio->recorder()->records()) {
            if (record.kind == engine::AudioRecord::Kind::Start) starts.push_back(record);
        }
        return starts;
    }
    std::vector<std::string> StartedClips() const {
        std::vector<std::string> clips;
        for (const engine::AudioRecord& record : Starts()) clips.push_back(record.clip);
        return clips;
    }

    engine::Runtime runtime;
    engine::AudioSystem* audio = nullptr;
    BoolVariable musicMute{"MusicMute"};
    BoolVariable sfxMute{"SfxMute"};
    FloatVariable musicVolume{"MusicVolume", 1.0f};
    FloatVariable sfxVolume{"SfxVolume", 1.0f};
    IntGameEvent playSound{"PlaySound"};
    GameEvent loadingEnded{"LoadingEnded"};
    SoundManager* manager = nullptr;
};

TEST_F(SoundManagerTest, ACuePlaysAtMostTheLimitPlusOneTimesInAWindowWithItsClipsInRotation) {
    Frames(1);  // the window starts with the component
    // Five requests with a limit of 2 give three starts, one for each clip of the cue; the last
    // two are dropped.
    for (int i = 0; i < 5; ++i) manager->PlaySoundEffect(SoundEffectType::CollectCoin);
    EXPECT_EQ(StartedClips(),
              (std::vector<std::string>{"sounds/CollectCoin", "sounds/CollectCoin_2", "sounds/CollectCoin_3"}));
    manager->PlaySoundEffect(SoundEffectType::DoubleCoin);
    EXPECT_EQ(Starts().size(), 4u) << "each cue has a count of its own";

    // Twenty frames are two seconds, enough for a new window to begin and the counts to start
    // over.
    Frames(20);  // the window has turned over
    manager->PlaySoundEffect(SoundEffectType::CollectCoin);
    manager->PlaySoundEffect(SoundEffectType::CollectCoin);
    ASSERT_EQ(Starts().size(), 6u);
    // Three plays bring the rotation back to the first clip. The two dropped requests did not
    // advance it; had they done so, the next clip would be CollectCoin_3. Index 4 is the first
    // start of the new window, after three coin sounds and one DoubleCoin.
    EXPECT_EQ(Starts()[4].clip, "sounds/CollectCoin") << "the rotation goes on where it stopped";
    EXPECT_TRUE(Starts()[4].oneShot);
    EXPECT_EQ(Starts()[4].source, "Sound/Effects");
}

TEST_F(SoundManagerTest, ACueOrPlayerThatIsNotThereIsALogLineAndNothingPlays) {
    struct Case {
        int cue;
        int player;
        const char* log;
    };
    // One cue below the range, one above it, and a usable cue on player 1 when the manager has
    // only player 0.
    const Case cases[] = {{-1, 0, "-1 is no sound cue"}, {35, 0, "35 is no sound cue"}, {6, 1, "no effect player 1"}};
    for (const Case& c : cases) {
        manager->PlaySoundEffect(c.cue, c.player);
        EXPECT_TRUE(runtime.LogContains(c.log)) << c.cue << " on " << c.player;
    }
    playSound.Raise(40);
    EXPECT_TRUE(runtime.LogContains("40 is no sound cue")) << "the channel goes the same way";
    EXPECT_TRUE(Starts().empty());
    // A good cue on the same channel does play, so the silence before it came from the range check
    // and not from a channel nobody listens to.
    playSound.Raise(static_cast<int>(SoundEffectType::Holes_FireBurst));
    EXPECT_EQ(StartedClips(), std::vector<std::string>{"sounds/Holes_FireBurst"});
}

TEST_F(SoundManagerTest, TheSettingsApplyOnlyOnceLoadingHasEndedAndThenOnEveryWrite) {
    // Both writes come before the loading event: the sources must not take them yet, but the
    // values must be kept for when it is raised.
    sfxMute.SetRuntimeValue(true);
    musicVolume.NewValue(0.4f);
    manager->PlaySoundEffect(SoundEffectType::DropCoin);
    ASSERT_EQ(Starts().size(), 1u);
    EXPECT_FALSE(Starts()[0].muted) << "before loading ends the saved settings are not in yet";
    EXPECT_FALSE(manager->_musicSource->isPlaying()) << "nor does the music start";

    loadingEnded.Raise();
    EXPECT_TRUE(manager->_soundEffectSources[0]->mute());
    EXPECT_FLOAT_EQ(manager->_musicSource->volume(), 0.4f);
    ASSERT_TRUE(manager->_musicSource->isPlaying());
    // The music is the latest start because the event started nothing else; the effect from before
    // loading is at index 0.
    EXPECT_TRUE(Starts().back().loop);
    EXPECT_EQ(Starts().back().clip, "sounds/Music");

    // From here on a write reaches the source at once, with no frame run between the write and the
    // check.
    sfxVolume.NewValue(0.5f);
    musicMute.SetTrue();
    EXPECT_FLOAT_EQ(manager->_soundEffectSources[0]->volume(), 0.5f);
    EXPECT_TRUE(manager->_musicSource->mute());

    loadingEnded.Raise();
    // The two starts are the effect and the music; restarting the music would add a third.
    EXPECT_EQ(Starts().size(), 2u) << "a second loading keeps the music going";
}

TEST_F(SoundManagerTest, TheFirstIsTheSingleServingInstanceAndOutlivesSceneLoads) {
    EXPECT_EQ(SoundManager::Instance(), manager);
    EXPECT_EQ(engine::Services::Find<ISoundEffects>().Get(), manager);
    EXPECT_EQ(&manager->gameObject().scene(), &runtime.scenes().Persistent());

    // Switching the second manager on inside Make is enough to have it marked for destruction, and
    // the serving instance stays as it was.
    SoundManager& second = Make("Second");
    EXPECT_TRUE(second.gameObject().IsBeingDestroyed());
    EXPECT_EQ(SoundManager::Instance(), manager);
    EXPECT_EQ(engine::Services::Find<ISoundEffects>().Get(), manager);
    // A frame passes before the event is raised, so the second manager's destruction can be
    // carried out. If it still listened, its own music would add a second start.
    Frames(1);
    loadingEnded.Raise();
    EXPECT_EQ(Starts().size(), 1u) << "only the instance listens";
}

}  // namespace
}  // namespace game::test
