#pragma once

#include "engine/prefab/ComponentTypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RtlText.h"
#include "game/localization/Localize.h"
#include "game/ui/ButtonUi.h"

namespace game {

// The fields of the item-button base, for ButtonUi and every button derived from it.
template <class T>
engine::ComponentTypeBuilder<T>& AddButtonUiFields(engine::ComponentTypeBuilder<T>& builder) {
    return builder.Field("DescriptionLocalize", &ButtonUi::DescriptionLocalize)
        .Field("ButtonText", &ButtonUi::ButtonText)
        .Field("MainIcon", &ButtonUi::MainIcon)
        .Field("ButtonIcon", &ButtonUi::ButtonIcon)
        .Field("PropertiesIcon", &ButtonUi::PropertiesIcon);
}

}  // namespace game
