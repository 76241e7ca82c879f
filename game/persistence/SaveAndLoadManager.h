#pragma once

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticRegistry.h"
#include "game/foundation/BoolVariable.h"
#include "game/foundation/CollectableData.h"
#include "game/foundation/DateTime.h"
#include "game/foundation/DroppableData.h"
#include "game/foundation/FloatVariable.h"
#include "game/foundation/IntVariable.h"
#include "game/persistence/InventoryDataList.h"
#include "game/services/ISavedGame.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Keeps the game between runs in the settings store: the player's numbers (the variables of
// the three arrays, one key each), the table (every coin and prize on it, and where the plate
// was) and the prize inventory. It saves on a cycle while playing, at once when the
// application goes to the background, and when asked; it loads once during start-up into the
// statics below, which the table places from. It also builds the one text the cloud keeps and
// takes such a text apart again.
//
// One instance lives for the whole process (it survives scene loads); a second one destroys
// its own object. The instance is the ISavedGame service.
class SaveAndLoadManager final : public engine::ComponentOf<SaveAndLoadManager>, public ISavedGame {
public:
    static constexpr const char* kDroppablesKey = "ActiveDroppablesState";
    static constexpr const char* kCollectablesKey = "ActiveCollectablesState";
    // The plate's world z when the coins were saved, a float; saves before it have none.
    static constexpr const char* kPusherPositionKey = "PusherPosition";
    static constexpr const char* kInventoryKey = "InventoryData";
    static constexpr const char* kFirstTimePlayingKey = "FirstTimePlaying";
    // Followed by the array index in decimal.
    static constexpr const char* kIntKeyPrefix = "PlayerPropertiesInt_";
    static constexpr const char* kFloatKeyPrefix = "PlayerPropertiesFloat_";
    static constexpr const char* kBoolKeyPrefix = "PlayerPropertiesBool_";

    // The player's numbers to save; the array index is the key suffix and fixes the cloud
    // slot. A null entry has no key but keeps its index.
    std::vector<engine::Ref<IntVariable>> _playerPropertiesIntVariables;
    std::vector<engine::Ref<FloatVariable>> _playerPropertiesFloatVariables;
    std::vector<engine::Ref<BoolVariable>> _playerPropertiesBoolVariables;
    bool _savePlayerProperties = true;
    bool _saveObjectsState = true;
    float _inGameSaveDuration = 10.0f;  // seconds between two saves of the cycle

    // Player numbers may be written: false until a load of them has run (or EnableSaving),
    // so the start values never overwrite a saved game.
    bool SavingPropertiesEnabled = false;

    static SaveAndLoadManager* Instance() { return _instance->Get(); }

    // The statics, one per process: they outlive scene loads until ClearCache. "None" is
    // never loaded, unlike an empty list. The table's two lists and the cloud flag are also
    // read through ISavedGame (LoadedDroppableData(), LoadedCollectableData(),
    // LoadedFromCloud()) on the instance.
    static std::optional<std::vector<DroppableData>>& LoadedDroppables() { return *_loadedDroppableData; }
    static std::optional<std::vector<CollectableData>>& LoadedCollectables() { return *_loadedCollectableData; }
    // Loaded and saved with the coins, so it always goes with the held coins.
    static std::optional<float>& LoadedPusher() { return *_loadedPusherPosition; }
    static std::optional<InventoryDataList>& LoadedInventoryData() { return *_loadedInventoryData; }
    // A cloud text was received in this run.
    static bool& CloudTextLoaded() { return *_loadedFromCloud; }
    // The player's numbers were taken from a cloud text in this run.
    static bool& PlayerPropertiesLoadedFromCloud() { return *_playerPropertiesLoadedFromCloud; }
    // The start-up runs again (after a sign-in, a language choice or a restart).
    static bool& ReloadingTheGame() { return *_reloadingTheGame; }

    // No earlier local game: "FirstTimePlaying" absent or 0 when the instance woke (or at the
    // last ClearCache). Without an instance, read from the store now.
    static bool InitializeForTheFirstTime();

    void Awake() override;
    void OnDestroy() override;
    // Going to the background saves the numbers and the table at once; coming back saves
    // nothing.
    void OnApplicationPause(bool paused) override;

