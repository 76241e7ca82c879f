#pragma once

#include "engine/core/Component.h"

namespace engine {

class GameObject;

// Settings for a whole subtree: its alpha, whether its controls are interactable and
// whether it takes presses at all (a group that does not is transparent to them). Groups
// combine down the hierarchy; one with ignoreParentGroups stops the groups above it from
// reaching its subtree. Only active, enabled groups count.
class CanvasGroup final : public ComponentOf<CanvasGroup> {
public:
    float alpha() const { return alpha_; }
    // Clamped to 0..1.
    void SetAlpha(float alpha);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool ignore) { ignoreParentGroups_ = ignore; }

    // What the groups on `object` and above it say about it.
    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);
    static float EffectiveAlpha(const GameObject& object);
    // The nearest group that turns interaction (presses) off for `object`, or null.
    static const CanvasGroup* DenyingInteraction(const GameObject& object);
    static const CanvasGroup* DenyingRaycasts(const GameObject& object);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
