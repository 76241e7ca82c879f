#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Services.h"
#include "game/foundation/IntVariable.h"
#include "game/services/IAds.h"
#include "game/services/ICollectableInventory.h"
#include "game/services/IMainInterface.h"
#include "game/services/ISavedGame.h"
#include "services/analytics/IAnalytics.h"
#include "services/attribution/IAttribution.h"
#include "services/gameservices/IGameServices.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game::test {

// Records the events; remote values are never ready.
class RecordingAnalytics final : public engine::ComponentOf<RecordingAnalytics>, public services::IAnalytics {
public:
    // Holds strings of its own, because the views passed to ResourceEvent need not outlive the
    // call. The flow direction is not kept, so a test cannot tell a gain from a spend here.
    struct Resource {
        std::string currency;
        float amount = 0.0f;
        std::string itemId;
    };
    void Awake() override { engine::Services::Register<services::IAnalytics>(*this); }
    void Initialize() override {}
    void DesignEvent(std::string_view name) override { designs.emplace_back(name); }
    // The number is dropped, so events with and without a value share one list in the order they
    // came.
    void DesignEvent(std::string_view name, double) override { designs.emplace_back(name); }
    void ProgressionEvent(services::ProgressionStatus, std::string_view) override {}
    void ResourceEvent(services::ResourceFlow, std::string_view currency, float amount, std::string_view,
                       std::string_view itemId) override {
        resources.push_back({std::string(currency), amount, std::string(itemId)});
    }
    void BusinessEvent(std::string_view, int, std::string_view, std::string_view, std::string_view) override {}
    void AdEvent(services::AdAction, services::AdType, std::string_view, std::string_view) override {}
    bool IsRemoteConfigsReady() override { return false; }
    std::optional<std::string> GetRemoteConfigsValue(std::string_view) override { return std::nullopt; }

    std::vector<std::string> designs;
    std::vector<Resource> resources;
};

class RecordingAttribution final : public engine::ComponentOf<RecordingAttribution>, public services::IAttribution {
public:
    void Awake() override { engine::Services::Register<services::IAttribution>(*this); }
    void CustomEvent(std::string_view identifier, const std::map<std::string, std::string>& attributes) override {
        events.emplace_back(std::string(identifier), attributes);
    }
    void Revenue(std::string_view, double, int, std::string_view) override {}
    void SetPushToken(std::string_view) override {}

    std::vector<std::pair<std::string, std::map<std::string, std::string>>> events;
};

// Signed in as the test says; keeps the scores submitted.
class RecordingGameServices final : public engine::ComponentOf<RecordingGameServices>, public services::IGameServices {
public:
    void Awake() override { engine::Services::Register<services::IGameServices>(*this); }
    // Answers before returning, with the value signedIn has at that moment; a test must set it
    // before the game asks.
    void Authenticate(engine::Action<bool> done) override { done(signedIn); }
    bool IsAuthenticated() override { return signedIn; }
    void SignOut() override {}
    // This and the other saved-game calls never run their callback, so whoever waits for a status
    // here gets none.
    void HasSavedGame(std::string_view, engine::Action<services::SavedGameStatus>) override {}
    void ReadSavedGame(std::string_view, engine::Action<services::SavedGameStatus, std::string>) override {}
    void CommitSavedGame(std::string_view, std::string_view, std::string_view,
                         engine::Action<services::SavedGameStatus>) override {}
    void DeleteSavedGame(std::string_view, engine::Action<services::SavedGameStatus>) override {}
    // Keeps the score without its leaderboard and never reports a result. Scores sent to different
    // boards would end up in the same list.
    void SubmitScore(std::string_view, std::int64_t score, engine::Action<bool>) override { scores.push_back(score); }
    void ShowLeaderboard(std::string_view) override {}

    bool signedIn = false;
    std::vector<std::int64_t> scores;
};

// Keeps the manual saves asked for: true for a spread-out one.
class RecordingSaves final : public engine::ComponentOf<RecordingSaves>, public ISavedGame {
public:
    void Awake() override { engine::Services::Register<ISavedGame>(*this); }
    // Nothing fills the two optionals, so the game is told that no objects were loaded. The
    // interface returns references, hence members instead of temporaries.
    const std::optional<std::vector<DroppableData>>& LoadedDroppableData() override { return droppables_; }
    const std::optional<std::vector<CollectableData>>& LoadedCollectableData() override { return collectables_; }
    bool LoadedFromCloud() override { return false; }
    void ManualSaveActiveObjectsState(bool spreadOut) override { tableSaves.push_back(spreadOut); }
    void ManualSaveProperties(bool spreadOut) override {
        propertySaves.push_back(spreadOut);
        // Read during the save, not afterwards, so a test can tell whether a number was credited
        // before or after the save. If watched is set from the start, entry i belongs to
        // propertySaves[i]; without it this list stays empty.
        if (watched) watchedAtSave.push_back(watched->RuntimeValue());
    }

