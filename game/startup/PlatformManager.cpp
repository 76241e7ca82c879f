/*
 * Answers which store edition is running, which version is installed and whether that version
 * meets a required one. Awake claims a single instance that outlives scene loads and settles its
 * platform and version; the static queries read from it and mostly fall back to fixed defaults
 * when there is none. Versions are compared part by part as numbers, not as text.
 */
#include "game/startup/PlatformManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace game {
namespace {
// The next part of a dotted version from `text` on; its leading digits as a number.
std::uint64_t NextPart(std::string_view& text) {
    const std::size_t dot = text.find('.');
    const std::string_view part = text.substr(0, dot);
    // Moves the caller's view past the dot; after the last part it becomes empty, which is what
    // ends the loop in CompareVersions.
    text = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    std::uint64_t value = 0;
    // Parsing stops at the first non-digit, so "3b" gives 3. An empty part, one without leading
    // digits or one too large for 64 bits leaves the value at 0.
    std::from_chars(part.data(), part.data() + part.size(), value);
    return value;
}
}  // namespace

engine::RegisteredStatic<engine::Ref<PlatformManager>> PlatformManager::_Instance;
engine::RegisteredStatic<std::optional<TargetPlatform>> PlatformManager::_platformForRun;

void PlatformManager::Awake() {
    if (Instance()) {
        engine::Destroy(gameObject());
        return;
    }
    *_Instance = engine::Ref<PlatformManager>(*this);
    engine::DontDestroyOnLoad(gameObject());
    if (*_platformForRun) _targetPlatform = **_platformForRun;
    // A version already set on the component wins over the build's constant.
    if (_applicationVersion.empty()) _applicationVersion = COINPUSHER_VERSION;
}

void PlatformManager::OnDestroy() {
    if (Instance() == this) *_Instance = nullptr;
}

TargetPlatform PlatformManager::CurrentTargetPlatform() {
    if (const PlatformManager* platform = Instance()) return platform->_targetPlatform;
    // With no instance to have taken it over in Awake, the run's override is read directly.
    return _platformForRun->value_or(TargetPlatform::GooglePlay);
}

std::string PlatformManager::ApplicationVersion() {
    const PlatformManager* platform = Instance();
    return platform ? platform->_applicationVersion : std::string(COINPUSHER_VERSION);
}

void PlatformManager::OpenStorePage() {
    const std::optional<std::string> link = GetStoreLink(CurrentTargetPlatform());
    if (!link) {
        engine::Log::Warning("PlatformManager: no store page for this edition");
        return;
    }
    engine::Log::Info("PlatformManager: opening the store page {}", *link);
}

std::optional<std::string> PlatformManager::GetStoreLink(TargetPlatform platform) {
    const PlatformManager* manager = Instance();
    if (!manager) return std::nullopt;
    const auto& stores = manager->_storesData;
    // The first entry for the platform wins; later duplicates are ignored.
    const auto store = std::find_if(stores.begin(), stores.end(), [platform](const StoreData& data) {
        return data.Store == platform;
    });
    if (store == stores.end()) return std::nullopt;
    return store->Link;
}

int PlatformManager::CompareVersions(std::string_view installed, std::string_view required) {
    // Runs until both are used up, the shorter one supplying zeros: "1.2" equals "1.2.0", and
    // "1.10" beats "1.9" because 10 is greater than 9.
    while (!installed.empty() || !required.empty()) {
        const std::uint64_t mine = NextPart(installed);
        const std::uint64_t wanted = NextPart(required);
        if (mine != wanted) return mine < wanted ? -1 : 1;
    }
    return 0;
}

bool PlatformManager::CompareApplicationVersion(std::string_view requiredVersion) {
    const std::string installed = ApplicationVersion();
    engine::Log::Info("Current version : {} - Required Version : {}", installed, requiredVersion);
    // An equal version passes, and so does any installed version when the requirement is empty,
    // since its parts all count as 0.
    return CompareVersions(installed, requiredVersion) >= 0;
}

}  // namespace game
