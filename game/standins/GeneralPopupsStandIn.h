#pragma once

#include "engine/core/Component.h"
#include "game/services/IGeneralPopups.h"

#include <optional>

namespace game {

// Until the popups exist: logs each dialogue and keeps the last one, so a test (or a
// script) can press its buttons. It never holds the gameplay pause, since nothing would
// close it.
class GeneralPopupsStandIn final : public engine::ComponentOf<GeneralPopupsStandIn>, public IGeneralPopups {
public:
    // The GeneralPopups service while it lives.
    void Awake() override;
    void OnDestroy() override;

    void OpenDialoguePopup(const DialoguePopup& dialogue) override;

    const std::optional<DialoguePopup>& LastDialogue() const { return _lastDialogue; }
    int DialogueCount() const { return _dialogueCount; }

private:
    std::optional<DialoguePopup> _lastDialogue;
    int _dialogueCount = 0;
};

}  // namespace game
