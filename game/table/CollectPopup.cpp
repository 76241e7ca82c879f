/*
 * Shows a label under a text key and hides its object after a timed wait, which each Setup or
 * ResetLife starts afresh.
 */
#include "game/table/CollectPopup.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"

namespace game {

void CollectPopup::RemapReferences(const engine::CloneMap& map) {
    for (engine::Ref<engine::RtlText>& label : localizes) label = map.Remap(label);
}

void CollectPopup::Awake() { _starterLife = life; }

void CollectPopup::Setup(const std::string& newKey) {
    SetKey(newKey);
    gameObject().SetActive(true);
    // The old wait must go, or it would hide the label early: with a life of 1.5 s, a second Setup
    // at 1 s hides it at 2.5 s, not 1.5 s.
    StopRoutine(_hide);
    _hide = StartRoutine(HideAfterLife());
}

void CollectPopup::ResetLife() {
    life = _starterLife;
    StopRoutine(_hide);
    _hide = StartRoutine(HideAfterLife());
}

void CollectPopup::Kill() { gameObject().SetActive(false); }

void CollectPopup::SetKey(const std::string& key) {
    _key = key;
    for (const engine::Ref<engine::RtlText>& label : localizes) {
        if (label) label->SetText(key);
    }
}

bool CollectPopup::IsShowing() const { return gameObject().activeInHierarchy(); }

engine::Routine CollectPopup::HideAfterLife() {
    co_await engine::Wait(life);
    Kill();
}

}  // namespace game
