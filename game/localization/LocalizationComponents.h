#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers LocalizationManager, Localize and SelectLanguageManager for data, their fields
// by their own names. Enumerations are numbers (Localize's Target 0..6, StartCorner 0..1,
// Outline 0..1); a Localize's key is a text or {"key": text}:
//     {"type": "Localize", "LocalizedString": "shop_title"}
//     {"type": "Localize", "Target": 2, "Sprites": ["ui/flag_en", "ui/flag_fa"]}
void RegisterLocalizationComponents(engine::ComponentRegistry& registry);

}  // namespace game
