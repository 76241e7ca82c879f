/*
 * Runs the life of one offer button. Setup fills the picture and title, Initialize restarts the
 * clock and grows the button from nothing, Update drains the bar, and Hide shrinks the button and
 * leaves HideLater to deactivate it. Initialize and Hide share the scale tween and the _hiding
 * routine, and each cancels what the other left running, so the later call wins. Nothing here
 * activates the object.
 */
#include "game/powerups/AdsOfferButtons.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/localization/Localize.h"
#include "game/services/IMainInterface.h"

#include <algorithm>

namespace game {
namespace {
constexpr float kScaleSeconds = 0.5f;
// The object goes once the shrink has played.
constexpr float kHideSeconds = 0.6f;
}  // namespace

// A missing pause variable counts as not paused, and a missing main interface as being on the main
// page.
bool AdsOfferButtons::Counting(const BoolVariable* gamePlayPause) {
    if (gamePlayPause && gamePlayPause->RuntimeValue()) return false;
    auto main = engine::Services::Find<IMainInterface>();
    return !main || main->IsPlayerOnMainPage();
}

void AdsOfferButtons::RemapReferences(const engine::CloneMap& map) {
    Icon = map.Remap(Icon);
    Title = map.Remap(Title);
    _timerBar = map.Remap(_timerBar);
}

void AdsOfferButtons::Setup(const std::string& icon, const std::string& titleKey) {
    // An empty icon name keeps the sprite already there.
    if (engine::Image* image = Icon.Get(); image && !icon.empty()) image->SetSprite(icon);
    if (Localize* title = Title.Get()) title->SetKey(titleKey);
}

void AdsOfferButtons::Initialize(float onScreenTime) {
    // A hide still waiting would deactivate the button in the middle of the new offer.
    StopRoutine(_hiding);
    engine::Tweens::Kill(transform());
    transform().SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::Scale(transform(), _mainScale, kScaleSeconds).SetEase(engine::Ease::OutBack);
    _timer = 0.0f;
    _onScreenTime = onScreenTime;
    if (engine::Image* bar = _timerBar.Get()) bar->SetFillAmount(1.0f);
    SetPressable(true);
}

// A child is appended when it joins its parent again.
void AdsOfferButtons::DrawLast() {
    engine::GameObject* parent = gameObject().parent();
    if (!parent) return;
    gameObject().SetParent(nullptr, false);
    gameObject().SetParent(parent, false);
}

void AdsOfferButtons::SetPressable(bool pressable) {
    if (engine::Button* button = GetComponent<engine::Button>()) button->SetInteractable(pressable);
}

void AdsOfferButtons::Update() {
    if (!Counting(_gamePlayPause.Get())) return;
    _timer += engine::Time::DeltaTime();
    // Without a positive screen time the division has no meaning, so the bar is left alone. With
    // 10 seconds on screen and 4 counted the fill is 0.6; past 10 it stays at 0 while _timer runs
    // on.
    if (engine::Image* bar = _timerBar.Get(); bar && _onScreenTime > 0.0f) {
        bar->SetFillAmount(std::clamp(1.0f - _timer / _onScreenTime, 0.0f, 1.0f));
    }
}

bool AdsOfferButtons::IsShown() const { return gameObject().activeInHierarchy(); }

void AdsOfferButtons::Hide() {
    if (!IsShown()) return;
    // A withdrawn offer takes no more presses while it shrinks away.
    SetPressable(false);
    engine::Tweens::Kill(transform());
    engine::Tweens::Scale(transform(), 0.0f, kScaleSeconds).SetEase(engine::Ease::InBack);
    // The button still counts as shown while it shrinks, so a second Hide gets this far and
    // restarts the wait together with the shrink.
    StopRoutine(_hiding);
    _hiding = StartRoutine(HideLater());
}

engine::Routine AdsOfferButtons::HideLater() {
    co_await engine::Wait(kHideSeconds);
    gameObject().SetActive(false);
}

}  // namespace game
