#include "engine/core/StaticRegistry.h"

#include <vector>

namespace engine {
namespace {
// The one list of reset functions; statics register into it during static initialisation.
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

void StaticRegistry::Add(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void StaticRegistry::ResetAll() {
    for (auto& reset : Resets()) reset();
}

}  // namespace engine
