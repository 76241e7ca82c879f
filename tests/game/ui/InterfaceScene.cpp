/*
 * Builds the game scene for interface tests and drives it as a player would, by back key, click
 * and path lookup. Methods differ in how much time they run: Back runs one frame, Click settles
 * beforehand and Open settles afterwards. The lookups run none.
 */
#include "InterfaceScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RtlText.h"
#include "engine/ui/UiTestDriver.h"
#include "game/foundation/DumpSections.h"
#include "game/localization/LocalizationManager.h"
#include "game/services/IGeneralPopups.h"
#include "game/ui/GeneralPopupsManager.h"
#include "game/ui/UiManager.h"

#include <gtest/gtest.h>

namespace game::test {

InterfaceScene::InterfaceScene(bool english) {
    // Chosen before Load, so the scene loads with the language already set.
    if (english) LocalizationManager::Instance()->SelectLanguageInLoading("English");
    table_.Load();
    table_.ClearTable();
    table_.Run(0.5);
}

UiManager& InterfaceScene::ui() const { return *UiManager::Instance(); }

GeneralPopupsManager& InterfaceScene::popups() const { return *GeneralPopupsManager::Instance(); }

void InterfaceScene::Back() {
    table_.input().InjectBackKey();
    Frame();
}

bool InterfaceScene::Click(std::string_view path) {
    Settle();
    return engine::UiTestDriver::Click(path);
}

// A path that names nothing reads as inactive, just like a hidden object.
bool InterfaceScene::Active(std::string_view path) const {
    const engine::GameObject* object = engine::GameObject::Find(path);
    return object && object->activeInHierarchy();
}

std::string InterfaceScene::Text(std::string_view path) const {
    const engine::GameObject* object = engine::GameObject::Find(path);
    const auto* label = object ? object->GetComponent<engine::RtlText>() : nullptr;
    // A missing label fails the test but lets it go on with an empty string.
    EXPECT_NE(label, nullptr) << path;
    return label ? label->text() : std::string();
}

void InterfaceScene::Open(const DialoguePopup& dialogue) {
    engine::Services::Get<IGeneralPopups>()->OpenDialoguePopup(dialogue);
    Settle();
}

nlohmann::ordered_json InterfaceScene::Dump() const {
    // Every section writes into one document, of which only the interface's part is returned.
    nlohmann::ordered_json dump;
    DumpSections::Current()->WriteInto(dump);
    return dump["ui"];
}

}  // namespace game::test
