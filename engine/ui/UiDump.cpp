/*
 * Describes the active interface as JSON. OpenPanels walks the root canvases in draw order and
 * treats each active direct child as a panel, whose subtree CollectWidgets flattens into one list.
 * Widget describes a single object, with one key per kind of component found on it. The ordered
 * JSON type keeps keys in the order they are added, so the path comes first.
 */
#include "engine/ui/UiDump.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RtlText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {
using Json = nlohmann::ordered_json;

Json Color(const glm::vec4& color) { return Json::array({color.r, color.g, color.b, color.a}); }

// Adds nothing when the component is absent, disabled or on an inactive object, so a key in the
// output means the component is in effect.
template <class T, class Describe>
void Add(Json& entry, const GameObject& object, std::string_view name, Describe&& describe) {
    const T* widget = object.GetComponent<T>();
    if (widget && widget->IsActiveAndEnabled()) entry[std::string(name)] = describe(*widget);
}

// Lists a parent before its children. An inactive object ends the walk for its whole subtree,
// while an active one without widgets is left out but its children are still visited.
void CollectWidgets(const GameObject& object, Json& out) {
    if (!object.activeInHierarchy()) return;
    Json widget = UiDump::Widget(object);
    if (!widget.is_null()) out.push_back(std::move(widget));
    for (const GameObject* child : object.children()) CollectWidgets(*child, out);
}
}  // namespace

Json UiDump::OpenPanels() {
    // Starting from an explicit array gives an empty list, not null, when no panel is open.
    Json panels = Json::array();
    for (const Canvas* canvas : Canvas::RootsInDrawOrder()) {
        for (const GameObject* panel : canvas->gameObject().children()) {
            if (!panel->activeInHierarchy()) continue;
            Json widgets = Json::array();
            CollectWidgets(*panel, widgets);
            // A panel without widgets is still listed, with an empty array. Components on the
            // canvas object itself do not appear, since the walk starts at its children.
            panels.push_back({{"path", panel->Path()}, {"widgets", std::move(widgets)}});
        }
    }
    return panels;
}

Json UiDump::Widget(const GameObject& object) {
    Json entry = {{"path", object.Path()}};
    Add<Image>(entry, object, "Image", [](const Image& image) {
        return Json{{"sprite", image.sprite()}, {"fillAmount", image.fillAmount()}, {"color", Color(image.color())}};
    });
    Add<RtlText>(entry, object, "RtlText", [](const RtlText& text) {
        return Json{{"text", text.text()},
                    {"font", text.font()},
                    {"fontSize", text.fontSize()},
                    {"alignment", std::string(TextAlignmentName(text.alignment()))},
                    {"rightToLeft", text.isRightToLeftText()},
                    {"color", Color(text.color())}};
    });
    // Button, Slider and Toggle report IsInteractable(), which includes the canvas groups above
    // them, so a control switched on by itself can still show false here.
    Add<Button>(entry, object, "Button",
                [](const Button& button) { return Json{{"interactable", button.IsInteractable()}}; });
    Add<Slider>(entry, object, "Slider", [](const Slider& slider) {
        return Json{{"value", slider.value()},
                    {"minValue", slider.minValue()},
                    {"maxValue", slider.maxValue()},
                    {"interactable", slider.IsInteractable()}};
    });
    Add<Toggle>(entry, object, "Toggle", [](const Toggle& toggle) {
        return Json{{"isOn", toggle.isOn()}, {"interactable", toggle.IsInteractable()}};
    });
    // Unlike the controls, a group reports its own switch, without the effect of groups above it.
    Add<CanvasGroup>(entry, object, "CanvasGroup", [](const CanvasGroup& group) {
        return Json{{"alpha", group.alpha()},
                    {"interactable", group.interactable()},
                    {"blocksRaycasts", group.blocksRaycasts()}};
    });
    Add<ScrollRect>(entry, object, "ScrollRect", [](const ScrollRect& scroll) {
        const glm::vec2 position = scroll.normalizedPosition();
        return Json{{"normalizedPosition", Json::array({position.x, position.y})}};
    });
    // A size of 1 means just the path was written; the null tells CollectWidgets to skip the
    // object.
    if (entry.size() == 1) return nullptr;
    return entry;
}

}  // namespace engine
