#pragma once

#include "engine/core/Component.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/LocalizedString.h"

#include <glm/vec2.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class RtlText;
}

namespace game {

// Localizes one element of its object: a label's text (with its font, its direction and
// its left/right alignment mirrored for Farsi), or per language a sound, a sprite, a font,
// a grid's start corner or a 2D position. It applies itself when it starts; code sets a
// text at run time through SetKey.
//
// The interface below is final; the ui code may build against it.
class Localize final : public engine::ComponentOf<Localize> {
public:
    using LocalizedLanguage = LocalizationManager::LocalizedLanguage;

    // Which component of the object the element localizes.
    enum class TargetComponent {
        RTLText = 0,
        AudioSource = 1,
        Image = 2,
        // The label's font: both font notions are the RtlText's font name here.
        Font = 3,
        FontAsset = 4,
        GridLayoutGroup = 5,
        Position2D = 6,
    };
    // Which way a grid's start corner mirrors in Farsi.
    enum class GridLayoutStartCorner { LeftRight = 0, UpLow = 1 };

    TargetComponent Target = TargetComponent::RTLText;
    // Per language (indexed by LocalizedLanguage): clip resource names, sprite names, font
    // names and local positions in canvas units.
    std::vector<std::string> AudioClips;
    std::vector<std::string> Sprites;
    std::vector<std::string> Fonts;
    std::vector<std::string> FontAssets;
    std::vector<glm::vec2> Positions;
    GridLayoutStartCorner StartCorner = GridLayoutStartCorner::LeftRight;
    LocalizationManager::Outline Outline = LocalizationManager::Outline::NoOutline;
    // Keep the label's own font.
    bool FixedFontAsset = false;
    game::LocalizedString LocalizedString;
    // Code already set the text (SetKey): the element's start leaves it.
    bool ValueSetBefore = false;

    void Start() override;

    // Shows `key`'s text in the current language on the label: the k-th "#" of the text is
    // replaced by replaceStrings[k] (marks beyond the replacements stay as they are) and
    // every "@" of the stored text becomes a line break. A key missing from the table leaves
    // the label's text as it was.
    void SetKey(std::string_view key, const std::vector<std::string>& replaceStrings = {});
    // Applies the element for the language of index `currentLanguageIndex`; editMode reads
    // the text of that language rather than the current one.
    void ApplyLocalization(int currentLanguageIndex, bool editMode);
    void SetTextValue(LocalizedLanguage language, bool editMode);
    // Direction, font and alignment of `label` for `language`.
    void SetOtherSettings(engine::RtlText& label, LocalizedLanguage language) const;
    void SetGridLayoutStartCorner(int language) const;
    // Byte offsets of `character` in the key's text in the current language.
    std::vector<std::size_t> GetAllCharacterIndexes(char character) const;
    const std::string& GetLocalizedString() const { return LocalizedString.key; }

private:
    // The entry of `language` in a per-language list, or null (logged) when the list is short.
    template <class T>
    const T* PerLanguage(const std::vector<T>& values, const char* field, LocalizedLanguage language) const;
    void ApplyAudioClip(LocalizedLanguage language) const;
    void ApplySprite(LocalizedLanguage language) const;
    void ApplyFont(const std::vector<std::string>& fonts, const char* field, LocalizedLanguage language) const;
    void ApplyPosition(LocalizedLanguage language) const;
};

}  // namespace game
