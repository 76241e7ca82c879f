#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticRegistry.h"
#include "game/foundation/GameEvent.h"
#include "game/foundation/IntGameEvent.h"
#include "game/foundation/IntVariable.h"
#include "game/powerups/PowerUpScript.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

class TableManager;

// The shake, charged by play: every won object's experience adds to the charge, and above a
// third of the full charge the HUD's button shakes the table, harder by the thirds reached.
// After a shake the charge stays at 0 for a while (what is won meanwhile is dropped).
class Shake final : public engine::ComponentOf<Shake, PowerUpScript> {
public:
    static constexpr int kStages = 3;
    static constexpr int kLeastFullCharge = kStages;

    // The charge is above a third of the full charge.
    static engine::RegisteredStatic<bool> ShakeIsReady;
    // Raised on every change of the charge while it is above a third.
    static engine::RegisteredStatic<engine::Event<>> ShakeCharged;
    // Raised with the stage (1 to 3; 0 for a shake started below a third) of every shake.
    static engine::RegisteredStatic<engine::Event<int>> ShakeUsed;

    engine::Ref<BoolVariable> _shakeEnabled;
    engine::Ref<GameEvent> _onInitializeForTheFirstTime;
    engine::Ref<engine::Button> _shakePowerUpButton;
    engine::Ref<engine::Image> _shakeProcessBar;
    // The power-up start channel the button raises, so a press starts the shake as every
    // power-up starts (through the manager, which shows it and marks it playing).
    engine::Ref<IntGameEvent> _activatePowerUp;
    int _requiredXpToFillShakePowerUpInitValue = 90;
    engine::Ref<IntVariable> _requiredXpToFillShakePowerUp;
    engine::Ref<IntVariable> _shakePowerUpPower;
    engine::Ref<TableManager> _tableManager;
    float _diffrenceBetweenEachStage = 0.6f;  // force per stage
    float _basePower = 5.0f;
    float _sleepTime = 3.0f;  // seconds of charging pause after a shake
    // The charge display and the readiness follow the charge.
    bool isVisualHandlerActive = true;

    static Shake* Instance();
    // The tutorial's: the live shake fully charged.
    static void FillTheShake();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // A shake by the charge reached; the charge goes to 0 and rests there for _sleepTime.
    void Play(engine::Action<> onCompelete) override;
    // A shake at the full stage whatever the charge, which stays (bought or given).
    void FreePlay(engine::Action<> onCompelete);

    int Charge() const;
    int FullCharge() const;
    // The thirds of the full charge the charge reaches, not capped.
    int StageOf(int charge) const;
    float ForceOf(int stage) const { return _basePower + _diffrenceBetweenEachStage * static_cast<float>(stage); }
    bool InChargingPause() const { return static_cast<bool>(_chargingPause); }

private:
    void SetUp();
    engine::Action<> SetUpAction() { return engine::Action<>(this, &Shake::SetUp); }
    void VisualHandler();
    void ButtonVisibility();
    void PressButton();
    void ShakeTable(int stage);
    void StartFullAnimation();
    void StopFullAnimation();
    engine::Routine ChargingPause();

    static engine::RegisteredStatic<engine::Ref<Shake>> _instance;

    engine::RoutineHandle _chargingPause;
    bool _fullAnimation = false;
};

}  // namespace game
