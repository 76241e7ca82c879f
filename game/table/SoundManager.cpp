/*
 * Plays sound cues and looping music from one instance that survives scene changes. Awake claims
 * the instance, reads the cue table into pools and joins these into a queue of clips for each cue.
 * PlaySoundEffect rotates a cue's queue and counts its plays, while a routine started in Start
 * clears the counts at a fixed interval. Mute and volume settings reach the sources through
 * InitializeSources, which waits until a loading has ended once.
 */
#include "game/table/SoundManager.h"

#include "engine/audio/Audio.h"
#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Services.h"
#include "engine/platform/Json.h"
#include "engine/platform/Resources.h"
#include "game/table/SoundEffectTypeName.h"

namespace game {

engine::RegisteredStatic<engine::Ref<SoundManager>> SoundManager::_instance;

// A copied manager has to drive the sources in its own tree; otherwise they would still be those
// of the object it was copied from.
void SoundManager::RemapReferences(const engine::CloneMap& map) {
    _musicSource = map.Remap(_musicSource);
    for (engine::Ref<engine::AudioSource>& source : _soundEffectSources) source = map.Remap(source);
}

void SoundManager::Awake() {
    // A second manager destroys its whole object before it registers or loads anything. Until it
    // is gone, the IsInstance checks in the other callbacks keep it from listening or starting the
    // routine.
    if (Instance()) {
        engine::Destroy(gameObject());
        return;
    }
    *_instance = engine::Ref<SoundManager>(*this);
    engine::DontDestroyOnLoad(gameObject());
    engine::Services::Register<ISoundEffects>(*this);
    // The order matters: BuildAudioDictionary reads the pools that LoadAudioPools fills.
    LoadAudioPools();
    BuildAudioDictionary();
}

void SoundManager::OnEnable() {
    if (!IsInstance()) return;
    // One action serves all four settings, since InitializeSources applies every value again
    // whichever of them changed.
    const engine::Action<> apply(this, &SoundManager::InitializeSources);
    if (_musicMute) _musicMute->AddListener(apply);
    if (_soundEffectsMute) _soundEffectsMute->AddListener(apply);
    if (_musicVolume) _musicVolume->AddListener(apply);
    if (_soundEffectsVolume) _soundEffectsVolume->AddListener(apply);
    if (_onLoadingEnded) _onLoadingEnded->RegisterFunction(engine::Action<>(this, &SoundManager::LoadingEnded));
    if (_playSound) _playSound->RegisterFunction(engine::Action<int>(this, &SoundManager::PlaySoundEffectEventListener));
}

void SoundManager::Start() {
    if (IsInstance()) StartRoutine(ResetClipsCount());
}

// Mirrors OnEnable: a listener added there has to be removed here with the same object and method,
// or it would be called while the manager is disabled and be added twice on the next enable.
void SoundManager::OnDisable() {
    if (!IsInstance()) return;
    const engine::Action<> apply(this, &SoundManager::InitializeSources);
    if (_musicMute) _musicMute->RemoveListener(apply);
    if (_soundEffectsMute) _soundEffectsMute->RemoveListener(apply);
    if (_musicVolume) _musicVolume->RemoveListener(apply);
    if (_soundEffectsVolume) _soundEffectsVolume->RemoveListener(apply);
    if (_onLoadingEnded) _onLoadingEnded->RemoveFunction(engine::Action<>(this, &SoundManager::LoadingEnded));
    if (_playSound) _playSound->RemoveFunction(engine::Action<int>(this, &SoundManager::PlaySoundEffectEventListener));
}

void SoundManager::OnDestroy() {
    // A refused duplicate is destroyed too; without this check it would clear the live manager's
    // instance and service registration.
    if (!IsInstance()) return;
    *_instance = nullptr;
    engine::Services::Unregister<ISoundEffects>(*this);
}

void SoundManager::PlaySoundEffect(int soundEffect, int sourceIndex) {
    if (soundEffect < 0 || soundEffect >= kSoundEffectTypeCount) {
        engine::Log::Warning("SoundManager: {} is no sound cue; nothing plays", soundEffect);
        return;
    }
    if (sourceIndex < 0 || sourceIndex >= static_cast<int>(_soundEffectSources.size()) ||
        !_soundEffectSources[static_cast<std::size_t>(sourceIndex)]) {
        engine::Log::Warning("SoundManager: no effect player {}; cue {} does not play", sourceIndex, soundEffect);
        return;
    }
    const auto cue = static_cast<std::size_t>(soundEffect);
    // Taken by reference, so that the rotation below lasts from one call to the next. With a limit
    // of 3, plays at counts 0 to 3 pass and the fifth is dropped until the counts are cleared.
    std::deque<engine::Ref<engine::AudioClip>>& clips = _audioDictionary[cue];
    // At most the limit, not below it: the limit + 1 plays fit in one window.
    if (_activePlayingSounds[cue] > _howManySoundsCanPlayAtTheSameTime || clips.empty()) return;
    // The front clip moves to the back, so a cue with clips A, B and C plays A, B, C and then A
    // again.
    engine::Ref<engine::AudioClip> clip = clips.front();
    clips.pop_front();
    clips.push_back(clip);
    _soundEffectSources[static_cast<std::size_t>(sourceIndex)]->PlayOneShot(clip);
    // Counted only when something plays, so dropped requests do not use up the window.
    ++_activePlayingSounds[cue];
}

void SoundManager::InitializeSources() {
    // A setting changed before the first loading ends is not lost: LoadingEnded calls this method,
    // which reads the values current at that time.
    if (!_loadingEnded) return;
    if (_musicSource) {
        if (_musicMute) _musicSource->SetMute(_musicMute->RuntimeValue());
        if (_musicVolume) _musicSource->SetVolume(_musicVolume->RuntimeValue());
    }
    for (const engine::Ref<engine::AudioSource>& source : _soundEffectSources) {
        if (!source) continue;
        if (_soundEffectsMute) source->SetMute(_soundEffectsMute->RuntimeValue());
        if (_soundEffectsVolume) source->SetVolume(_soundEffectsVolume->RuntimeValue());
    }
}

// Every start of the game scene ends a loading; the music keeps playing across them.
void SoundManager::LoadingEnded() {
    _loadingEnded = true;
    InitializeSources();
    PlayMusic();
}

void SoundManager::PlayMusic() {
    // The isPlaying check keeps a later loading from starting the track again from its beginning.
    // Only the first entry of the music list is used.
    if (!_musicSource || _musicSource->isPlaying() || _musics.empty()) return;
    engine::Ref<engine::AudioClip> music = engine::Audio::LoadClip(_musics.front());
    if (!music) return;
    _musicSource->SetClip(music);
    _musicSource->SetLoop(true);
    _musicSource->Play();
}

// The cue table is written with the sound files, so the two cannot disagree. A cue it
// does not name stays silent; a name that is no cue, or a clip that cannot load, is a log
// line.
void SoundManager::LoadAudioPools() {
    const std::optional<std::string> text = engine::Resources::LoadText(_cueTable);
    // Without a readable table no pools are added here, and the manager still works for music and
    // settings.
    if (!text) return;
    const std::optional<nlohmann::ordered_json> table = engine::Json::Parse(*text, _cueTable);
    if (!table) return;
    if (!table->is_object()) {
        engine::Log::Error("SoundManager: {} is not a table of cues; every cue is silent", _cueTable);
        return;
    }
    for (const auto& [name, clips] : table->items()) {
        const std::optional<SoundEffectType> cue = SoundEffectTypeFromName(name);
        if (!cue || !clips.is_array()) {
            engine::Log::Warning("SoundManager: {}: \"{}\" is no cue with a list of clips; skipped", _cueTable, name);
            continue;
        }
        // A cue whose list is empty, or whose clips all fail to load, still gets a pool. Its queue
        // gains nothing from it, and a cue with an empty queue plays nothing.
        AudioPool pool{*cue, {}};
        for (const auto& clip : clips) {
            if (!clip.is_string()) {
                engine::Log::Warning("SoundManager: {}: {} of \"{}\" is no clip name; skipped", _cueTable, clip.dump(),
                                     name);
                continue;
            }
            // A clip that fails to load is left out, and the cue rotates through the others.
            if (engine::Ref<engine::AudioClip> loaded = engine::Audio::LoadClip(clip.get<std::string>())) {
                pool.Clips.push_back(loaded);
            }
        }
        _audioPools.push_back(std::move(pool));
    }
}

void SoundManager::BuildAudioDictionary() {
    for (const AudioPool& pool : _audioPools) {
        // Clips are appended, so several pools with the same cue add up: A and B from one and C
        // from another give the rotation A, B, C.
        std::deque<engine::Ref<engine::AudioClip>>& clips = _audioDictionary[static_cast<std::size_t>(pool.Tag)];
        clips.insert(clips.end(), pool.Clips.begin(), pool.Clips.end());
    }
}

engine::Routine SoundManager::ResetClipsCount() {
    for (;;) {
        // The wait runs in real time, so the counts are also cleared while game time stands still.
        co_await engine::WaitRealtime(kResetClipsCountCoolDown);
        // All cues are cleared at once, at fixed moments rather than a set time after each play.
        // With a limit of 3, four plays just before a reset and four just after it all sound.
        _activePlayingSounds.fill(0);
    }
}

}  // namespace game
