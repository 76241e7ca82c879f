/*
 * Turns a stored charge into a table shake. Changes of the charge variable drive the bar, the
 * readiness flag and the button through VisualHandler. A press only raises the start channel; Play
 * then reads the stage from the charge, empties it, shakes the table, reports completion in the
 * same call and begins the charging pause. The order in Play matters: the stage must be read
 * before the charge is cleared, and the cleared charge must be drawn before the pause turns the
 * display off.
 */
#include "game/powerups/Shake.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/foundation/PowerUpType.h"
#include "game/services/ServiceCalls.h"
#include "game/table/TableManager.h"
#include "services/analytics/IAnalytics.h"

#include <algorithm>

namespace game {

engine::RegisteredStatic<bool> Shake::ShakeIsReady;
engine::RegisteredStatic<engine::Event<>> Shake::ShakeCharged;
engine::RegisteredStatic<engine::Event<int>> Shake::ShakeUsed;
engine::RegisteredStatic<engine::Ref<Shake>> Shake::_instance;

namespace {
constexpr float kButtonShowSeconds = 0.6f;
constexpr float kButtonSettleSeconds = 0.5f;
constexpr float kFullPulseScale = 1.12f;
constexpr float kFullPulseSeconds = 0.45f;
}  // namespace

Shake* Shake::Instance() { return _instance->Get(); }

void Shake::FillTheShake() {
    Shake* shake = Instance();
    if (!shake || !shake->_shakePowerUpPower) return;
    // FullCharge also covers a required value not yet corrected by SetUp, so the charge written
    // here is at least the least full charge when the start value is.
    shake->_shakePowerUpPower->NewValue(shake->FullCharge());
}

void Shake::Awake() {
    *_instance = engine::Ref<Shake>(this);
    if (engine::Button* button = _shakePowerUpButton.Get()) {
        button->onClick().Add(engine::Action<>(this, &Shake::PressButton));
    }
}

void Shake::OnEnable() {
    if (GameEvent* first = _onInitializeForTheFirstTime.Get()) first->RegisterFunction(SetUpAction());
    if (_shakePowerUpPower) _shakePowerUpPower->AddListener(engine::Action<>(this, &Shake::VisualHandler));
    if (_shakeEnabled) _shakeEnabled->AddListener(engine::Action<>(this, &Shake::ButtonVisibility));
    // Changes made while the component was disabled reached no listener, so the display is brought
    // up to date here.
    VisualHandler();
}

void Shake::Start() { SetUp(); }

void Shake::OnDisable() {
    if (GameEvent* first = _onInitializeForTheFirstTime.Get()) first->RemoveFunction(SetUpAction());
    if (_shakePowerUpPower) _shakePowerUpPower->RemoveListener(engine::Action<>(this, &Shake::VisualHandler));
    if (_shakeEnabled) _shakeEnabled->RemoveListener(engine::Action<>(this, &Shake::ButtonVisibility));
    // A charging pause cut short leaves the display on, not dark for good.
    StopRoutine(_chargingPause);
    _chargingPause = {};
    isVisualHandlerActive = true;
    // The shake never goes through Run, so it does not count as running and the base has nothing
    // to restore or announce here.
    PowerUpScript::OnDisable();
}

// A full charge below three has no thirds to shake by (and a stage would divide by zero):
// the start value is taken instead. 0 is a new player's, not a fault.
void Shake::SetUp() {
    if (IntVariable* full = _requiredXpToFillShakePowerUp.Get(); full && full->RuntimeValue() < kLeastFullCharge) {
        if (full->RuntimeValue() != 0) {
            engine::Log::Warning("Shake: a full charge of {} is below {}; {} is used", full->RuntimeValue(),
                                 kLeastFullCharge, _requiredXpToFillShakePowerUpInitValue);
        }
        // The display listens to the charge and not to the full charge, so the change made here
        // needs its own redraw.
        full->NewValue(_requiredXpToFillShakePowerUpInitValue);
        VisualHandler();
    }
    ButtonVisibility();
}

int Shake::Charge() const { return _shakePowerUpPower ? _shakePowerUpPower->RuntimeValue() : 0; }

// Applies the same fallback as SetUp without storing it, because OnEnable already draws the bar
// before Start has run. A stored 0 with the start value 90 gives 90.
int Shake::FullCharge() const {
    const int full = _requiredXpToFillShakePowerUp ? _requiredXpToFillShakePowerUp->RuntimeValue() : 0;
    return full < kLeastFullCharge ? _requiredXpToFillShakePowerUpInitValue : full;
}

// Whole-number division on both sides: with a full charge of 90 a stage is 30, so 29 gives 0, 60
// gives 2 and 120 gives 4. A negative charge counts as 0. Play caps the result.
int Shake::StageOf(int charge) const { return std::max(charge, 0) / (FullCharge() / kStages); }

// With a full charge of 90 the button becomes ready at 31, not at 30, since the comparison is
// strict. The bar is clamped, so a charge of 120 still shows as exactly full.
void Shake::VisualHandler() {
    if (!isVisualHandlerActive) return;
    const int charge = Charge();
    const int full = FullCharge();
    if (engine::Image* bar = _shakeProcessBar.Get()) {
        bar->SetFillAmount(std::clamp(static_cast<float>(charge) / static_cast<float>(full), 0.0f, 1.0f));
    }
    *ShakeIsReady = charge > full / kStages;
    if (*ShakeIsReady) ShakeCharged->Raise();
    if (engine::Button* button = _shakePowerUpButton.Get()) button->SetInteractable(*ShakeIsReady);
    if (charge >= full) {
        StartFullAnimation();
    }
}

void Shake::ButtonVisibility() {
    engine::Button* button = _shakePowerUpButton.Get();
    if (!button) return;
    engine::GameObject& object = button->gameObject();
    if (!_shakeEnabled || !_shakeEnabled->RuntimeValue()) {
        object.SetActive(false);
        return;
    }
    // Scaled to nothing before it is activated, so the button is not seen at full size before it
    // grows.
    object.transform().SetLocalScale(glm::vec3(0.0f));
    object.SetActive(true);
    engine::Tweens::Scale(object.transform(), glm::vec3(1.0f), kButtonShowSeconds).SetEase(engine::Ease::OutBack);
}

void Shake::PressButton() {
    if (!*ShakeIsReady) return;
    if (IntGameEvent* start = _activatePowerUp.Get()) start->Raise(static_cast<int>(PowerUpType::Shake));
}

// The whole effect happens within this call, so the caller has its completion before Play returns.
// Analytics gets the uncapped stage, while listeners and the table get at most 3.
void Shake::Play(engine::Action<> onCompelete) {
    StopFullAnimation();
    const int stage = StageOf(Charge());
    if (auto analytics = engine::Services::Get<services::IAnalytics>()) {
        analytics->DesignEvent("Powerups:Shake:UsedLevel", stage);
    }
    const int capped = std::min(stage, kStages);
    ShakeUsed->Raise(capped);
    // Cleared while the display still follows the charge, so the bar empties and the button locks
    // before the pause begins.
    if (_shakePowerUpPower) _shakePowerUpPower->NewValue(0);
    ShakeTable(capped);
    onCompelete();
    // A second shake during the pause replaces it, so the full _sleepTime is counted again from
    // the latest shake.
    StopRoutine(_chargingPause);
    _chargingPause = StartRoutine(ChargingPause());
}

// Reads no charge, sends no analytics event and starts no charging pause, so the player's own
// shake stays as ready as it was.
void Shake::FreePlay(engine::Action<> onCompelete) {
    ShakeUsed->Raise(kStages);
    ShakeTable(kStages);
    onCompelete();
}

void Shake::ShakeTable(int stage) {
    ServiceCalls::PlaySound(SoundEffectType::Powerup_Shake);
    // With the default values stage 0 shakes with a force of 5.0 and stage 3 with 5.0 + 3 * 0.6 =
    // 6.8.
    if (TableManager* table = _tableManager.Get()) table->TableShake(ForceOf(stage), stage);
}

engine::Routine Shake::ChargingPause() {
    isVisualHandlerActive = false;
    co_await engine::Wait(_sleepTime);
    // Drops what was won during the wait. The display is still off at this point, so VisualHandler
    // is called by hand once it is on again.
    if (_shakePowerUpPower) _shakePowerUpPower->NewValue(0);
    isVisualHandlerActive = true;
    _chargingPause = {};
    VisualHandler();
}

// The button pulses while the charge is full.
void Shake::StartFullAnimation() {
    engine::Button* button = _shakePowerUpButton.Get();
    // VisualHandler comes here on each change at or above the full charge; the flag keeps a second
    // endless tween from being laid over the first.
    if (!button || _fullAnimation) return;
    _fullAnimation = true;
    engine::Tweens::Scale(button->transform(), glm::vec3(kFullPulseScale), kFullPulseSeconds)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void Shake::StopFullAnimation() {
    engine::Button* button = _shakePowerUpButton.Get();
    if (!button || !_fullAnimation) return;
    _fullAnimation = false;
    // The pulse loops without end, so it has to be killed before the settling tween, or both would
    // write the button's scale.
    engine::Tweens::Kill(button->transform());
    engine::Tweens::Scale(button->transform(), glm::vec3(1.0f), kButtonSettleSeconds);
}

}  // namespace game
