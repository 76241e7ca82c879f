#include "engine/prefab/UiComponents.h"

#include "engine/prefab/ComponentRegistry.h"

namespace engine {

void RegisterUiComponents(ComponentRegistry& registry) { (void)registry; }

}  // namespace engine
