/*
 * Fits one element of a game object to a language. Start hands the current language to
 * ApplyLocalization, which checks the index and goes by Target to one worker: text, clip, sprite,
 * font, grid corner or position. The clip, sprite, font and position workers take their value from
 * a list through PerLanguage; when the list is too short, that is logged and the component stays
 * as it is. SetKey is the other way in: it shows a key's text with replacements and then sets
 * ValueSetBefore, after which ApplyLocalization does nothing.
 */
#include "game/localization/Localize.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RtlText.h"
#include "engine/ui/TextAlignment.h"

#include <glm/vec3.hpp>

namespace game {
namespace {
using LocalizedLanguage = LocalizationManager::LocalizedLanguage;

constexpr int kRightFromLeft = 3;

// The k-th "#" becomes replaceStrings[k] (marks past the last replacement stay) and each "@"
// a line break. Both rules read the stored text only: a replacement is put in as it is, so a
// player's "@" or "#" stays what it was.
std::string Substitute(std::string_view text, const std::vector<std::string>& replaceStrings) {
    std::string result;
    result.reserve(text.size());
    // Counts the replacements used so far. With one replacement "3", the text "#@of #" becomes
    // "3", a line break and "of #": the second mark finds next at 1, equal to the list's size, and
    // falls through to the plain copy.
    std::size_t next = 0;
    for (const char character : text) {
        if (character == '#' && next < replaceStrings.size()) {
            result += replaceStrings[next++];
        } else if (character == '@') {
            result += '\n';
        } else {
            result += character;
        }
    }
    return result;
}

// Left and right swap within a vertical band (right = left + 3); centre and justified stay.
engine::TextAlignment Mirrored(engine::TextAlignment alignment, LocalizedLanguage language) {
    // The side is read from the alignment's name and the change made on its number, so an
    // alignment already on the wanted side is left alone and a second call for the same language
    // changes nothing. A number that is no alignment falls back to the one passed in.
    const std::string_view name = engine::TextAlignmentName(alignment);
    int value = static_cast<int>(alignment);
    if (language == LocalizedLanguage::Farsi && name.find("Left") != std::string_view::npos) {
        value += kRightFromLeft;
    } else if (language == LocalizedLanguage::English && name.find("Right") != std::string_view::npos) {
        value -= kRightFromLeft;
    }
    return engine::TextAlignmentFromValue(value).value_or(alignment);
}
}  // namespace

void Localize::Start() { ApplyLocalization(static_cast<int>(LocalizationManager::GetCurrentLanguage()), false); }

// Nothing is disabled and enabled again to refresh the element afterwards: widgets show a
// change at their next draw, a grid lays out again after its start corner changes, and an
// audio source would stop the clip it just began.
void Localize::ApplyLocalization(int currentLanguageIndex, bool editMode) {
    // Stops the whole element, whatever its Target, so a text put in by SetKey before Start ran is
    // not overwritten by the plain stored text.
    if (ValueSetBefore) return;
    // Checked before the cast, because the index later picks entries from the per-language lists.
    if (currentLanguageIndex < 0 || currentLanguageIndex >= LocalizationManager::kLanguageCount) {
        engine::Log::Error("Localize '{}': language {} is not one of 0..{}", gameObject().name(), currentLanguageIndex,
                           LocalizationManager::kLanguageCount - 1);
        return;
    }
    const auto language = static_cast<LocalizedLanguage>(currentLanguageIndex);
    switch (Target) {
        case TargetComponent::RTLText: SetTextValue(language, editMode); return;
        case TargetComponent::AudioSource: ApplyAudioClip(language); return;
        case TargetComponent::Image: ApplySprite(language); return;
        case TargetComponent::Font: ApplyFont(Fonts, "Fonts", language); return;
        case TargetComponent::FontAsset: ApplyFont(FontAssets, "FontAssets", language); return;
        case TargetComponent::GridLayoutGroup: SetGridLayoutStartCorner(currentLanguageIndex); return;
        case TargetComponent::Position2D: ApplyPosition(language); return;
    }
    engine::Log::Error("Localize '{}': target {} is not a target kind", gameObject().name(), static_cast<int>(Target));
}

// An empty key or an empty text leaves the words on the label, but direction, font and alignment
// are still set for the language. A missing label ends the call without a log entry, unlike the
// other targets.
void Localize::SetTextValue(LocalizedLanguage language, bool editMode) {
    engine::RtlText* label = GetComponent<engine::RtlText>();
    if (!label) return;
    if (!LocalizedString.key.empty()) {
        const std::string text = editMode ? LocalizationManager::GetLocalizedValue(LocalizedString.key, language)
                                          : LocalizedString.value();
        if (!text.empty()) label->SetText(text);
    }
    SetOtherSettings(*label, language);
}

void Localize::SetOtherSettings(engine::RtlText& label, LocalizedLanguage language) const {
    label.SetIsRightToLeftText(language == LocalizedLanguage::Farsi);
    if (!FixedFontAsset) {
        if (const LocalizationManager* manager = LocalizationManager::Instance()) {
            manager->SetFontAndMaterial(language, static_cast<int>(Outline), label);
        }
    }
    // Starts from the label's present alignment, not from a remembered one, so switching to Farsi
    // and back to English moves a left-aligned label right and then left again.
    label.SetAlignment(Mirrored(label.alignment(), language));
}

void Localize::SetGridLayoutStartCorner(int language) const {
    engine::GridLayoutGroup* grid = GetComponent<engine::GridLayoutGroup>();
    if (!grid) {
        engine::Log::Error("Localize '{}': no GridLayoutGroup to mirror", gameObject().name());
        return;
    }
    const bool farsi = language == static_cast<int>(LocalizedLanguage::Farsi);
    // The corner's number holds two answers: odd means right, 2 or 3 means lower. In LeftRight
    // mode Farsi turns 2 into 3 and another language turns 3 back into 2. In UpLow mode Farsi
    // turns 2 into 0 and another language turns 0 into 2. The tests before each step keep the
    // number within 0..3 and make a repeated call harmless.
    int corner = static_cast<int>(grid->startCorner());
    const bool right = corner % 2 == 1;
    const bool lower = corner / 2 == 1;
    if (StartCorner == GridLayoutStartCorner::LeftRight) {
        if (farsi && !right) corner += 1;
        if (!farsi && right) corner -= 1;
    } else {
        if (farsi && lower) corner -= 2;
        if (!farsi && !lower) corner += 2;
    }
    grid->SetStartCorner(static_cast<engine::GridLayoutGroup::Corner>(corner));
}

void Localize::SetKey(std::string_view key, const std::vector<std::string>& replaceStrings) {
    LocalizedString.key = std::string(CSVLoader::TrimWhiteSpace(key));
    const LocalizedLanguage language = LocalizationManager::GetCurrentLanguage();
    // Runs first for the direction, font and alignment; the unreplaced text it puts on the label
    // is overwritten below. It does not look at ValueSetBefore, so SetKey can be called again with
    // another key.
    SetTextValue(language, false);
    const std::string text = LocalizedString.value();
    if (text.empty()) return;
    engine::RtlText* label = GetComponent<engine::RtlText>();
    if (!label) return;
    label->SetText(Substitute(text, replaceStrings));
    // Set last: when the text is empty or there is no label, the method has already returned, and
    // a later Start still applies the element.
    ValueSetBefore = true;
}

std::vector<std::size_t> Localize::GetAllCharacterIndexes(char character) const {
    // Searches the stored text, before Substitute has run, so the offsets need not match what the
    // label shows. For "a#b#" and '#' the result is 1 and 3.
    const std::string text = LocalizedString.value();
    std::vector<std::size_t> indexes;
    for (std::size_t i = text.find(character); i != std::string::npos; i = text.find(character, i + 1)) {
        indexes.push_back(i);
    }
    return indexes;
}

// The pointer goes into the caller's list and holds only while that list is unchanged. `field`
// serves the log message alone.
template <class T>
const T* Localize::PerLanguage(const std::vector<T>& values, const char* field, LocalizedLanguage language) const {
    const auto index = static_cast<std::size_t>(language);
    if (index < values.size()) return &values[index];
    engine::Log::Error("Localize '{}': {} has no entry for {}", gameObject().name(), field,
                       LocalizationManager::LanguageName(language));
    return nullptr;
}

void Localize::ApplyAudioClip(LocalizedLanguage language) const {
    engine::AudioSource* source = GetComponent<engine::AudioSource>();
    if (!source) {
        engine::Log::Error("Localize '{}': no AudioSource for the language's clip", gameObject().name());
        return;
    }
    const std::string* clip = PerLanguage(AudioClips, "AudioClips", language);
    if (!clip) return;
    // The clip has to be in place before Play, which then starts the new language's sound.
    source->SetClip(engine::Audio::LoadClip(*clip));
    source->Play();
}

void Localize::ApplySprite(LocalizedLanguage language) const {
    engine::Image* image = GetComponent<engine::Image>();
    if (!image) {
        engine::Log::Error("Localize '{}': no Image for the language's sprite", gameObject().name());
        return;
    }
    if (const std::string* sprite = PerLanguage(Sprites, "Sprites", language)) image->SetSprite(*sprite);
}

// Serves both the Font and the FontAsset target; they differ in the list passed in and in the name
// the log gives it.
void Localize::ApplyFont(const std::vector<std::string>& fonts, const char* field, LocalizedLanguage language) const {
    engine::RtlText* label = GetComponent<engine::RtlText>();
    if (!label) {
        engine::Log::Error("Localize '{}': no RtlText for the language's font", gameObject().name());
        return;
    }
    if (const std::string* font = PerLanguage(fonts, field, language)) label->SetFont(*font);
}

void Localize::ApplyPosition(LocalizedLanguage language) const {
    const glm::vec2* position = PerLanguage(Positions, "Positions", language);
    if (!position) return;
    if (engine::RectTransform* rect = GetComponent<engine::RectTransform>()) {
        rect->SetLocalPosition(*position);
        return;
    }
    // Without a RectTransform the plain transform is moved, and its local z becomes 0.
    transform().SetLocalPosition(glm::vec3(*position, 0.0f));
}

}  // namespace game
