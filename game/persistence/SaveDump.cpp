/*
 * Builds the "save" section of the state dump as one ordered JSON object. Registration only hands
 * over the builder, so the values are those held when the builder runs. A default-made Document is
 * JSON null, and the helpers here use it for a value that cannot be given.
 */
#include "game/persistence/SaveDump.h"

#include "engine/core/Runtime.h"
#include "engine/platform/SettingsModule.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "game/foundation/DumpSections.h"
#include "game/persistence/SaveAndLoadManager.h"

namespace game {
namespace {
using Document = nlohmann::ordered_json;

Document SaveFolder() {
    auto* settings = engine::Runtime::Current().FindModule<engine::SettingsModule>();
    // The cast gives null for another kind of store, so that case, a missing settings module and a
    // store that is not durable all end in the same null.
    const auto* store = settings ? dynamic_cast<const engine::SqliteSettingsStore*>(&settings->store()) : nullptr;
    if (!store || !store->durable()) return Document();
    return store->path().parent_path().string();
}

template <class List>
Document CountOf(const std::optional<List>& list) {
    // A held empty list gives 0, a list never loaded gives null.
    return list ? Document(list->size()) : Document();
}

Document Save() {
    const SaveAndLoadManager* saver = SaveAndLoadManager::Instance();
    Document save;
    save["folder"] = SaveFolder();
    // Only the instance's own fields need this test; the flags read through static functions are
    // there without a saver.
    save["SavingPropertiesEnabled"] = saver ? Document(saver->SavingPropertiesEnabled) : Document();
    save["InitializeForTheFirstTime"] = SaveAndLoadManager::InitializeForTheFirstTime();
    save["LoadedFromCloud"] = SaveAndLoadManager::CloudTextLoaded();
    save["PlayerPropertiesLoadedFromCloud"] = SaveAndLoadManager::PlayerPropertiesLoadedFromCloud();
    save["ReloadingTheGame"] = SaveAndLoadManager::ReloadingTheGame();
    save["lastSave"] = saver && saver->LastSaveTime() ? Document(saver->LastSaveTime()->ToText()) : Document();
    save["droppables"] = CountOf(SaveAndLoadManager::LoadedDroppables());
    save["collectables"] = CountOf(SaveAndLoadManager::LoadedCollectables());
    return save;
}
}  // namespace

void SaveDump::Register(DumpSections& sections) { sections.Add("save", Save); }

}  // namespace game
