#pragma once

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Easing.h"
#include "game/foundation/BoolVariable.h"

#include <glm/vec3.hpp>

#include <string>

namespace engine {
class Button;
class Image;
class RtlText;
}  // namespace engine

namespace game {

class Localize;

// The base of the game's own popup panels: it scales in when shown, holds the gameplay
// pause while open, and carries two callbacks, the main one (endFunction) and the
// alternative (secondFunction). Which one a button leads to is chosen by the initialiser
// the caller uses and by the close it is wired to.
//
// A popup is authored active at its open size: when it wakes it records that scale, sets
// its scale to zero and, unless it is a part of a larger panel (_isChild), hides itself.
class PopUp : public engine::ComponentOf<PopUp> {
public:
    engine::Ref<BoolVariable> GamePlayPause;
    engine::Ref<engine::RtlText> title;
    engine::Ref<engine::RtlText> description;
    engine::Ref<engine::RtlText> buttonText;
    engine::Ref<Localize> titleLocalize;
    engine::Ref<Localize> descriptionLocalize;
    engine::Ref<Localize> buttonTextLocalize;
    engine::Ref<engine::Image> iconPlace;
    // The default picture (a sprite name).
    std::string icon;
    float _transitionDuration = 0.9f;  // seconds
    bool _isChild = false;
    engine::Action<> endFunction;
    engine::Action<> secondFunction;
    engine::Ease _transitionEase = engine::Ease::OutQuad;
    // Wired when the popup wakes: the main button closes with the main callback, the
    // alternative one with the alternative callback.
    engine::Ref<engine::Button> _mainButton;
    engine::Ref<engine::Button> _alternativeButton;

    // A copied popup drives the labels, icon and buttons of its own copy.
    void RemapReferences(const engine::CloneMap& map) override;
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Activates the popup, holds the pause (when GamePlayPause is set) and scales it in.
    virtual void ShowThePopUp();

    // Texts by localization key; the default icon when haveIcon, else no icon.
    void InitializePopUp(const std::string& titleKey, const std::string& descriptionKey,
                         const std::string& buttonTextKey, bool haveIcon);
    // Plain texts with the given picture.
    void InitializePopUpWithPicture(const std::string& titleText, const std::string& descriptionText,
                                    const std::string& buttonLabel, const std::string& picture);
    void InitializePopUpWithPicture(const std::string& titleText, const std::string& descriptionText,
                                    const std::string& buttonLabel, const std::string& picture,
                                    engine::Action<> func);
    // Plain texts, the default icon when haveIcon; func becomes the main callback.
    void InitializePopUpWithTexts(const std::string& titleText, const std::string& descriptionText,
                                  const std::string& buttonLabel, bool haveIcon, engine::Action<> func);
    // Plain description and button texts; the rest stays.
    void InitializePopUpDescription(const std::string& descriptionText, const std::string& buttonLabel);
    // Only the callbacks.
    void InitializePopUp(engine::Action<> OnCompelete, engine::Action<> OnFailed);

    // Releases the pause, runs the main callback when withReward (and it is set), else the
    // alternative one (when set), and hides the popup at zero scale.
    void PopUpClose(bool withReward);
    // Releases the pause, runs the main callback (when set) and shrinks the popup to zero;
    // it stays active.
    void PopUpClose();
    // Releases the pause and runs the alternative callback; the popup stays open.
    void SecondFunction();

    const glm::vec3& MainScale() const { return _mainScale; }
    bool IsShown() const;

private:
    void CloseWithReward() { PopUpClose(true); }
    void CloseWithoutReward() { PopUpClose(false); }
    void ReleasePause();
    void ShowIcon(bool show, const std::string& picture);
    void SetPlainTexts(const std::string& titleText, const std::string& descriptionText,
                       const std::string& buttonLabel);

    glm::vec3 _mainScale{1.0f};
    // Set while ShowThePopUp wakes the popup, so that waking does not hide it again.
    bool _opening = false;
};

}  // namespace game
