/*
 * Keeps the player's numbers, the table's coins and prizes and the inventory between runs. Saving
 * writes to the Settings store, at once or spread over frames, and the InGameSave loop repeats it.
 * Loading parses the stored table and inventory and holds the result for later calls; cloud text
 * goes through the same readers and can replace what is held. Awake sets up one instance that
 * outlives scenes. ClearCache drops the held copies and switches saving of the player's numbers
 * off until a load or EnableSaving switches it on.
 */
#include "game/persistence/SaveAndLoadManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Objects.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Services.h"
#include "engine/core/Transform.h"
#include "engine/platform/Settings.h"
#include "game/persistence/StoredState.h"
#include "game/services/ServiceCalls.h"
#include "game/table/ObjectPooler.h"
#include "game/table/TableManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {
namespace {
const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// Joins prefix and list position, so index 2 gives the prefix followed by 2. Reordering a variable
// list, or inserting into its middle, would therefore give stored values to other variables.
std::string Key(const char* prefix, std::size_t index) { return fmt::format("{}{}", prefix, index); }

bool IsFinite(const glm::vec3& value) {
    return std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z);
}

// In play: not collected, lost, returned to its pool or destroyed since the entry was taken.
engine::GameObject* Live(const engine::Ref<engine::GameObject>& object) {
    engine::GameObject* live = object.Get();
    return live && live->activeInHierarchy() ? live : nullptr;
}

// A record of an object in play is kept when its pose is finite and what moves of it (`body`)
// is still on the table (the table manager knows where the table ends; without one, anything
// in play is).
bool Keeps(const engine::GameObject& object, bool finitePose, const engine::GameObject& body,
           const TableManager* table) {
    // Tested before the table check, so a position that is not finite is logged and never compared
    // with the table's edges.
    if (!finitePose) {
        engine::Log::Warning("SaveAndLoadManager : {} has left the numbers (its pose is not finite); not saved",
                             object.name());
        return false;
    }
    return !table || table->IsOnTable(body.transform().position());
}

std::optional<DroppableData> DroppableRecord(const RuntimeDroppableData& entry, const TableManager* table) {
    engine::GameObject* object = Live(entry.GameObject);
    if (!object) return std::nullopt;
    const engine::Transform& transform = object->transform();
    DroppableData record{transform.position(), transform.eulerAngles(), entry.Type};
    // A coin is its own moving body, so the same object is passed twice; a prize passes its model
    // instead.
    if (!Keeps(*object, IsFinite(record.Position) && IsFinite(record.Rotation), *object, table)) return std::nullopt;
    return record;
}

std::optional<CollectableData> CollectableRecord(const RuntimeCollectableData& entry, const TableManager* table) {
    engine::GameObject* object = Live(entry.GameObject);
    engine::GameObject* model = entry.Model.Get();
    // A prize needs both its object in play and its model, since the record holds the pose of
    // each.
    if (!object || !model) return std::nullopt;
    const engine::Transform& transform = object->transform();
    // The object's pose is taken in world space and the model's relative to its parent, so a load
    // has to place the object first and then the model under it.
    CollectableData record{transform.position(), transform.eulerAngles(), model->transform().localPosition(),
                           model->transform().localEulerAngles(), entry.CollectionId, entry.CollectableId};
    const bool finite = IsFinite(record.Position) && IsFinite(record.Rotation) && IsFinite(record.ChildPosition) &&
                        IsFinite(record.ChildRotation);
    // The prize stays where it was spawned; its model is what slides and falls.
    if (!Keeps(*object, finite, *model, table)) return std::nullopt;
    return record;
}

std::vector<DroppableData> DroppableRecords(const DroppableDataList& entries, const TableManager* table) {
    std::vector<DroppableData> records;
    records.reserve(entries.size());
    for (const RuntimeDroppableData& entry : entries) {
        if (std::optional<DroppableData> record = DroppableRecord(entry, table)) records.push_back(*record);
    }
    return records;
}

