#pragma once

#include "engine/prefab/ComponentTypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RtlText.h"
#include "game/localization/Localize.h"
#include "game/ui/PopUp.h"

namespace game {

// A transition of no time (or less) would divide by it.
inline constexpr float kLeastPopUpTransition = 0.01f;

// The fields of the popup base, for PopUp and every popup derived from it.
template <class T>
engine::ComponentTypeBuilder<T>& AddPopUpFields(engine::ComponentTypeBuilder<T>& builder) {
    return builder.Field("GamePlayPause", &PopUp::GamePlayPause)
        .Field("title", &PopUp::title)
        .Field("description", &PopUp::description)
        .Field("buttonText", &PopUp::buttonText)
        .Field("titleLocalize", &PopUp::titleLocalize)
        .Field("descriptionLocalize", &PopUp::descriptionLocalize)
        .Field("buttonTextLocalize", &PopUp::buttonTextLocalize)
        .Field("iconPlace", &PopUp::iconPlace)
        .Field("icon", &PopUp::icon)
        .Field("_transitionDuration", &PopUp::_transitionDuration, engine::AtLeast(kLeastPopUpTransition))
        .Field("_isChild", &PopUp::_isChild)
        .Field("_transitionEase", &PopUp::_transitionEase)
        .Field("_mainButton", &PopUp::_mainButton)
        .Field("_alternativeButton", &PopUp::_alternativeButton);
}

}  // namespace game
