/*
 * Runs a popup's cycle from waking through showing to closing, built on its scale, its active flag
 * and its hold on the gameplay pause. Awake records the open size that ShowThePopUp later scales
 * up to. The initialisers fill in texts, icon or callbacks first and then call ShowThePopUp, while
 * the closes give up the pause before they run a callback. An unassigned label, button, icon place
 * or pause variable is skipped, so a panel may have just some of these parts.
 */
#include "game/ui/PopUp.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RtlText.h"
#include "game/localization/Localize.h"
#include "game/ui/GamePlayPauseHolds.h"

namespace game {

// GamePlayPause is left out, so the copy goes on sharing the original's variable.
void PopUp::RemapReferences(const engine::CloneMap& map) {
    title = map.Remap(title);
    description = map.Remap(description);
    buttonText = map.Remap(buttonText);
    titleLocalize = map.Remap(titleLocalize);
    descriptionLocalize = map.Remap(descriptionLocalize);
    buttonTextLocalize = map.Remap(buttonTextLocalize);
    iconPlace = map.Remap(iconPlace);
    _mainButton = map.Remap(_mainButton);
    _alternativeButton = map.Remap(_alternativeButton);
}

void PopUp::Awake() {
    // Recorded before the zeroing below; the other way round the open size would be zero and the
    // popup would scale to nothing.
    _mainScale = transform().localScale();
    transform().SetLocalScale(glm::vec3(0.0f));
    if (engine::Button* button = _mainButton.Get()) button->onClick().Add(engine::Action<>(this, &PopUp::CloseWithReward));
    if (engine::Button* button = _alternativeButton.Get()) {
        button->onClick().Add(engine::Action<>(this, &PopUp::CloseWithoutReward));
    }
    // ShowThePopUp may be what woke this popup, and hiding it here would undo that call; a child
    // stays active at zero scale.
    if (!_isChild && !_opening) gameObject().SetActive(false);
}

// A popup hidden from outside (its panel closed) no longer holds the pause.
void PopUp::OnDisable() { ReleasePause(); }

void PopUp::OnDestroy() { ReleasePause(); }

void PopUp::ShowThePopUp() {
    _opening = true;
    gameObject().SetActive(true);
    _opening = false;
    // The popup itself is the holder, so ReleasePause has to name the same object.
    if (BoolVariable* pause = GamePlayPause.Get()) GamePlayPauseHolds::Hold(*pause, *this);
    engine::Tweens::Scale(transform(), _mainScale, _transitionDuration).SetEase(_transitionEase).SetUpdate(true);
}

void PopUp::InitializePopUp(const std::string& titleKey, const std::string& descriptionKey,
                            const std::string& buttonTextKey, bool haveIcon) {
    if (Localize* localize = titleLocalize.Get()) localize->SetKey(titleKey);
    if (Localize* localize = descriptionLocalize.Get()) localize->SetKey(descriptionKey);
    if (Localize* localize = buttonTextLocalize.Get()) localize->SetKey(buttonTextKey);
    ShowIcon(haveIcon, icon);
    ShowThePopUp();
}

void PopUp::InitializePopUpWithPicture(const std::string& titleText, const std::string& descriptionText,
                                       const std::string& buttonLabel, const std::string& picture) {
    SetPlainTexts(titleText, descriptionText, buttonLabel);
    ShowIcon(true, picture);
    ShowThePopUp();
}

void PopUp::InitializePopUpWithPicture(const std::string& titleText, const std::string& descriptionText,
                                       const std::string& buttonLabel, const std::string& picture,
                                       engine::Action<> func) {
    // Only endFunction changes; secondFunction keeps whatever an earlier call left in it.
    endFunction = std::move(func);
    InitializePopUpWithPicture(titleText, descriptionText, buttonLabel, picture);
}

void PopUp::InitializePopUpWithTexts(const std::string& titleText, const std::string& descriptionText,
                                     const std::string& buttonLabel, bool haveIcon, engine::Action<> func) {
    endFunction = std::move(func);
    SetPlainTexts(titleText, descriptionText, buttonLabel);
    ShowIcon(haveIcon, icon);
    ShowThePopUp();
}

void PopUp::InitializePopUpDescription(const std::string& descriptionText, const std::string& buttonLabel) {
    if (engine::RtlText* label = description.Get()) label->SetText(descriptionText);
    if (engine::RtlText* label = buttonText.Get()) label->SetText(buttonLabel);
    ShowThePopUp();
}

void PopUp::InitializePopUp(engine::Action<> OnCompelete, engine::Action<> OnFailed) {
    endFunction = std::move(OnCompelete);
    secondFunction = std::move(OnFailed);
    ShowThePopUp();
}

// With withReward true but endFunction unset, secondFunction is picked, just as with withReward
// false. The chosen action is copied, so it stays intact if it assigns new callbacks while
// running. The pause is released before the call, since releasing afterwards would drop a hold
// taken by reopening this popup.
void PopUp::PopUpClose(bool withReward) {
    ReleasePause();
    // The callback may reopen this popup; the close below must not undo that.
    const engine::Action<> callback = withReward && endFunction ? endFunction : secondFunction;
    transform().SetLocalScale(glm::vec3(0.0f));
    gameObject().SetActive(false);
    callback();
}

void PopUp::PopUpClose() {
    ReleasePause();
    transform().SetLocalScale(glm::vec3(0.0f));
    endFunction();
}

void PopUp::SecondFunction() {
    ReleasePause();
    secondFunction();
}

// The active flag is not enough: a child after Awake, or a popup after the PopUpClose without
// arguments, is active at zero scale and counts as not shown.
bool PopUp::IsShown() const { return gameObject().activeInHierarchy() && transform().localScale().x > 0.0f; }

void PopUp::ReleasePause() {
    if (BoolVariable* pause = GamePlayPause.Get()) GamePlayPauseHolds::Release(*pause, *this);
}

void PopUp::ShowIcon(bool show, const std::string& picture) {
    engine::Image* place = iconPlace.Get();
    if (!place) return;
    place->gameObject().SetActive(show);
    // A hidden icon keeps its last sprite, as the picture is set only when shown.
    if (show) place->SetSprite(picture);
}

void PopUp::SetPlainTexts(const std::string& titleText, const std::string& descriptionText,
                          const std::string& buttonLabel) {
    if (engine::RtlText* label = title.Get()) label->SetText(titleText);
    if (engine::RtlText* label = description.Get()) label->SetText(descriptionText);
    if (engine::RtlText* label = buttonText.Get()) label->SetText(buttonLabel);
}

}  // namespace game
