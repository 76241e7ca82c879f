/*
 * Clicks and reads interface objects by path, as a player's finger would reach them. A click looks
 * the object up, then runs two rounds of checks, one on the object's own state and one on what a
 * raycast at its centre hits, and only then sends a press and a release to the current
 * EventSystem. A failed check gives a phrase that is logged with the path, so a failing script
 * says what stood in the way. Reading skips those checks and hands the object to the widget dump.
 */
#include "engine/ui/UiTestDriver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiDump.h"

#include <string>

namespace engine {
namespace {
// Like GameObject::Find but inactive objects too, so that a failure can say which it was.
GameObject* FindAny(std::string_view path) {
    while (path.starts_with('/')) path.remove_prefix(1);
    // For '/Hud/Menu/Play' the root name is 'Hud' and the rest 'Menu/Play'; a path with no slash
    // left is all root name, and the root itself is the match.
    const std::string_view rootName = path.substr(0, path.find('/'));
    const std::string_view rest = rootName.size() < path.size() ? path.substr(rootName.size() + 1) : "";
    SceneSystem& scenes = Runtime::Current().scenes();
    std::vector<Scene*> searched = scenes.Loaded();
    searched.push_back(&scenes.Persistent());
    GameObject* inactive = nullptr;
    for (Scene* scene : searched) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (root->name() != rootName) continue;
            GameObject* found = rest.empty() ? root : root->FindChild(rest);
            if (found && found->activeInHierarchy()) return found;
            // The first inactive match is kept while the search goes on, since an active object
            // under a later root or scene still wins.
            if (found && !inactive) inactive = found;
        }
    }
    return inactive;
}

// Why a player could not click `object` before even pressing, or empty.
std::string Refusal(const GameObject& object, const Selectable* selectable) {
    if (!object.activeInHierarchy()) return "is inactive";
    if (!selectable) return "has no button, toggle or slider";
    if (!selectable->IsActiveAndEnabled()) return "has its control disabled";
    if (!selectable->interactable()) return "is not interactable";
    if (const CanvasGroup* group = CanvasGroup::DenyingInteraction(object)) {
        return fmt::format("is made non-interactable by the canvas group on '{}'", group->gameObject().Path());
    }
    if (const CanvasGroup* group = CanvasGroup::DenyingRaycasts(object)) {
        return fmt::format("is blocked by the canvas group on '{}'", group->gameObject().Path());
    }
    // Click reads the RectTransform unchecked once this function returns empty, so this test must
    // stay.
    if (!object.GetComponent<RectTransform>()) return "has no RectTransform";
    return {};
}

// Why a press at the object's centre would not reach `selectable`, or empty.
std::string Obstruction(glm::vec2 centre, const Selectable& selectable) {
    const Graphic* hit = GraphicRaycaster::Raycast(centre);
    if (!hit) return "has no raycast target under its centre";
    // The press handler is compared, not the object hit, so a graphic on another object passes
    // when its presses go to this control.
    if (GraphicRaycaster::PressHandlerFor(&hit->gameObject()) == &selectable) return {};
    return fmt::format("is covered by '{}'", hit->gameObject().Path());
}

bool Fail(std::string_view path, std::string_view why) {
    Log::Error("UiTestDriver: cannot click '{}': {}", path, why);
    return false;
}
}  // namespace

bool UiTestDriver::Click(std::string_view path) {
    GameObject* object = FindAny(path);
    if (!object) return Fail(path, "there is no such object");
    const Selectable* selectable = object->GetComponent<Selectable>();
    if (std::string why = Refusal(*object, selectable); !why.empty()) return Fail(path, "it " + why);
    EventSystem* events = EventSystem::Current();
    if (!events) return Fail(path, "there is no EventSystem to press through");
    const glm::vec2 centre = object->GetComponent<RectTransform>()->screenRect().center();
    if (std::string why = Obstruction(centre, *selectable); !why.empty()) return Fail(path, "it " + why);
    events->PointerDown(kFingerId, centre);
    events->PointerUp(kFingerId, centre);
    return true;
}

// Inactive objects can be read too. An object with no widget also gives null, but without the log
// line.
nlohmann::ordered_json UiTestDriver::Read(std::string_view path) {
    const GameObject* object = FindAny(path);
    if (!object) {
        Log::Error("UiTestDriver: cannot read '{}': no such object", path);
        return nullptr;
    }
    return UiDump::Widget(*object);
}

}  // namespace engine
