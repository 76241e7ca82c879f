#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneSystem.h"

#include <vector>

namespace engine {

// Lookups over every loaded scene of the current runtime, the persistent one last, in the
// familiar engine style. Only objects active in the hierarchy are searched.

// The first component of type T, or null.
template <class T>
T* FindObjectOfType() {
    SceneSystem& scenes = Runtime::Current().scenes();
    std::vector<Scene*> searched = scenes.Loaded();
    searched.push_back(&scenes.Persistent());
    for (Scene* scene : searched) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (T* found = root->GetComponentInChildren<T>()) return found;
        }
    }
    return nullptr;
}

// Every component of type T, scene by scene in creation order.
template <class T>
std::vector<T*> FindObjectsOfType() {
    SceneSystem& scenes = Runtime::Current().scenes();
    std::vector<Scene*> searched = scenes.Loaded();
    searched.push_back(&scenes.Persistent());
    std::vector<T*> found;
    for (Scene* scene : searched) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            std::vector<T*> more = root->GetComponentsInChildren<T>();
            found.insert(found.end(), more.begin(), more.end());
        }
    }
    return found;
}

}  // namespace engine
