#pragma once

namespace engine {

class ComponentRegistry;

// Registers the interface toolkit's widgets (canvas, rect transforms, images, texts,
// buttons, sliders, toggles, groups, scroll views, masks, layout groups, fitters).
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