std::optional<float> PusherPosition(const TableManager* table) {
    return table ? table->PusherPosition() : std::nullopt;
}

// None when absent (a save from before it was kept) or not a number: the plate starts at rest.
std::optional<float> StoredPusherPosition() {
    // NaN is the default because no usable position equals it: one test then covers both an absent
    // key and a damaged value.
    const float z =
        engine::Settings::GetFloat(SaveAndLoadManager::kPusherPositionKey, std::numeric_limits<float>::quiet_NaN());
    if (std::isfinite(z)) return z;
    return std::nullopt;
}

// A table to save: a pool in a loaded scene that has built its pools. Before that (the loading
// scene) and after it (a restart unloading the game scene) the pool's lists are empty, and
// saving them would write an empty table over the saved one.
bool TableIsPlaced() {
    const ObjectPooler* pooler = engine::FindObjectOfType<ObjectPooler>();
    // One built pool is enough to count as a placed table.
    return pooler && std::any_of(pooler->_pools.begin(), pooler->_pools.end(),
                                 [pooler](const Pool& pool) { return pooler->HasPool(pool.Tag); });
}

// The number a player key holds, or none: absent, or (said in the log) not a number, in
// which case the variable keeps its start value rather than reading as 0.
std::optional<std::int32_t> StoredNumber(const std::string& key) {
    // Asked first so that an absent key stays silent and only a value that cannot be read is
    // logged.
    if (!engine::Settings::HasKey(key)) return std::nullopt;
    std::optional<std::int32_t> stored = engine::Settings::FindInt(key);
    if (!stored) engine::Log::Warning("SaveAndLoadManager: {} holds no whole number; it counts as absent", key);
    return stored;
}

// An absent key reads as 0 and so counts as the first time; any other number means the game was
// played before.
bool ReadFirstTime() { return engine::Settings::GetInt(SaveAndLoadManager::kFirstTimePlayingKey, 0) == 0; }

// A stored text that cannot be read counts as absent; it stays stored (the next save
// replaces it), and nothing else is touched.
template <class T>
std::optional<T> Unreadable(const char* key) {
    engine::Log::Warning("SaveAndLoadManager : the stored {} cannot be read; it counts as absent", key);
    return std::nullopt;
}
}  // namespace

engine::RegisteredStatic<engine::Ref<SaveAndLoadManager>> SaveAndLoadManager::_instance;
// The held copies are static, not fields of the component, so ClearCache can empty them even when
// no instance exists.
engine::RegisteredStatic<std::optional<std::vector<DroppableData>>> SaveAndLoadManager::_loadedDroppableData;
engine::RegisteredStatic<std::optional<std::vector<CollectableData>>> SaveAndLoadManager::_loadedCollectableData;
engine::RegisteredStatic<std::optional<float>> SaveAndLoadManager::_loadedPusherPosition;
engine::RegisteredStatic<std::optional<InventoryDataList>> SaveAndLoadManager::_loadedInventoryData;
engine::RegisteredStatic<bool> SaveAndLoadManager::_loadedFromCloud{false};
engine::RegisteredStatic<bool> SaveAndLoadManager::_playerPropertiesLoadedFromCloud{false};
engine::RegisteredStatic<bool> SaveAndLoadManager::_reloadingTheGame{false};

bool SaveAndLoadManager::InitializeForTheFirstTime() {
    // An instance answers with the value it read in Awake or in the last ClearCache, so a key
    // written in between does not change the answer. Without an instance the store is read
    // directly.
    if (const SaveAndLoadManager* instance = Instance()) return instance->_initializeForTheFirstTime;
    return ReadFirstTime();
}

void SaveAndLoadManager::Awake() {
    // A second manager removes its whole object and returns before it registers a service or
    // starts a save loop, so one loop runs.
    if (Instance()) {
        engine::Destroy(gameObject());
        return;
    }
    *_instance = engine::Ref<SaveAndLoadManager>(*this);
    // Keeps the instance, and the save loop started below, alive when scenes change.
    engine::DontDestroyOnLoad(gameObject());
    engine::Services::Register<ISavedGame>(*this);
    _initializeForTheFirstTime = ReadFirstTime();
    engine::Routines::Start(InGameSave(), *this);
}

