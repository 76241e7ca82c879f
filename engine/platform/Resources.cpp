/*
 * Forwards each load to the ResourcesModule of the current runtime, looked up anew on every call,
 * so nothing is cached between runtimes.
 */
#include "engine/platform/Resources.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/ResourcesModule.h"

namespace engine {
namespace {
// Null when there is no runtime or it has no such module; the log line is written here, so callers
// only test the pointer.
const ResourcesModule* Module(std::string_view name) {
    Runtime* runtime = Runtime::TryCurrent();
    const ResourcesModule* module = runtime ? runtime->FindModule<ResourcesModule>() : nullptr;
    if (!module) Log::Error("Resources: no resources module is installed; \"{}\" not loaded", name);
    return module;
}
}  // namespace

std::optional<std::string> Resources::LoadText(std::string_view name) {
    const ResourcesModule* module = Module(name);
    return module ? module->LoadText(name) : std::nullopt;
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view name) {
    const ResourcesModule* module = Module(name);
    return module ? module->LoadBytes(name) : std::nullopt;
}

}  // namespace engine
