/*
 * Tells the component registry how to fill the three localization components from data. Plain
 * members are bound directly by name, while enumerations and the localized key go through custom
 * readers that check the JSON first. Those readers return false when the JSON has the wrong shape
 * and leave the member untouched.
 */
#include "game/localization/LocalizationComponents.h"

#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/Localize.h"
#include "game/localization/SelectLanguageManager.h"

namespace game {
namespace {
// An enumeration by its number; one outside 0..count-1 would send the element down no case,
// so it is a warning and the value is kept.
template <class E>
auto EnumField(E Localize::*member, int count) {
    // Both captures are copies, so the reader stays valid after EnumField has returned.
    return [member, count](const engine::JsonNode& node, Localize& localize, engine::LoadContext& context) {
        if (!node.is_number_integer()) return false;
        // Read as 64 bits so that a large number is not cut down before the range check:
        // 4294967296 would become 0 in 32 bits and pass as a valid case.
        const auto number = node.get<std::int64_t>();
        if (number < 0 || number >= count) {
            context.Warn("{} is not one of 0..{}; {} is kept", number, count - 1,
                         static_cast<int>(localize.*member));
            // An out-of-range number counts as handled, unlike a value that is not an integer,
            // which returns false above.
            return true;
        }
        localize.*member = static_cast<E>(number);
        return true;
    };
}

bool ReadLocalizedString(const engine::JsonNode& node, Localize& localize, engine::LoadContext&) {
    // Points at the node itself or at its "key" member, so both spellings share the text check
    // below.
    const engine::JsonNode* key = &node;
    if (node.is_object()) {
        // An object must hold "key" and nothing else; {"key": "a", "x": 1} is refused as a whole.
        if (node.size() != 1 || !node.contains("key")) return false;
        key = &node["key"];
    }
    if (!key->is_string()) return false;
    localize.LocalizedString = key->get<std::string>();
    return true;
}
}  // namespace

void RegisterLocalizationComponents(engine::ComponentRegistry& registry) {
    registry.Add<LocalizationManager>("LocalizationManager")
        .Field("EnglishFontAsset", &LocalizationManager::EnglishFontAsset)
        .Field("EnglishMaterialPresets", &LocalizationManager::EnglishMaterialPresets)
        .Field("FarsiFontAsset", &LocalizationManager::FarsiFontAsset)
        .Field("FarsiMaterialPresets", &LocalizationManager::FarsiMaterialPresets)
        .Field("_gamePlayPause", &LocalizationManager::_gamePlayPause);
    // The counts 7, 2 and 2 are exclusive upper bounds, so Target accepts 0 to 6. An enumerator
    // added to one of these needs its count raised too, or its number only draws the warning.
    registry.Add<Localize>("Localize")
        .Custom("Target", EnumField(&Localize::Target, 7))
        .Field("AudioClips", &Localize::AudioClips)
        .Field("Sprites", &Localize::Sprites)
        .Field("Fonts", &Localize::Fonts)
        .Field("FontAssets", &Localize::FontAssets)
        .Field("Positions", &Localize::Positions)
        .Custom("StartCorner", EnumField(&Localize::StartCorner, 2))
        .Custom("Outline", EnumField(&Localize::Outline, 2))
        .Field("FixedFontAsset", &Localize::FixedFontAsset)
        .Custom("LocalizedString", ReadLocalizedString)
        .Field("ValueSetBefore", &Localize::ValueSetBefore);
    // The quoted names are what data files use; renaming a member does not change them, but
    // editing the text does.
    registry.Add<SelectLanguageManager>("SelectLanguageManager")
        .Field("SelectButton_English", &SelectLanguageManager::SelectButton_English)
        .Field("ButtonImage_English", &SelectLanguageManager::ButtonImage_English)
        .Field("SelectButton_Farsi", &SelectLanguageManager::SelectButton_Farsi)
        .Field("ButtonImage_Farsi", &SelectLanguageManager::ButtonImage_Farsi)
        .Field("SelectedLanguageSprite", &SelectLanguageManager::SelectedLanguageSprite)
        .Field("NotSelectedLanguageSprite", &SelectLanguageManager::NotSelectedLanguageSprite);
}

}  // namespace game
