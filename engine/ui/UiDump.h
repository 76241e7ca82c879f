#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;

// The interface as data, for the state dump and for tests without a renderer.
class UiDump {
public:
    // The open panels: the active children of every root canvas, in draw order, each
    // {"path", "widgets": [...]} with the state of every active widget in it.
    static nlohmann::ordered_json OpenPanels();
    // {"path", then one member per widget on the object ("Button", "Image", ...)}, or null
    // when the object carries no widget.
    static nlohmann::ordered_json Widget(const GameObject& object);
};

}  // namespace engine