void SaveAndLoadManager::OnDestroy() {
    // A duplicate destroyed by Awake also comes through here; without this test it would clear the
    // real instance and its service.
    if (!IsInstance()) return;
    *_instance = nullptr;
    engine::Services::Unregister<ISavedGame>(*this);
}

void SaveAndLoadManager::OnApplicationPause(bool paused) {
    // Acts on the way into a pause, not on the way out. Both saves are the immediate kind, because
    // a spread-out one needs later frames that a paused application may not get.
    if (!paused || !IsInstance()) return;
    SavePlayerProperties();
    SaveActiveObjectsState();
}

void SaveAndLoadManager::ManualSaveProperties(bool spreadOut) {
    if (!spreadOut) {
        SavePlayerProperties();
        return;
    }
    // Runs may overlap: each writes the value a variable has in that frame, so a second run only
    // repeats writes.
    engine::Routines::Start(SavePlayerPropertiesInGameCoroutine(), *this);
}

void SaveAndLoadManager::ManualSaveActiveObjectsState(bool spreadOut) {
    if (!spreadOut) {
        SaveActiveObjectsState();
        return;
    }
    // A spread-out save started here earlier is stopped first; otherwise it could finish with its
    // older copy of the table while the new one is under way.
    if (_currentSaveObjectsProcess) engine::Routines::Stop(_currentSaveObjectsProcess);
    _currentSaveObjectsProcess = engine::Routines::Start(SaveActiveObjectsStateInGameCoroutine(), *this);
}

void SaveAndLoadManager::LoadPlayerProperties() {
    engine::Log::Info("SaveAndLoadManager : Loading properties - {} - {} - {}", TrueFalse(_savePlayerProperties),
                      TrueFalse(_initializeForTheFirstTime), TrueFalse(PlayerPropertiesLoadedFromCloud()));
    // Set before the early return, so saving also starts on a first run, or after a cloud load,
    // when nothing is read here.
    SavingPropertiesEnabled = true;
    // Numbers that came from the cloud are already in the variables and must not be overwritten by
    // the local store.
    if (!_savePlayerProperties || _initializeForTheFirstTime || PlayerPropertiesLoadedFromCloud()) return;
    for (std::size_t i = 0; i < _playerPropertiesIntVariables.size(); ++i) {
        const std::string key = Key(kIntKeyPrefix, i);
        IntVariable* variable = _playerPropertiesIntVariables[i].Get();
        if (!variable) continue;
        if (auto stored = StoredNumber(key)) variable->NewValue(*stored);
    }
    for (std::size_t i = 0; i < _playerPropertiesFloatVariables.size(); ++i) {
        const std::string key = Key(kFloatKeyPrefix, i);
        FloatVariable* variable = _playerPropertiesFloatVariables[i].Get();
        if (!variable) continue;
        // Floats are kept as whole numbers, so LoadedFloat undoes the StoredFloat conversion made
        // in SaveFloatProperty.
        if (auto stored = StoredNumber(key)) variable->NewValue(StoredState::LoadedFloat(*stored));
    }
    for (std::size_t i = 0; i < _playerPropertiesBoolVariables.size(); ++i) {
        const std::string key = Key(kBoolKeyPrefix, i);
        BoolVariable* variable = _playerPropertiesBoolVariables[i].Get();
        if (!variable) continue;
        // Only 1 reads as true; 0, 2 or -1 all give false.
        if (auto stored = StoredNumber(key)) variable->SetRuntimeValue(*stored == 1);
    }
}

