#pragma once

#include "../table/TableScene.h"
#include "engine/core/Action.h"
#include "game/foundation/BoolVariable.h"
#include "game/foundation/IntVariable.h"
#include "game/services/DialoguePopup.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace engine {
class RtlText;
}

namespace game {
class GeneralPopupsManager;
class UiManager;
}  // namespace game

namespace game::test {

// The real game scene with its interface built from data, the table emptied so that no
// win changes the counters behind a test's back.
class InterfaceScene {
public:
    // The dialogue's parts, as a script clicks them.
    static constexpr const char* kDialogue = "Popups/Dialogue";
    static constexpr const char* kClose = "Popups/Dialogue/Panel/Close";
    static constexpr const char* kYes = "Popups/Dialogue/Panel/Buttons/Yes";
    static constexpr const char* kNo = "Popups/Dialogue/Panel/Buttons/No";
    static constexpr const char* kConfirm = "Popups/Dialogue/Panel/Buttons/Confirm";
    static constexpr const char* kButtonRow = "Popups/Dialogue/Panel/Buttons";
    static constexpr const char* kClaim = "Popups/RewardPopup/Panel/Claim";
    static constexpr const char* kLevelUpContinue = "Popups/LevelUp/Panel/Continue";

    explicit InterfaceScene(bool english = false);

    TableScene& table() { return table_; }
    UiManager& ui() const;
    GeneralPopupsManager& popups() const;
    BoolVariable& pause() { return *table_.assets().Get<BoolVariable>("GamePlayPause"); }
    IntVariable& variable(std::string_view name) { return *table_.assets().Get<IntVariable>(std::string(name)); }

    void Frame() { table_.Frame(); }
    // Long enough for a popup's scale-in to end.
    void Settle() { table_.Run(1.0); }
    void Back();
    // A click as a player's, once the popups have settled.
    bool Click(std::string_view path);
    bool Active(std::string_view path) const;
    std::string Text(std::string_view path) const;
    // Opens the dialogue through the service and lets it settle.
    void Open(const DialoguePopup& dialogue);
    nlohmann::ordered_json Dump() const;

private:
    TableScene table_;
};

// A counter of calls, as a dialogue's or a popup's action.
struct Calls {
    int count = 0;
    engine::Action<> action = engine::Action<>::Of([this] { ++count; });
};

}  // namespace game::test
