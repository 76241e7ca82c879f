/*
 * Builds the "ui" section of the state dump as JSON by reading the live UiManager and
 * GeneralPopupsManager. Interface fetches both instances and hands each one it finds to the
 * smaller builders, which read labels, bars and popup state through Text, Value, LabelOf and
 * Shown. An unassigned label or bar becomes null, so a reader can tell a missing label from an
 * empty one. Keys keep their insertion order, because Document is the ordered JSON type.
 */
#include "game/ui/InterfaceDump.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RtlText.h"
#include "engine/ui/Slider.h"
#include "game/foundation/DumpSections.h"
#include "game/foundation/UiComponentObservable.h"
#include "game/localization/Localize.h"
#include "game/ui/GamePlayPauseHolds.h"
#include "game/ui/GeneralPopupsManager.h"
#include "game/ui/UiManager.h"

namespace game {
namespace {
using Document = nlohmann::ordered_json;

Document Text(const engine::Ref<engine::RtlText>& label) { return label ? Document(label->text()) : Document(); }

Document Value(const engine::Ref<engine::Slider>& slider) { return slider ? Document(slider->value()) : Document(); }

// Null has two causes here: no Localize is assigned, or its object carries no RtlText. A label
// that exists but has no text gives an empty string.
Document LabelOf(const engine::Ref<Localize>& localize) {
    if (!localize) return nullptr;
    const auto* label = localize->GetComponent<engine::RtlText>();
    return label ? Document(label->text()) : Document();
}

// Parents count too: an object that is itself active under an inactive parent is not shown.
bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }

Document PopupQueue(const UiManager& manager) {
    Document waiting = Document::array();
    for (const WaitedPopup& entry : manager.PopupWaitList()) waiting.push_back({{"particle", entry.IsParticle}});
    return {{"enabled", manager.PopupsEnabled()},
            {"active", manager.CurrentCountOfActivePopups()},
            {"activeIsParticle", UiManager::ActivePopupIsParticle()},
            {"waiting", std::move(waiting)}};
}

Document Hud(const UiManager& manager) {
    return {{"coins", Text(manager._coinValueUiText)},
            {"gems", Text(manager._gemsValueUiText)},
            {"score", Text(manager._scoreUiText)},
            {"level", Text(manager._currentLevelUiText)},
            {"xp", Text(manager._levelProcessUiText)},
            {"xpBar", Value(manager._levelProcessUiSlider)},
            {"generator", LabelOf(manager._coinGeneratorSliderLocalize)},
            {"generatorBar", Value(manager._coinGeneratorSlider)}};
}

Document Dialogue(const GeneralPopupsManager& popups) {
    const std::optional<DialoguePopup>& dialogue = popups.VisibleDialogue();
    // The record alone is not enough: with a parent of the dialogue hidden, it could still be set
    // while nothing is on screen.
    if (!dialogue || !Shown(popups._dialoguePopUp_go)) return nullptr;
    Document buttons = Document::array();
    // The order is fixed as close, yes, no, confirm; hiding the row that holds the last three
    // drops them all from the list.
    for (const auto* button : {&popups._dialogCloseBtn_go, &popups._dialogYesBtn_go, &popups._dialogNoBtn_go,
                               &popups._dialogConfirmBtn_go}) {
        if (Shown(*button)) buttons.push_back((*button)->Path());
    }
    const engine::GameObject& holder = *popups._dialoguePopUp_go;
    return {{"title_key", dialogue->title_key},
            {"message_key", dialogue->message_key},
            {"replacements", dialogue->localizationReplaceStrings},
            {"confirm_key", dialogue->confirmBtnText_key},
            {"icon", static_cast<int>(dialogue->headerIcon)},
            {"title", LabelOf(popups._dialogTitle_txt)},
            {"message", LabelOf(popups._dialogMessage_txt)},
            {"buttons", std::move(buttons)},
            {"holdsPause", GamePlayPauseHolds::Holds(holder)}};
}

Document Interface() {
    const UiManager* manager = UiManager::Instance();
    const GeneralPopupsManager* popups = GeneralPopupsManager::Instance();
    if (!manager && !popups) return nullptr;
    // With only the popups alive, openPanels is an empty array while popupQueue and hud are null;
    // with only the manager alive, dialogue is null and the three flags are false.
    Document ui;
    Document panels = Document::array();
    if (manager) {
        for (const UiComponentObservable* panel : manager->Panels().OpenPanels()) {
            panels.push_back(panel->gameObject().Path());
        }
    }
    ui["openPanels"] = std::move(panels);
    ui["popupQueue"] = manager ? PopupQueue(*manager) : Document();
    ui["dialogue"] = popups ? Dialogue(*popups) : Document();
    ui["rewardPopup"] = popups && popups->IsRewardPopupShown();
    ui["loading"] = popups && Shown(popups->_loading_go);
    ui["noInternet"] = popups && Shown(popups->_internetError_go);
    ui["hud"] = manager ? Hud(*manager) : Document();
    return ui;
}
}  // namespace

// Passes the function itself, so the instances are looked up when it is called, not at
// registration.
void InterfaceDump::Register(DumpSections& sections) { sections.Add("ui", Interface); }

}  // namespace game