std::optional<std::vector<CollectableData>> SaveAndLoadManager::LoadActiveCollectableState() {
    // These conditions come before the held copy, so a held list is handed out only when they pass
    // as well.
    if (_initializeForTheFirstTime || !_saveObjectsState || !engine::Settings::HasKey(kCollectablesKey)) {
        return std::nullopt;
    }
    if (LoadedCollectables()) {
        engine::Log::Info("second load");
        return LoadedCollectables();
    }
    engine::Log::Info("first load");
    auto parsed = StoredState::ReadCollectables(engine::Settings::GetString(kCollectablesKey), kCollectablesKey);
    if (!parsed) return Unreadable<std::vector<CollectableData>>(kCollectablesKey);
    // Held so that the next call skips the parsing. A text that failed to parse is not held, and
    // the next call tries it again.
    LoadedCollectables() = parsed;
    engine::Log::Info("SaveAndLoadManager :: Active objects loaded");
    return parsed;
}

std::optional<std::vector<DroppableData>> SaveAndLoadManager::LoadActiveDroppableState() {
    if (_initializeForTheFirstTime || !_saveObjectsState || !engine::Settings::HasKey(kDroppablesKey)) {
        return std::nullopt;
    }
    if (LoadedDroppables()) return LoadedDroppables();
    auto parsed = StoredState::ReadDroppables(engine::Settings::GetString(kDroppablesKey), kDroppablesKey);
    if (!parsed) return Unreadable<std::vector<DroppableData>>(kDroppablesKey);
    LoadedDroppables() = parsed;
    // Read together with the coins, so the plate's position belongs to the same saved table as
    // they do. When the coins are already held, the held position stays as it is.
    LoadedPusher() = StoredPusherPosition();
    return parsed;
}

std::optional<InventoryDataList> SaveAndLoadManager::LoadInventoryData() {
    // Unlike the table's loaders, this one asks for the held copy first and looks at neither the
    // first-time flag nor _saveObjectsState.
    if (LoadedInventoryData()) return LoadedInventoryData();
    if (!engine::Settings::HasKey(kInventoryKey)) return std::nullopt;
    auto parsed = StoredState::ReadInventory(engine::Settings::GetString(kInventoryKey), kInventoryKey);
    if (!parsed) return Unreadable<InventoryDataList>(kInventoryKey);
    LoadedInventoryData() = parsed;
    return parsed;
}

std::optional<std::vector<DroppableData>> SaveAndLoadManager::LoadActiveDroppableState(std::string_view text) {
    if (!_saveObjectsState || StoredState::Trimmed(text).empty()) return std::nullopt;
    auto parsed = StoredState::ReadDroppables(text, "the cloud's table");
    // One record is no table (a table is never that empty): the held one stays.
    if (parsed && parsed->size() >= 2) {
        LoadedDroppables() = parsed;
        // The cloud text carries no plate position, and the one held belongs to the replaced
        // coins, so the plate starts at rest.
        LoadedPusher().reset();
    }
    // The caller gets the parsed list even when it was too short to be held: one record is
    // returned, yet LoadedDroppables keeps its old content.
    return parsed;
}

std::optional<std::vector<CollectableData>> SaveAndLoadManager::LoadActiveCollectableState(std::string_view text) {
    if (!_saveObjectsState || StoredState::Trimmed(text).empty()) return std::nullopt;
    engine::Log::Info("first load");
    auto parsed = StoredState::ReadCollectables(text, "the cloud's prizes");
    // No minimum size here, unlike the coins: a list that parses replaces the held one even when
    // it is empty, as a table may have no prizes left.
    if (parsed) LoadedCollectables() = parsed;
    return parsed;
}

std::optional<InventoryDataList> SaveAndLoadManager::LoadInventoryData(std::string_view text) {
    if (StoredState::Trimmed(text).empty()) return std::nullopt;
    auto parsed = StoredState::ReadInventory(text, "the cloud's inventory");
    if (parsed && parsed->Collections.size() >= 2) {
        LoadedInventoryData() = parsed;
        // The inventory also goes into the local store at once, while the cloud's coins and prizes
        // are just held. An inventory of fewer than two collections is returned but neither held
        // nor stored.
        engine::Settings::SetString(kInventoryKey, StoredState::WriteInventory(*parsed));
    }
    return parsed;
}

