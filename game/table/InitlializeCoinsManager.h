#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RtlText.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace game {

// The layout capture, a development tool: writes every active table object of the scene
// into the initial layout resources (Json/DroppablesIntialization.txt and
// Json/CollectableIntialization.txt under the data folder).
class InitlializeCoinsManager final : public engine::ComponentOf<InitlializeCoinsManager> {
public:
    static constexpr const char* kDroppablesFile = "Json/DroppablesIntialization.txt";
    static constexpr const char* kCollectablesFile = "Json/CollectableIntialization.txt";

    engine::Ref<engine::RtlText> _logText;
    // Empty: the data folder the resources are read from.
    std::filesystem::path _dataFolder;

    // Gives false when a file could not be written.
    bool SaveCoinPlaces();
    // Replaces the file at `path` with `txt` and a line end.
    static bool SaveOnResources(std::string_view txt, const std::filesystem::path& path);

private:
    std::filesystem::path DataFolder() const;
};

}  // namespace game