    // ISavedGame.
    const std::optional<std::vector<DroppableData>>& LoadedDroppableData() override { return LoadedDroppables(); }
    const std::optional<std::vector<CollectableData>>& LoadedCollectableData() override {
        return LoadedCollectables();
    }
    std::optional<float> LoadedPusherPosition() override { return LoadedPusher(); }
    bool LoadedFromCloud() override { return CloudTextLoaded(); }
    // false: save now; true: spread the save over frames (a spread-out table save stops the
    // one started before it).
    void ManualSaveActiveObjectsState(bool spreadOut) override;
    void ManualSaveProperties(bool spreadOut) override;

    // The local loads, which start-up calls in this order: player numbers, prizes, coins,
    // inventory. Each table load gives none on a first local game, with the table's saving
    // off, or when nothing (or nothing readable) is stored; what is held already is given
    // unchanged. The coins' load holds the plate's position too.
    void LoadPlayerProperties();
    std::optional<std::vector<CollectableData>> LoadActiveCollectableState();
    std::optional<std::vector<DroppableData>> LoadActiveDroppableState();
    std::optional<InventoryDataList> LoadInventoryData();

    // The same from the pieces of a cloud text. Coins replace the held ones only with two
    // records or more, the inventory only with two collections or more (and is then stored);
    // the player's numbers are applied but not written (the next save writes them). Coins from
    // the cloud come without the plate, which then starts at rest.
    std::optional<std::vector<DroppableData>> LoadActiveDroppableState(std::string_view text);
    std::optional<std::vector<CollectableData>> LoadActiveCollectableState(std::string_view text);
    std::optional<InventoryDataList> LoadInventoryData(std::string_view text);
    void LoadPlayerPropertiesJson(std::string_view text);

    // The stored table, the stored inventory and the stored numbers as one text, and a
    // downloaded text of that shape taken apart into the holders above.
    std::string CloudText();
    void LoadCloudText(std::string_view text);

    // Synchronous saves. A table save leaves out what is falling off the table: it is won or
    // lost a moment later, and placed again it would be won or lost a second time.
    void SavePlayerProperties();
    void SaveActiveObjectsState();
    // The numbers last saved to the store (not the live ones) as the cloud keeps them.
    std::string SavePlayerPropertiesJson();

    // The spread-out saves and the save cycle, owned by this component.
    engine::Routine SavePlayerPropertiesInGameCoroutine();
    engine::Routine SaveActiveObjectsStateInGameCoroutine();
    engine::Routine InGameSave();

    static void SaveInventoryData(const InventoryDataList& inventory);
    static void EnableSaving();
    // Before a restart: first-game flag read again, saving off, cloud flags, the three held
    // lists and the plate back to none.
    static void ClearCache();

    // Until the cloud save is built: there is never a cloud save, and the cloud step of the
    // start-up completes at once. Each says so in the log.
    static void IsThereAnyCloudSaves(engine::Action<bool> result);
    static void LoadDataFromGoogleServices(engine::Action<> onSucceed);

    // For the state dump: when the table or the numbers were last written (none yet in this
    // run), and how many records the last table save wrote.
    const std::optional<DateTime>& LastSaveTime() const { return _lastSaveTime; }

private:
    static engine::RegisteredStatic<engine::Ref<SaveAndLoadManager>> _instance;
    static engine::RegisteredStatic<std::optional<std::vector<DroppableData>>> _loadedDroppableData;
    static engine::RegisteredStatic<std::optional<std::vector<CollectableData>>> _loadedCollectableData;
    static engine::RegisteredStatic<std::optional<float>> _loadedPusherPosition;
    static engine::RegisteredStatic<std::optional<InventoryDataList>> _loadedInventoryData;
    static engine::RegisteredStatic<bool> _loadedFromCloud;
    static engine::RegisteredStatic<bool> _playerPropertiesLoadedFromCloud;
    static engine::RegisteredStatic<bool> _reloadingTheGame;

    bool IsInstance() const { return Instance() == this; }
    bool SavingProperties() const { return _savePlayerProperties && SavingPropertiesEnabled; }
    bool CanSaveTable() const;
    void SaveIntProperty(std::size_t index);
    void SaveFloatProperty(std::size_t index);
    void SaveBoolProperty(std::size_t index);
    // droppablesText is the coins' records as stored; pusher is the plate's z taken with them.
    void StoreTable(std::vector<DroppableData> droppables, std::string droppablesText, std::optional<float> pusher,
                    std::vector<CollectableData> collectables);
    void Saved();

    bool _initializeForTheFirstTime = false;
    engine::RoutineHandle _currentSaveObjectsProcess;
    std::optional<DateTime> _lastSaveTime;
};

}  // namespace game
