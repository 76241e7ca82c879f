#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticRegistry.h"
#include "game/foundation/TargetPlatform.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Which store edition is running, the game's page on each store, and the installed version
// against the one the remote configuration requires. One instance lives for the whole
// process (it survives scene loads); a later copy destroys its own object.
class PlatformManager final : public engine::ComponentOf<PlatformManager> {
public:
    struct StoreData {
        TargetPlatform Store = TargetPlatform::GooglePlay;
        std::string Link;
    };

    TargetPlatform _targetPlatform = TargetPlatform::GooglePlay;
    std::vector<StoreData> _storesData;
    // The installed version; the build's own unless the data says otherwise.
    std::string _applicationVersion;

    static PlatformManager* Instance() { return _Instance->Get(); }
    // For one run (the command line's --edition): replaces the scene's platform.
    static void SetTargetPlatformForRun(TargetPlatform platform) { *_platformForRun = platform; }

    void Awake() override;
    void OnDestroy() override;

    // The edition: the instance's, else the one set for the run, else Google Play.
    static TargetPlatform CurrentTargetPlatform();
    static std::string ApplicationVersion();
    // Opens the current edition's store page (on the desktop: says which in the log).
    static void OpenStorePage();
    // The first link listed for `platform`, or none.
    static std::optional<std::string> GetStoreLink(TargetPlatform platform);

    // Part by part as numbers, a missing part counting as 0: 1.10 is newer than 1.9, 2.0
    // newer than 1.2.3, and 1.2 equals 1.2.0. A part that is not a number reads as far as its
    // leading digits go (0 with none). Negative, zero or positive like a comparison.
    static int CompareVersions(std::string_view installed, std::string_view required);
    // The installed version is at least `requiredVersion` (logged either way).
    static bool CompareApplicationVersion(std::string_view requiredVersion);

private:
    static engine::RegisteredStatic<engine::Ref<PlatformManager>> _Instance;
    static engine::RegisteredStatic<std::optional<TargetPlatform>> _platformForRun;
};

}  // namespace game