void SaveAndLoadManager::LoadPlayerPropertiesJson(std::string_view text) {
    SavingPropertiesEnabled = true;
    // A blank text clears the cloud flag, so LoadPlayerProperties may read the local store again.
    // A text that cannot be read, or that holds no numbers, leaves the flag as it was.
    if (StoredState::Trimmed(text).empty()) {
        PlayerPropertiesLoadedFromCloud() = false;
        return;
    }
    std::optional<PlayerData> data = StoredState::ReadPlayerData(text, "the cloud's player numbers");
    if (!data || data->Properties.empty()) return;
    // Set even when _savePlayerProperties is off and the variables below are left alone.
    PlayerPropertiesLoadedFromCloud() = true;
    if (!_savePlayerProperties) return;
    // The slots hold ints, then floats, then bools. With 3 ints and 2 floats, float 0 is slot 3
    // and bool 1 is slot 3 + 2 + 1 = 6. A null variable still uses up its slot, and a shorter list
    // leaves the remaining variables unchanged.
    const std::vector<int>& slots = data->Properties;
    const std::size_t ints = _playerPropertiesIntVariables.size();
    const std::size_t floats = _playerPropertiesFloatVariables.size();
    for (std::size_t i = 0; i < ints && i < slots.size(); ++i) {
        if (IntVariable* variable = _playerPropertiesIntVariables[i].Get()) variable->NewValue(slots[i]);
    }
    for (std::size_t i = 0; i < floats && ints + i < slots.size(); ++i) {
        if (FloatVariable* variable = _playerPropertiesFloatVariables[i].Get()) {
            variable->NewValue(StoredState::LoadedFloat(slots[ints + i]));
        }
    }
    for (std::size_t i = 0; i < _playerPropertiesBoolVariables.size() && ints + floats + i < slots.size(); ++i) {
        if (BoolVariable* variable = _playerPropertiesBoolVariables[i].Get()) {
            variable->SetRuntimeValue(slots[ints + floats + i] == 1);
        }
    }
}

// Built from the store, not from the live table and variables, so a change not yet saved is
// missing. The order of the four pieces must match the indexes that LoadCloudText reads.
std::string SaveAndLoadManager::CloudText() {
    const std::string droppables = engine::Settings::GetString(kDroppablesKey);
    const std::string collectables = engine::Settings::GetString(kCollectablesKey);
    const std::string inventory = engine::Settings::GetString(kInventoryKey);
    const std::string properties = SavePlayerPropertiesJson();
    return StoredState::JoinCloudText({droppables, collectables, inventory, properties});
}

void SaveAndLoadManager::LoadCloudText(std::string_view text) {
    // Set before the text is split, so it tells that a cloud text was taken in, not that its
    // pieces could be read.
    CloudTextLoaded() = true;
    const StoredState::CloudPieces pieces = StoredState::SplitCloudText(text);
    // An empty piece is skipped, which leaves what is held for that part as it was. The loaders'
    // results are dropped here, because what counts is the copies they hold and the variables they
    // set.
    if (!pieces[0].empty()) LoadActiveDroppableState(pieces[0]);
    if (!pieces[1].empty()) LoadActiveCollectableState(pieces[1]);
    if (!pieces[2].empty()) LoadInventoryData(pieces[2]);
    if (!pieces[3].empty()) LoadPlayerPropertiesJson(pieces[3]);
    engine::Log::Info("saveAndLoadManager : cloud data recived - data : \n{}",
                      LoadedDroppables() ? LoadedDroppables()->size() : 0);
}

