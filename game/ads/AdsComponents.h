#pragma once

namespace engine {
class ComponentRegistry;
}  // namespace engine

namespace game {

class DumpSections;

// The ads manager and its providers, for data.
void RegisterAdsComponents(engine::ComponentRegistry& registry);
// The dump's "ads" section.
void RegisterAdsDump(DumpSections& sections);

}  // namespace game
