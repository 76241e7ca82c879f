#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine {

// A runtime with input and an event system on a 1080 x 1920 screen, where one canvas
// unit is one pixel, and helpers that build interface trees.
class UiTest : public ::testing::Test {
protected:
    UiTest()
        : input_(runtime_.AddModule(std::make_unique<InputSystem>(Canvas::kReferenceResolution))),
          events_(runtime_.AddModule(std::make_unique<EventSystem>())) {}

    void Frame() { runtime_.Frame(1.0f / 60.0f); }

    GameObject& MakeCanvas(std::string name, int sortingOrder = 0) {
        GameObject& object = GameObject::Create(std::move(name));
        object.AddComponent<RectTransform>();
        object.AddComponent<Canvas>().SetSortingOrder(sortingOrder);
        return object;
    }

    // A rectangle of `size` whose centre sits `offset` from its parent's centre.
    RectTransform& MakeRect(std::string name, GameObject& parent, glm::vec2 offset, glm::vec2 size) {
        GameObject& object = GameObject::Create(std::move(name), &parent);
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.SetAnchoredPosition(offset);
        rect.SetSizeDelta(size);
        return rect;
    }

    Image& MakeImage(std::string name, GameObject& parent, glm::vec2 offset, glm::vec2 size) {
        return MakeRect(std::move(name), parent, offset, size).gameObject().AddComponent<Image>();
    }

    // A button with an image that counts its clicks in `clicks`.
    Button& MakeButton(std::string name, GameObject& parent, glm::vec2 offset, glm::vec2 size, int& clicks) {
        Image& image = MakeImage(std::move(name), parent, offset, size);
        Button& button = image.gameObject().AddComponent<Button>();
        button.onClick().Add(Action<>::Of([&clicks] { ++clicks; }));
        return button;
    }

    // Screen point of a canvas-unit offset from the screen centre (canvas scale 1).
    static glm::vec2 Screen(glm::vec2 offsetFromCentre) { return Canvas::kReferenceResolution * 0.5f + offsetFromCentre; }

    void Tap(glm::vec2 screen) {
        events_.PointerDown(0, screen);
        events_.PointerUp(0, screen);
    }

    Runtime runtime_;
    InputSystem& input_;
    EventSystem& events_;
};

}  // namespace engine
