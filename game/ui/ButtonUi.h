#pragma once

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Image;
class RtlText;
}  // namespace engine

namespace game {

class Localize;

// The base of the game's item buttons (the power-up shop's items derive from it): a
// described, pictured button whose press runs Action(). The Button on the same object is
// wired to it when it wakes.
class ButtonUi : public engine::ComponentOf<ButtonUi> {
public:
    engine::Ref<Localize> DescriptionLocalize;
    engine::Ref<engine::RtlText> ButtonText;
    engine::Ref<engine::Image> MainIcon;
    engine::Ref<engine::Image> ButtonIcon;
    engine::Action<> ButtonFunction;
    // Sprite names.
    std::vector<std::string> PropertiesIcon;

    // A copied button describes itself through its own parts.
    void RemapReferences(const engine::CloneMap& map) override;
    void Awake() override;

    // Runs ButtonFunction; items that do more override it.
    virtual void Action();

private:
    void Pressed() { Action(); }
};

}  // namespace game
