#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/foundation/AccountStatus.h"

#include <string>

namespace game {

class MainLoadingManager;

// A developer tool for runs nobody watches, added by the session (on an object that
// survives scene loads, so a restart is answered too): while the start-up waits on a panel
// it answers as the player would, through the panel's own operations. The sign-in panel
// gets `_account` once per start-up (None leaves it alone); with `_answerPopups` the
// first-run language popup gets `_language` and the terms of service are accepted.
class StartupAnswers final : public engine::ComponentOf<StartupAnswers> {
public:
    AccountStatus _account = AccountStatus::None;
    bool _answerPopups = false;
    std::string _language = "Farsi";

    void Update() override;

private:
    engine::Ref<MainLoadingManager> _answered;
};

}  // namespace game
