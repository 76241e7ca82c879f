#pragma once

#include "engine/core/Action.h"
#include "game/services/DialoguePopup.h"

#include <string>

namespace game {

// The shared generic panels: the general dialogue, the reward popup, the blocking loading
// overlay and the no-internet panel.
class IGeneralPopups {
public:
    virtual ~IGeneralPopups() = default;
    virtual void OpenDialoguePopup(const DialoguePopup& dialogue) = 0;
    // Shows the coins and gems given (a count of 0 hides its item); the claim button runs
    // `onClaimBtnAction`.
    virtual void OpenRewardPopup(const std::string& titleKey, const std::string& messageKey, int CoinChanges,
                                 int GemChanges, engine::Action<> onClaimBtnAction) = 0;
    // The overlay stays up until a caller hides it.
    virtual void OpenLoading(bool open) = 0;
    virtual void OpenIntenetError() = 0;
};

}  // namespace game
