#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <ranges>

namespace engine {
namespace {
// The active objects of a subtree, a parent before its children.
void CollectActive(GameObject& node, std::vector<GameObject*>& out) {
    if (!node.activeSelf() || node.IsBeingDestroyed()) return;
    out.push_back(&node);
    for (GameObject* child : node.children()) CollectActive(*child, out);
}
}  // namespace

void LayoutRebuilder::ForceRebuild(RectTransform& root) {
    std::vector<GameObject*> order;
    if (root.gameObject().activeInHierarchy()) CollectActive(root.gameObject(), order);
    // Fitting runs children first, so that a parent fits around children already fitted
    // to theirs; placing runs parents first, so that a child lays out inside the size its
    // parent just gave it.

    for (GameObject* node : std::views::reverse(order)) {
        for (ContentSizeFitter* fitter : node->GetComponents<ContentSizeFitter>()) {
            if (fitter->IsActiveAndEnabled()) fitter->Fit();
        }
    }
    for (GameObject* node : order) {
        for (LayoutGroup* group : node->GetComponents<LayoutGroup>()) {
            if (group->IsActiveAndEnabled()) group->ApplyLayout();
        }
    }
    for (GameObject* node : order) {
        for (ScrollRect* scroll : node->GetComponents<ScrollRect>()) {
            if (scroll->IsActiveAndEnabled()) scroll->ClampContent();
        }
    }
}

void LayoutRebuilder::RebuildAll() {
    for (Canvas* canvas : Canvas::RootsInDrawOrder()) {
        RectTransform* rect = canvas->GetComponent<RectTransform>();
        if (rect && canvas->TakeLayoutRequest()) ForceRebuild(*rect);
    }
}

void LayoutRebuilder::MarkForRebuild(const Component& changed) {
    Canvas* root = nullptr;
    for (const GameObject* node = &changed.gameObject(); node; node = node->parent()) {
        if (Canvas* canvas = node->GetComponent<Canvas>()) root = canvas;
    }
    if (root) root->MarkLayoutDirty();
}

}  // namespace engine
