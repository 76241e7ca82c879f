/*
 * Connects the click of the Button on the same object to the overridable Action, and points a
 * cloned button's references at the clone's own parts.
 */
#include "game/ui/ButtonUi.h"

#include "engine/core/CloneMap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RtlText.h"
#include "game/localization/Localize.h"

namespace game {

void ButtonUi::RemapReferences(const engine::CloneMap& map) {
    DescriptionLocalize = map.Remap(DescriptionLocalize);
    ButtonText = map.Remap(ButtonText);
    MainIcon = map.Remap(MainIcon);
    ButtonIcon = map.Remap(ButtonIcon);
}

void ButtonUi::Awake() {
    // Without a Button nothing is wired, and no error is raised.
    if (engine::Button* button = GetComponent<engine::Button>()) {
        button->onClick().Add(engine::Action<>(this, &ButtonUi::Pressed));
    }
}

void ButtonUi::Action() { ButtonFunction(); }

}  // namespace game
