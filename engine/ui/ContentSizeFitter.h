#pragma once

#include "engine/core/Component.h"

namespace engine {

// Sizes its object's RectTransform to what the layout group on the same object needs, on
// the chosen axes: a scroll list's content grows with its rows.
class ContentSizeFitter final : public ComponentOf<ContentSizeFitter> {
public:
    bool fitWidth() const { return fitWidth_; }
    void SetFitWidth(bool fit);
    bool fitHeight() const { return fitHeight_; }
    void SetFitHeight(bool fit);

    // Applies the group's required size; nothing without a group or a RectTransform.
    void Fit();

    void OnEnable() override;
    void OnDisable() override;

private:
    bool fitWidth_ = false;
    bool fitHeight_ = false;
};

}  // namespace engine
