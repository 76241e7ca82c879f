#include "game/foundation/UiComponentObservable.h"

#include "engine/core/GameObject.h"
#include "engine/core/StaticRegistry.h"
#include "game/foundation/OpenPanelStack.h"

namespace game {
namespace {
// Reset with every runtime, so no panel of one game start or test reaches the next.
engine::RegisteredStatic<IPanelHub*> s_installedHub{nullptr};
engine::RegisteredStatic<OpenPanelStack> s_standInHub{OpenPanelStack{}};
}  // namespace

void UiComponentObservable::OnEnable() { PanelHub().UiComponentEnabled(*this); }

void UiComponentObservable::OnDisable() { PanelHub().UiComponentDisabled(); }

void UiComponentObservable::ObjectOnClose() {
    if (HasLiveTarget(CustomeOnClosedAction)) {
        Invoke(CustomeOnClosedAction);
        return;
    }
    gameObject().SetActive(false);
}

IPanelHub& UiComponentObservable::PanelHub() {
    IPanelHub* installed = s_installedHub.Get();
    return installed ? *installed : s_standInHub.Get();
}

void UiComponentObservable::SetPanelHub(IPanelHub* hub) { s_installedHub = hub; }

}  // namespace game
