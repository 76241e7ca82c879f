#include "game/scenes/AutoPlayer.h"

#include "engine/core/ObjectQueries.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/startup/MainLoadingManager.h"
#include "game/table/CoinDropSystem.h"
#include "game/ui/GeneralPopupsManager.h"
#include "game/ui/PopUp.h"

namespace game {
namespace {
// Taps keep this far inside the touch box's bounds (world units), so each is accepted.
constexpr float kMargin = 0.25f;

engine::InputSystem* Input() { return engine::Runtime::Current().FindModule<engine::InputSystem>(); }
}  // namespace

void AutoPlayer::Update() {
    // The player taps once the table is there; the loading scene takes no taps.
    if (MainLoadingManager::Loading()) return;
    _timer += engine::Time::DeltaTime();
    if (_down && _timer >= _holdSeconds) Lift();
    const float period = _tapsPerSecond > 0.0f ? 1.0f / _tapsPerSecond : 1.0f;
    if (!_down && _timer >= period) {
        _timer = 0.0f;
        PressSomewhere();
    }
}

void AutoPlayer::OnDisable() {
    if (_down) Lift();
}

void AutoPlayer::PressSomewhere() {
    if (CloseOpenPopup()) return;
    const CoinDropSystem* drop = DropSystem();
    engine::Camera* camera = engine::Camera::main();
    engine::InputSystem* input = Input();
    if (!drop || !camera || !input) return;
    const glm::vec3 point{engine::Random::Range(drop->_minTouchPositionX + kMargin, drop->_maxTouchPositionX - kMargin),
                          0.0f,
                          engine::Random::Range(drop->_minTouchPositionZ + kMargin, drop->_maxTouchPositionZ - kMargin)};
    const glm::vec3 screen = camera->WorldToScreenPoint(point);
    if (screen.z <= 0.0f) return;
    input->InjectTouchDown(kFinger, {screen.x, screen.y});
    _down = true;
    ++_taps;
}

// A popup holds the game paused until it is closed, as a player closes it: by its main button;
// a question of the general dialogue (the rate-the-game one, say) or the reward popup is
// backed out of, which a player may always do.
bool AutoPlayer::CloseOpenPopup() {
    const GeneralPopupsManager* popups = GeneralPopupsManager::Instance();
    if (popups && (popups->VisibleDialogue() || popups->IsRewardPopupShown())) {
        if (engine::InputSystem* input = Input()) input->InjectBackKey();
        return true;
    }
    for (PopUp* popup : engine::FindObjectsOfType<PopUp>()) {
        engine::Button* button = popup->_mainButton.Get();
        if (!button || !popup->IsShown()) continue;
        button->onClick().Raise();
        return true;
    }
    return false;
}

void AutoPlayer::Lift() {
    if (engine::InputSystem* input = Input()) input->InjectTouchUp(kFinger);
    _down = false;
}

const CoinDropSystem* AutoPlayer::DropSystem() {
    if (!_dropSystem) _dropSystem = engine::FindObjectOfType<CoinDropSystem>();
    return _dropSystem.Get();
}

}  // namespace game
