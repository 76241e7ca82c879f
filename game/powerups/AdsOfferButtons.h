#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/foundation/BoolVariable.h"

#include <glm/vec3.hpp>

#include <string>

namespace engine {
class Image;
}  // namespace engine

namespace game {

class Localize;

// A timed offer button: it grows in, and its bar empties over the time it is on screen,
// counting only while the player can see it (the main page, no gameplay pause). It never
// hides itself when the time is up; its owner does.
class AdsOfferButtons final : public engine::ComponentOf<AdsOfferButtons> {
public:
    engine::Ref<engine::Image> Icon;
    engine::Ref<Localize> Title;
    engine::Ref<engine::Image> _timerBar;
    engine::Ref<BoolVariable> _gamePlayPause;
    glm::vec3 _mainScale{1.0f};
    float _onScreenTime = 0.0f;  // seconds
    float _timer = 0.0f;         // seconds counted of _onScreenTime

    // Whether offer time counts now: the main page is shown and the gameplay is not paused.
    static bool Counting(const BoolVariable* gamePlayPause);

    void RemapReferences(const engine::CloneMap& map) override;
    void Update() override;

    // Shows the power-up's picture (a sprite name) and its title by key.
    void Setup(const std::string& icon, const std::string& titleKey);
    void Initialize(float onScreenTime);
    // Moves the button to the end of its container, so it is drawn over its neighbours.
    void DrawLast();
    void Hide();
    bool IsShown() const;

private:
    engine::Routine HideLater();
    void SetPressable(bool pressable);

    engine::RoutineHandle _hiding;
};

}  // namespace game