    std::vector<bool> tableSaves;
    std::vector<bool> propertySaves;
    // A number as each properties save finds it.
    engine::Ref<IntVariable> watched;
    std::vector<int> watchedAtSave;

private:
    std::optional<std::vector<DroppableData>> droppables_;
    std::optional<std::vector<CollectableData>> collectables_;
};

// A rewarded video ready while the test says, ending as the test says once shown; one that
// keeps playing ends when the test ends it. It keeps what was asked of it.
class ScriptedAds final : public engine::ComponentOf<ScriptedAds>, public IAds {
public:
    // With KeepsPlaying, ShowAd returns while the callbacks are still held, and the test calls
    // Complete, Fail or Cancel later. The other three run their callback before ShowAd returns.
    enum class Ending { Completed, Failed, Cancelled, KeepsPlaying };
    explicit ScriptedAds(Ending ending) : ending_(ending) {}
    void Awake() override { engine::Services::Register<IAds>(*this); }
    bool IsThereAnyVideo(AdsType type) override { return ready && type == AdsType::rewarded; }
    // Must come before ShowAd, since the ending may run inside that call. Each call replaces all
    // three callbacks.
    void SetVideoCallbacks(engine::Action<> completed, engine::Action<> failed, engine::Action<> cancelled) override {
        completed_ = std::move(completed);
        failed_ = std::move(failed);
        cancelled_ = std::move(cancelled);
    }
    void ShowAd(AdsType type, int unit) override {
        // Recorded before End, because End calls back into the game: by then the counters already
        // include this show.
        ++shows;
        lastType = type;
        lastUnit = unit;
        End(ending_);
    }
    // Only counted; neither callback runs.
    void ShowDeactivityAd(engine::Action<>, engine::Action<>) override { ++idleAds; }

    // The show in flight ends so, once: its callbacks are spent.
    void End(Ending ending) {
        switch (ending) {
            // The callback is moved out of the member before it runs. One that sets new callbacks,
            // or shows another ad, therefore neither replaces itself while running nor has its new
            // callbacks wiped afterwards.
            case Ending::Completed: std::exchange(completed_, {})(); break;
            case Ending::Failed: std::exchange(failed_, {})(); break;
            case Ending::Cancelled: std::exchange(cancelled_, {})(); break;
            case Ending::KeepsPlaying: break;
        }
    }
    void Complete() { End(Ending::Completed); }
    void Fail() { End(Ending::Failed); }
    void Cancel() { End(Ending::Cancelled); }

    bool ready = true;
    int shows = 0;
    int idleAds = 0;
    AdsType lastType = AdsType::banner;
    // Stays -1 until an ad has been shown.
    int lastUnit = -1;

private:
    Ending ending_;
    engine::Action<> completed_;
    engine::Action<> failed_;
    engine::Action<> cancelled_;
};

// Answers every prize request with the next prize of collection 0, and counts them.
class CountingInventory final : public engine::ComponentOf<CountingInventory>, public ICollectableInventory {
public:
    void Awake() override { engine::Services::Register<ICollectableInventory>(*this); }
    // Prizes go 0, 1, 2, 3 and then 0 again on the fifth request. The count has already gone up
    // when the callback runs, and the answer comes within the call.
    void GetCollectable(engine::Action<int, int> onCompelete) override { onCompelete(0, requests++ % 4); }
    int requests = 0;
};

// A popup queue that never gives a turn: what waits in it never starts.
class StuckQueue final : public engine::ComponentOf<StuckQueue>, public IMainInterface {
public:
    void Awake() override { engine::Services::Register<IMainInterface>(*this); }
    bool IsPlayerOnMainPage() override { return true; }
    // The popup's start action is thrown away, so only the number of requests can be checked.
    void QueuePopup(engine::Action<>, bool) override { ++queued; }
    void PopupFinished() override {}
    bool ParticlesOnShow() override { return false; }
    int queued = 0;
};

}  // namespace game::test
