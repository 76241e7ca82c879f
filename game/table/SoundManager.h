#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticRegistry.h"
#include "game/foundation/BoolVariable.h"
#include "game/foundation/FloatVariable.h"
#include "game/foundation/GameEvent.h"
#include "game/foundation/IntGameEvent.h"
#include "game/foundation/SoundEffectType.h"
#include "game/services/ISoundEffects.h"
#include "game/table/AudioPool.h"

#include <array>
#include <deque>
#include <string>
#include <vector>

namespace game {

// The game's sound: plays the cues on its effect players and the music on its music player.
// Each cue's clips come from the cue table written with the sounds (`_cueTable`: cue name to
// its clips) and play in rotation. A cue plays at most `_howManySoundsCanPlayAtTheSameTime`
// + 1 times in a window of kResetClipsCountCoolDown seconds, so a pile of coins landing at
// once is not a wall of noise.
//
// The player's sound settings (the two mutes and volumes) are applied once loading has
// ended, when the saved values are in, and again on every write of them; the music starts
// then too. The first one made is the single instance and the ISoundEffects service and
// survives scene loads; a later one destroys its object.
class SoundManager final : public engine::ComponentOf<SoundManager>, public ISoundEffects {
public:
    // Seconds of one counting window, on the real clock: a paused game still clicks.
    static constexpr float kResetClipsCountCoolDown = 2.0f;

    engine::Ref<engine::AudioSource> _musicSource;
    // Cues play on player 0.
    std::vector<engine::Ref<engine::AudioSource>> _soundEffectSources;
    // The cue table's resource: {"DropCoin": ["sounds/DropCoin", ...], ...}.
    std::string _cueTable = "sounds/cues";
    // Music resources; the first is played.
    std::vector<std::string> _musics;
    int _howManySoundsCanPlayAtTheSameTime = 2;
    engine::Ref<BoolVariable> _musicMute;
    engine::Ref<BoolVariable> _soundEffectsMute;
    engine::Ref<FloatVariable> _musicVolume;
    engine::Ref<FloatVariable> _soundEffectsVolume;
    // A channel any object may raise to play a cue.
    engine::Ref<IntGameEvent> _playSound;
    engine::Ref<GameEvent> _onLoadingEnded;

    static SoundManager* Instance() { return _instance->Get(); }

    void RemapReferences(const engine::CloneMap& map) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void PlaySoundEffect(SoundEffectType soundEffect) override { PlaySoundEffect(static_cast<int>(soundEffect), 0); }
    // A cue that is no cue, or a player that is not there, is a log line and nothing plays.
    void PlaySoundEffect(int soundEffect, int sourceIndex);
    void PlaySoundEffectEventListener(int soundEffect) { PlaySoundEffect(soundEffect, 0); }
    // Applies the sound settings, once loading has ended.
    void InitializeSources();
    void LoadingEnded();

    const std::vector<AudioPool>& AudioPools() const { return _audioPools; }

private:
    bool IsInstance() const { return Instance() == this; }
    void LoadAudioPools();
    void BuildAudioDictionary();
    void PlayMusic();
    engine::Routine ResetClipsCount();

    static engine::RegisteredStatic<engine::Ref<SoundManager>> _instance;

    std::vector<AudioPool> _audioPools;
    // Per cue, its clips in the order they play next.
    std::array<std::deque<engine::Ref<engine::AudioClip>>, kSoundEffectTypeCount> _audioDictionary;
    // Per cue, how many times it played in this window.
    std::array<int, kSoundEffectTypeCount> _activePlayingSounds{};
    bool _loadingEnded = false;
};

}  // namespace game