void SaveAndLoadManager::SavePlayerProperties() {
    engine::Log::Info("Saving player properties - {} - {}", TrueFalse(_savePlayerProperties),
                      TrueFalse(SavingPropertiesEnabled));
    if (!SavingProperties()) return;
    engine::Log::Info("SAVIN PLAYER PROPERTIEs");
    for (std::size_t i = 0; i < _playerPropertiesIntVariables.size(); ++i) SaveIntProperty(i);
    for (std::size_t i = 0; i < _playerPropertiesFloatVariables.size(); ++i) SaveFloatProperty(i);
    for (std::size_t i = 0; i < _playerPropertiesBoolVariables.size(); ++i) SaveBoolProperty(i);
    Saved();
}

void SaveAndLoadManager::SaveActiveObjectsState() {
    const SharedDroppableDataList& droppables = *ObjectPooler::RuntimeDroppableData;
    engine::Log::Info("Saving active objects states : {} - {}", TrueFalse(_saveObjectsState),
                      TrueFalse(droppables != nullptr && TableIsPlaced()));
    // Also makes sure the shared coin list is not null, which the dereference below relies on.
    if (!CanSaveTable()) return;
    const TableManager* table = engine::FindObjectOfType<TableManager>();
    std::vector<DroppableData> droppableRecords = DroppableRecords(*droppables, table);
    std::string droppablesText = StoredState::WriteDroppables(droppableRecords);
    std::vector<CollectableData> collectables;
    // The prize list may be null even when the coin list is not; the table is then stored with no
    // prizes.
    if (const SharedCollectableDataList& entries = *ObjectPooler::RuntimeCollectableData) {
        for (const RuntimeCollectableData& entry : *entries) {
            if (std::optional<CollectableData> record = CollectableRecord(entry, table)) {
                collectables.push_back(*record);
            }
        }
    }
    StoreTable(std::move(droppableRecords), std::move(droppablesText), PusherPosition(table),
               std::move(collectables));
}

std::string SaveAndLoadManager::SavePlayerPropertiesJson() {
    PlayerData data;
    // Sized for the three lists with 0 everywhere, so a null variable leaves a 0 in its slot and
    // those after it keep their places. With saving switched off, this full-length row of zeros is
    // the result.
    data.Properties.assign(_playerPropertiesIntVariables.size() + _playerPropertiesFloatVariables.size() +
                               _playerPropertiesBoolVariables.size(),
                           0);
    if (!_savePlayerProperties) return StoredState::WritePlayerData(data);
    // Runs on through the three loops and advances for null entries too: with 2 ints and 1 float,
    // the float takes slot 2 and the first bool slot 3. LoadPlayerPropertiesJson works out the
    // same places from the list sizes.
    std::size_t slot = 0;
    for (std::size_t i = 0; i < _playerPropertiesIntVariables.size(); ++i, ++slot) {
        if (_playerPropertiesIntVariables[i]) data.Properties[slot] = engine::Settings::GetInt(Key(kIntKeyPrefix, i));
    }
    for (std::size_t i = 0; i < _playerPropertiesFloatVariables.size(); ++i, ++slot) {
        if (_playerPropertiesFloatVariables[i]) {
            data.Properties[slot] = engine::Settings::GetInt(Key(kFloatKeyPrefix, i));
        }
    }
    for (std::size_t i = 0; i < _playerPropertiesBoolVariables.size(); ++i, ++slot) {
        if (_playerPropertiesBoolVariables[i]) {
            data.Properties[slot] = engine::Settings::GetInt(Key(kBoolKeyPrefix, i));
        }
    }
    return StoredState::WritePlayerData(data);
}

// One index a frame, at its end; a null entry takes its frame too. Saving that is switched
// off meanwhile (a restart clearing the cache) stops the rest.
engine::Routine SaveAndLoadManager::SavePlayerPropertiesInGameCoroutine() {
    // The switched-off path still takes one frame before it ends.
    if (!SavingProperties()) {
        co_await engine::NextFrame();
        co_return;
    }
    for (std::size_t i = 0; i < _playerPropertiesIntVariables.size(); ++i) {
        co_await engine::EndOfFrame();
        if (!SavingProperties()) co_return;
        SaveIntProperty(i);
    }
    for (std::size_t i = 0; i < _playerPropertiesFloatVariables.size(); ++i) {
        co_await engine::EndOfFrame();
        if (!SavingProperties()) co_return;
        SaveFloatProperty(i);
    }
    for (std::size_t i = 0; i < _playerPropertiesBoolVariables.size(); ++i) {
        co_await engine::EndOfFrame();
        if (!SavingProperties()) co_return;
        SaveBoolProperty(i);
    }
    // Reached when the whole run went through, so one that stopped halfway does not count as a
    // save.
    Saved();
}

