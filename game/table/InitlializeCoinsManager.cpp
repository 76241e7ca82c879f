/*
 * Turns the live table into two JSON layouts. SaveCoinPlaces gathers the active objects, sorts
 * them into prizes, which also carry a model pose, and plain droppables, then serializes each list
 * and writes it through SaveOnResources. The label is touched only when both writes succeed.
 */
#include "game/table/InitlializeCoinsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/ResourcesModule.h"
#include "game/foundation/CollectableData.h"
#include "game/foundation/DroppableData.h"
#include "game/table/Collectable.h"
#include "game/table/JsonHelper.h"

#include <fstream>
#include <vector>

namespace game {
namespace {
std::vector<Droppable*> ActiveDroppables() {
    std::vector<Droppable*> found = engine::FindObjectsOfType<Droppable>();
    std::erase_if(found, [](const Droppable* droppable) { return !droppable->IsActiveAndEnabled(); });
    return found;
}

CollectableData CaptureCollectable(const Collectable& collectable) {
    const engine::Transform& pose = collectable.transform();
    CollectableData record;
    record.Position = pose.position();
    record.Rotation = pose.eulerAngles();
    // The model is the prize's first child, unless a replaced one still waits for its
    // destruction at the end of the frame.
    if (const engine::GameObject* model = collectable.Visual()) {
        // The model's pose is stored relative to the prize, apart from the prize's own world pose.
        // Without a model these fields keep the record's defaults.
        record.ChildPosition = model->transform().localPosition();
        record.ChildRotation = model->transform().localEulerAngles();
    }
    record.CollectionId = collectable.collectionId;
    record.CollectableId = collectable.collectableId;
    return record;
}
}  // namespace

bool InitlializeCoinsManager::SaveCoinPlaces() {
    const std::vector<Droppable*> droppables = ActiveDroppables();
    engine::Log::Info("0 - {}", droppables.size());
    std::vector<DroppableData> droppableRecords;
    std::vector<CollectableData> collectableRecords;
    for (std::size_t i = 0; i < droppables.size(); ++i) {
        const Droppable& droppable = *droppables[i];
        // A Collectable is a Droppable too, so it has to be picked out first and skipped below, or
        // it would land in both files. Five objects with two prizes give three records and two.
        if (const auto* collectable = dynamic_cast<const Collectable*>(&droppable)) {
            collectableRecords.push_back(CaptureCollectable(*collectable));
            engine::Log::Info("2 - {} - {}", i, collectableRecords.size());
            continue;
        }
        droppableRecords.push_back(
            {droppable.transform().position(), droppable.transform().eulerAngles(), droppable.ObjectsType});
        engine::Log::Info("1 - {} - {}", i, droppableRecords.size());
    }
    const std::string droppablesJson = JsonHelper::ToJson(droppableRecords);
    const std::filesystem::path folder = DataFolder();
    // The second file is written only after the first succeeded, so a false result can still mean
    // that the droppables file is new.
    const bool saved = SaveOnResources(droppablesJson, folder / kDroppablesFile) &&
                       SaveOnResources(JsonHelper::ToJson(collectableRecords), folder / kCollectablesFile);
    engine::Log::Info("{}", droppablesJson);
    engine::RtlText* label = _logText.Get();
    if (label && saved) label->SetText(label->text() + " Saved. ");
    return saved;
}

// Written beside the file and moved over it, so a failed write leaves the old layout whole.
bool InitlializeCoinsManager::SaveOnResources(std::string_view txt, const std::filesystem::path& path) {
    std::filesystem::path temporary = path;
    // Appends to the whole name, so "a.txt" becomes "a.txt.tmp" in the same folder, which lets the
    // rename work within one file system.
    temporary += ".tmp";
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file << txt << '\n';
    // Closed before the test, because buffered text may fail to reach the disk only at this flush,
    // and the stream then reports it. The file must also be closed before it is renamed.
    file.close();
    std::error_code error;
    if (file) std::filesystem::rename(temporary, path, error);
    // Both are tested: when the stream failed, the rename was skipped and error is still clear.
    if (!file || error) {
        engine::Log::Error("InitlializeCoinsManager : could not write {}", path.string());
        // The overload taking an error code does not throw if there is no temporary file to
        // remove.
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

std::filesystem::path InitlializeCoinsManager::DataFolder() const {
    // A folder set on the component wins; without a resources module the fallback is "data" under
    // the working directory.
    if (!_dataFolder.empty()) return _dataFolder;
    auto* resources = engine::Runtime::Current().FindModule<engine::ResourcesModule>();
    return resources ? resources->dataRoot() : std::filesystem::path("data");
}

}  // namespace game
