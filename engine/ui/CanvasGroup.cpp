/*
 * Works out what the canvas groups on an object and its ancestors mean for it: interaction,
 * raycasts and alpha. The queries share one upward walk, in which a visitor that returns true ends
 * the search and names the denying group. Nothing is cached, so a changed setting or parent counts
 * from the next query.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Visits the groups that govern `object`, nearest first, until `visit` returns true or a
// group that ignores its parents has been visited. Returns the group `visit` stopped at.
template <class F>
const CanvasGroup* WalkGroups(const GameObject& object, F&& visit) {
    for (const GameObject* node = &object; node; node = node->parent()) {
        for (const CanvasGroup* group : node->GetComponents<CanvasGroup>()) {
            if (!group->IsActiveAndEnabled()) continue;
            if (visit(*group)) return group;
            // Checked after the visit, so the group's own settings still apply to its subtree.
            if (group->ignoreParentGroups()) return nullptr;
        }
    }
    return nullptr;
}
}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
    // Clamping would let NaN through, so it is refused and the old alpha stays.
    if (std::isnan(alpha)) {
        Log::Error("CanvasGroup '{}': alpha is not a number", gameObject().name());
        return;
    }
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) { return DenyingInteraction(object) == nullptr; }

bool CanvasGroup::AllowsRaycasts(const GameObject& object) { return DenyingRaycasts(object) == nullptr; }

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1.0f;
    // Never stops the walk, so nested groups multiply: 0.5 inside 0.5 gives 0.25.
    WalkGroups(object, [&alpha](const CanvasGroup& group) {
        alpha *= group.alpha();
        return false;
    });
    return alpha;
}

const CanvasGroup* CanvasGroup::DenyingInteraction(const GameObject& object) {
    return WalkGroups(object, [](const CanvasGroup& group) { return !group.interactable(); });
}

const CanvasGroup* CanvasGroup::DenyingRaycasts(const GameObject& object) {
    return WalkGroups(object, [](const CanvasGroup& group) { return !group.blocksRaycasts(); });
}

}  // namespace engine