// Spread over frames so a full table costs no single frame much. Entries whose objects left
// the table between the copy and their record are not saved; a table that went away meanwhile
// (the game scene unloaded) is not saved at all. The plate's position is taken in the frame the
// coins' poses are. The coins' text waits for the prizes' records, and all go into the store at
// the end.
engine::Routine SaveAndLoadManager::SaveActiveObjectsStateInGameCoroutine() {
    if (!CanSaveTable()) co_return;
    // A copy, since the pool may change its live list while this routine waits. The entries refer
    // to their objects rather than own them, so one that left play meanwhile is dropped when its
    // record is made.
    const DroppableDataList droppables = **ObjectPooler::RuntimeDroppableData;
    co_await engine::EndOfFrame();
    // Kept as a Ref and asked again at each use, because the table manager can be destroyed during
    // the frames that follow.
    engine::Ref<TableManager> table(engine::FindObjectOfType<TableManager>());
    std::vector<DroppableData> droppableRecords = DroppableRecords(droppables, table.Get());
    const std::optional<float> pusher = PusherPosition(table.Get());
    co_await engine::NextFrame();
    if (!CanSaveTable()) co_return;
    std::string droppablesText = StoredState::WriteDroppables(droppableRecords);
    const SharedCollectableDataList& live = *ObjectPooler::RuntimeCollectableData;
    // The prizes are copied later than the coins, after the second table check, and a null list
    // counts as empty.
    const CollectableDataList collectables = live ? *live : CollectableDataList{};
    co_await engine::NextFrame();
    std::vector<CollectableData> collectableRecords;
    for (const RuntimeCollectableData& entry : collectables) {
        if (std::optional<CollectableData> record = CollectableRecord(entry, table.Get())) {
            collectableRecords.push_back(*record);
        }
        // Waits after each entry, kept or not: 10 prizes take 10 frames in this loop.
        co_await engine::NextFrame();
    }
    co_await engine::NextFrame();
    // Checked a last time right before writing, as the scene may have been unloaded during the
    // loop. Until here nothing has been stored, so leaving early keeps the previous save whole.
    if (!CanSaveTable()) co_return;
    StoreTable(std::move(droppableRecords), std::move(droppablesText), pusher, std::move(collectableRecords));
}

engine::Routine SaveAndLoadManager::InGameSave() {
    while (true) {
        // The duration is read again on each round. The two saves run one after the other, so the
        // time between rounds is this wait plus the frames they take.
        co_await engine::Wait(_inGameSaveDuration);
        co_await SavePlayerPropertiesInGameCoroutine();
        co_await SaveActiveObjectsStateInGameCoroutine();
    }
}

void SaveAndLoadManager::SaveInventoryData(const InventoryDataList& inventory) {
    // Written at once, without asking any of the switches that hold back the player's numbers and
    // the table.
    engine::Settings::SetString(kInventoryKey, StoredState::WriteInventory(inventory));
    // The held copy follows, so a restart that keeps the cache loads what was saved last.
    LoadedInventoryData() = inventory;
}

void SaveAndLoadManager::EnableSaving() {
    if (SaveAndLoadManager* instance = Instance()) instance->SavingPropertiesEnabled = true;
}

void SaveAndLoadManager::ClearCache() {
    if (SaveAndLoadManager* instance = Instance()) {
        // Read again because the key may have been written since Awake; the restarted game then
        // loads its save instead of counting as a first run.
        instance->_initializeForTheFirstTime = ReadFirstTime();
        // Keeps the save loop and the pause handler from writing player numbers over the stored
        // ones before they are loaded again.
        instance->SavingPropertiesEnabled = false;
    }
    // From here on the static state is reset with or without an instance. The store itself is not
    // touched, so the next load parses it afresh.
    CloudTextLoaded() = false;
    PlayerPropertiesLoadedFromCloud() = false;
    LoadedDroppables().reset();
    LoadedCollectables().reset();
    LoadedPusher().reset();
    LoadedInventoryData().reset();
}

void SaveAndLoadManager::IsThereAnyCloudSaves(engine::Action<bool> result) {
    engine::Log::Info("SaveAndLoadManager : there is no cloud save service yet; no cloud save");
    // Answers before the call returns, so the caller must be ready for the result when it asks.
    result(false);
}

void SaveAndLoadManager::LoadDataFromGoogleServices(engine::Action<> onSucceed) {
    engine::Log::Info("SaveAndLoadManager : there is no cloud save service yet; going on with the local save");
    // Called at once although nothing was loaded, so whatever waits for this step goes on with the
    // local save.
    onSucceed();
}

bool SaveAndLoadManager::CanSaveTable() const {
    // The scene search in TableIsPlaced comes last and is skipped when one of the cheaper tests
    // already fails.
    return _saveObjectsState && *ObjectPooler::RuntimeDroppableData && TableIsPlaced();
}

void SaveAndLoadManager::SaveIntProperty(std::size_t index) {
    // A null entry writes nothing and leaves whatever its key held before.
    if (IntVariable* variable = _playerPropertiesIntVariables[index].Get()) {
        engine::Settings::SetInt(Key(kIntKeyPrefix, index), variable->RuntimeValue());
    }
}

void SaveAndLoadManager::SaveFloatProperty(std::size_t index) {
    if (FloatVariable* variable = _playerPropertiesFloatVariables[index].Get()) {
        engine::Settings::SetInt(Key(kFloatKeyPrefix, index), StoredState::StoredFloat(variable->RuntimeValue()));
    }
}

void SaveAndLoadManager::SaveBoolProperty(std::size_t index) {
    if (BoolVariable* variable = _playerPropertiesBoolVariables[index].Get()) {
        // Written as 1 or 0 to match the loaders, which take 1 as true.
        engine::Settings::SetInt(Key(kBoolKeyPrefix, index), variable->RuntimeValue() ? 1 : 0);
    }
}

// One batch: a save cut short by a crash leaves the coins and the prizes of one moment, never
// new coins beside the prizes of the save before (a prize won in between would be on the
// table again while the inventory already holds it).
void SaveAndLoadManager::StoreTable(std::vector<DroppableData> droppables, std::string droppablesText,
                                    std::optional<float> pusher, std::vector<CollectableData> collectables) {
    // `droppablesText` must be the text of `droppables`: the text goes into the store and the
    // records into the held copy, and nothing here compares them.
    engine::SettingsStore::Batch table;
    table.SetString(kDroppablesKey, std::move(droppablesText))
        .SetString(kCollectablesKey, StoredState::WriteCollectables(collectables));
    if (pusher) {
        table.SetFloat(kPusherPositionKey, *pusher);
    } else {
        // Before the batch: cut short in between, the table saved before keeps its coins and
        // loses only its plate, which then starts at rest.
        engine::Settings::DeleteKey(kPusherPositionKey);
    }
    engine::Settings::Write(table);
    // The held copies take over what was just written, so a load that finds them gets the same
    // table as one that reads the store. The prizes are moved here, after WriteCollectables has
    // read them.
    LoadedDroppables() = std::move(droppables);
    LoadedCollectables() = std::move(collectables);
    // Without a position this clears the held one too, in line with the deleted key.
    LoadedPusher() = pusher;
    Saved();
}

void SaveAndLoadManager::Saved() { _lastSaveTime = ServiceCalls::Now(); }

}  // namespace game
